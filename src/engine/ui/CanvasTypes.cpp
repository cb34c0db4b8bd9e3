#include "engine/ui/CanvasTypes.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
using nlohmann::json;

// Typed reads of layout properties: missing gives nothing quietly, a wrong type is logged.
class Props {
public:
    Props(const json& p, std::string owner) : p_(p), owner_(std::move(owner)) {}

    std::optional<float> Float(const char* key) const {
        const json* v = Get(key, "a number", [](const json& j) { return j.is_number(); });
        return v ? std::optional<float>(v->get<float>()) : std::nullopt;
    }
    std::optional<int> Int(const char* key) const {
        const json* v = Get(key, "an integer", [](const json& j) { return j.is_number_integer(); });
        return v ? std::optional<int>(v->get<int>()) : std::nullopt;
    }
    std::optional<bool> Bool(const char* key) const {
        const json* v = Get(key, "a bool", [](const json& j) { return j.is_boolean(); });
        return v ? std::optional<bool>(v->get<bool>()) : std::nullopt;
    }
    std::optional<std::string> String(const char* key) const {
        const json* v = Get(key, "a string", [](const json& j) { return j.is_string(); });
        return v ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
    }
    std::optional<glm::vec2> Vec2(const char* key) const {
        const json* v = Get(key, "two numbers", [](const json& j) { return Numbers(j, 2); });
        return v ? std::optional<glm::vec2>(glm::vec2((*v)[0].get<float>(), (*v)[1].get<float>()))
                 : std::nullopt;
    }
    std::optional<glm::vec4> Vec4(const char* key) const {
        const json* v = Get(key, "four numbers", [](const json& j) { return Numbers(j, 4); });
        if (!v) return std::nullopt;
        return glm::vec4((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                         (*v)[3].get<float>());
    }
    // An enumeration value between 0 and `count` - 1.
    template <class E>
    std::optional<E> Enum(const char* key, int count) const {
        auto i = Int(key);
        if (!i) return std::nullopt;
        if (*i < 0 || *i >= count) {
            Log::Warning("Layout: \"" + std::string(key) + "\" of " + owner_ + " is out of range");
            return std::nullopt;
        }
        return static_cast<E>(*i);
    }

private:
    static bool Numbers(const json& j, size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (const auto& x : j)
            if (!x.is_number()) return false;
        return true;
    }
    template <class Check>
    const json* Get(const char* key, const char* what, Check&& ok) const {
        if (!p_.is_object()) return nullptr;
        auto it = p_.find(key);
        if (it == p_.end()) return nullptr;
        if (!ok(*it)) {
            Log::Warning("Layout: \"" + std::string(key) + "\" of " + owner_ + " is not " + what);
            return nullptr;
        }
        return &*it;
    }
    const json& p_;
    std::string owner_;
};

void ReadGraphic(Graphic& g, const Props& p) {
    if (auto v = p.Vec4("color")) g.setColor(*v);
    if (auto v = p.Bool("raycastTarget")) g.setRaycastTarget(*v);
}

template <class T, class Read>
void RegisterComponent(const char* type, Read read) {
    ComponentRegistry::Register(type, [read](GameObject& owner, const json& props, LayoutContext& context) {
        T& c = owner.AddComponent<T>();
        read(c, Props(props, owner.name()), context);
        return static_cast<Component*>(&c);
    });
}

// A reference to an object below `from`, resolved once the whole layout exists.
template <class Apply>
void DeferPath(LayoutContext& context, Transform& from, std::optional<std::string> path, Apply apply) {
    if (!path || path->empty()) return;
    Ref<Transform> anchor(&from);
    context.Defer([anchor, p = *path, apply] {
        Transform* t = anchor.get();
        Transform* target = t ? t->Find(p) : nullptr;
        if (!target) {
            Log::Warning("Layout: no object at " + p);
            return;
        }
        apply(target);
    });
}
}  // namespace

