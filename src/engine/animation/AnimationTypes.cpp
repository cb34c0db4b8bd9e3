/*
 * Registers two routes to a controller, an inline record in a layout and a file of its own, both
 * ending in AnimatorController::Decode.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/LayoutProps.h"

namespace engine {

void AnimationTypes::Register() {
    LayoutProps::Register<Animator>("Animator", [](Animator& animator, const LayoutProps& p) {
        if (auto v = p.Float("speed")) animator.speed = *v;
        // The speed is already applied here, so a layout without a controller can still set it.
        // The record is dumped back to text because Decode parses text; if it fails, the animator
        // keeps the controller it had.
        const nlohmann::json* tree = p.Raw("controller");
        if (!tree) return;
        std::string error;
        if (auto controller = AnimatorController::Decode(p.owner(), tree->dump(), error))
            animator.setRuntimeAnimatorController(std::move(controller));
        else
            Log::Warning("Layout: the controller of " + p.owner() + " is not read: " + error);
    });
    AssetDecoders::Register(".controller", [](std::string name, std::string_view bytes, std::string& error) {
        return std::static_pointer_cast<Asset>(AnimatorController::Decode(std::move(name), bytes, error));
    });
}

}  // namespace engine
