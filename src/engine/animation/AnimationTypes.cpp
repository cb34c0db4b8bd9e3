#include "engine/animation/AnimationTypes.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LayoutProps.h"

namespace engine {

void AnimationTypes::Register() {
    ComponentRegistry::Register(
        "Animator", [](GameObject& owner, const nlohmann::json& props, LayoutContext&) -> Component* {
            auto& animator = owner.AddComponent<Animator>();
            const LayoutProps p(props, owner.name());
            if (auto v = p.Float("speed")) animator.speed = *v;
            if (const nlohmann::json* tree = p.Raw("controller")) {
                std::string error;
                auto controller = AnimatorController::Decode(owner.name(), tree->dump(), error);
                if (controller)
                    animator.setRuntimeAnimatorController(std::move(controller));
                else
                    Log::Warning("Layout: the controller of " + owner.name() + " is not read: " + error);
            }
            return &animator;
        });
    AssetDecoders::Register(".controller", [](std::string name, std::string_view bytes, std::string& error) {
        return std::static_pointer_cast<Asset>(AnimatorController::Decode(std::move(name), bytes, error));
    });
}

}  // namespace engine