void CanvasTypes::Register() {
    ComponentRegistry::RegisterTransform("RectTransform",
                                         [](const json& props) -> std::unique_ptr<Transform> {
                                             auto rt = std::make_unique<RectTransform>();
                                             const Props p(props, "a rect transform");
                                             if (auto v = p.Vec2("anchorMin")) rt->setAnchorMin(*v);
                                             if (auto v = p.Vec2("anchorMax")) rt->setAnchorMax(*v);
                                             if (auto v = p.Vec2("pivot")) rt->setPivot(*v);
                                             if (auto v = p.Vec2("sizeDelta")) rt->setSizeDelta(*v);
                                             if (auto v = p.Vec2("anchoredPosition"))
                                                 rt->SetAnchoredPositionOnParenting(*v);
                                             return rt;
                                         });
    RegisterComponent<Canvas>("Canvas", [](Canvas& c, const Props& p, LayoutContext&) {
        if (auto v = p.Enum<RenderMode>("renderMode", 3)) c.setRenderMode(*v);
        if (auto v = p.Float("planeDistance")) c.setPlaneDistance(*v);
        if (auto v = p.Int("sortingOrder")) c.setSortingOrder(*v);
        if (auto v = p.Bool("overrideSorting")) c.setOverrideSorting(*v);
        if (auto v = p.Float("scaleFactor")) c.setScaleFactor(*v);
    });
    RegisterComponent<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const Props& p, LayoutContext&) {
        if (auto v = p.Float("alpha")) g.setAlpha(*v);
        if (auto v = p.Bool("interactable")) g.setInteractable(*v);
        if (auto v = p.Bool("blocksRaycasts")) g.setBlocksRaycasts(*v);
        if (auto v = p.Bool("ignoreParentGroups")) g.setIgnoreParentGroups(*v);
    });
    RegisterComponent<GraphicRaycaster>("GraphicRaycaster",
                                        [](GraphicRaycaster&, const Props&, LayoutContext&) {});
    RegisterComponent<EventSystem>("EventSystem", [](EventSystem& e, const Props& p, LayoutContext&) {
        if (auto v = p.Int("pixelDragThreshold")) e.setPixelDragThreshold(*v);
    });
    RegisterComponent<Camera>("Camera", [](Camera& c, const Props& p, LayoutContext&) {
        if (auto v = p.Float("fieldOfView")) c.setFieldOfView(*v);
        if (auto v = p.Bool("orthographic")) c.setOrthographic(*v);
        if (auto v = p.Float("orthographicSize")) c.setOrthographicSize(*v);
        if (auto v = p.Float("nearClipPlane")) c.setNearClipPlane(*v);
        if (auto v = p.Float("farClipPlane")) c.setFarClipPlane(*v);
        if (auto v = p.Float("depth")) c.setDepth(*v);
    });
    RegisterComponent<Image>("Image", [](Image& img, const Props& p, LayoutContext&) {
        ReadGraphic(img, p);
        if (auto v = p.Enum<Image::Type>("type", 4)) img.setType(*v);
        if (auto v = p.Float("fillAmount")) img.setFillAmount(*v);
        if (auto v = p.Bool("preserveAspect")) img.setPreserveAspect(*v);
    });
    RegisterComponent<RawImage>("RawImage",
                                [](RawImage& img, const Props& p, LayoutContext&) { ReadGraphic(img, p); });
    RegisterComponent<Text>("Text", [](Text& t, const Props& p, LayoutContext&) {
        ReadGraphic(t, p);
        if (auto v = p.String("text")) t.setText(*v);
        if (auto v = p.Int("fontSize")) t.setFontSize(*v);
        if (auto v = p.String("font")) t.setFont(*v);
        if (auto v = p.Float("lineSpacing")) t.setLineSpacing(*v);
        if (auto v = p.Enum<TextAnchor>("alignment", 9)) t.setAlignment(*v);
        if (auto v = p.Bool("richText")) t.setSupportRichText(*v);
        if (auto v = p.Enum<HorizontalWrapMode>("horizontalOverflow", 2)) t.setHorizontalOverflow(*v);
        if (auto v = p.Enum<VerticalWrapMode>("verticalOverflow", 2)) t.setVerticalOverflow(*v);
    });
    RegisterComponent<Button>("Button", [](Button& b, const Props& p, LayoutContext&) {
        if (auto v = p.Bool("interactable")) b.setInteractable(*v);
    });
    RegisterComponent<Slider>("Slider", [](Slider& s, const Props& p, LayoutContext& context) {
        if (auto v = p.Bool("interactable")) s.setInteractable(*v);
        if (auto v = p.Float("minValue")) s.setMinValue(*v);
        if (auto v = p.Float("maxValue")) s.setMaxValue(*v);
        if (auto v = p.Bool("wholeNumbers")) s.setWholeNumbers(*v);
        if (auto v = p.Enum<Slider::Direction>("direction", 4)) s.setDirection(*v);
        if (auto v = p.Float("value")) s.SetValueWithoutNotify(*v);
        Ref<Slider> slider(&s);
        DeferPath(context, s.transform(), p.String("fillRect"), [slider](Transform* t) {
            if (Slider* live = slider.get()) live->setFillRect(dynamic_cast<RectTransform*>(t));
        });
        DeferPath(context, s.transform(), p.String("handleRect"), [slider](Transform* t) {
            if (Slider* live = slider.get()) live->setHandleRect(dynamic_cast<RectTransform*>(t));
        });
    });
    AssetDecoders::Register(".mat", [](std::string name, std::string_view bytes, std::string& error) {
        return std::static_pointer_cast<Asset>(Material::Decode(std::move(name), bytes, error));
    });
}

}  // namespace engine::ui
