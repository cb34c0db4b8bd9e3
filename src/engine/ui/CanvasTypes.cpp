/*
 * Connects names in layout data to functions that build or fill the canvas's objects. The rect
 * transform has its own kind of registration, since its function creates the object, while a
 * component's function is handed an existing one to fill. Each property is read as an optional
 * value and its setter runs only when there is one, so an absent property leaves the object as it
 * was constructed. Register also runs the registrations of the controls and layout components,
 * then adds the material decoder.
 */
#include "engine/ui/CanvasTypes.h"

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LayoutProps.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutComponentTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
using nlohmann::json;
using Props = LayoutProps;

// Reads what every graphic shares. Image, RawImage and Text call it before their own properties,
// so a property added here reaches all three.
void ReadGraphic(Graphic& g, const Props& p) {
    if (auto v = p.Vec4("color")) g.setColor(*v);
    if (auto v = p.Bool("raycastTarget")) g.setRaycastTarget(*v);
}
}  // namespace

void CanvasTypes::Register() {
    // The new transform goes back to the caller as a unique_ptr to the base class, so the caller
    // owns it and the property reads have to happen before the return.
    ComponentRegistry::RegisterTransform("RectTransform",
                                         [](const json& props) -> std::unique_ptr<Transform> {
                                             auto rt = std::make_unique<RectTransform>();
                                             const Props p(props, "a rect transform");
                                             if (auto v = p.Vec2("anchorMin")) rt->setAnchorMin(*v);
                                             if (auto v = p.Vec2("anchorMax")) rt->setAnchorMax(*v);
                                             if (auto v = p.Vec2("pivot")) rt->setPivot(*v);
                                             if (auto v = p.Vec2("sizeDelta")) rt->setSizeDelta(*v);
                                             // The rect has no parent yet at this point, so the
                                             // position goes through the setter meant for
                                             // parenting and not through setAnchoredPosition.
                                             if (auto v = p.Vec2("anchoredPosition"))
                                                 rt->SetAnchoredPositionOnParenting(*v);
                                             return rt;
                                         });
    LayoutProps::Register<Canvas>("Canvas", [](Canvas& c, const Props& p, LayoutContext&) {
        // The number passed with an enum goes with its count of values: 3 here for the modes 0, 1
        // and 2. An enum that gains a value needs its number raised here as well.
        if (auto v = p.Enum<RenderMode>("renderMode", 3)) c.setRenderMode(*v);
        if (auto v = p.Float("planeDistance")) c.setPlaneDistance(*v);
        if (auto v = p.Int("sortingOrder")) c.setSortingOrder(*v);
        if (auto v = p.Bool("overrideSorting")) c.setOverrideSorting(*v);
        if (auto v = p.Float("scaleFactor")) c.setScaleFactor(*v);
    });
    LayoutProps::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const Props& p, LayoutContext&) {
        if (auto v = p.Float("alpha")) g.setAlpha(*v);
        if (auto v = p.Bool("interactable")) g.setInteractable(*v);
        if (auto v = p.Bool("blocksRaycasts")) g.setBlocksRaycasts(*v);
        if (auto v = p.Bool("ignoreParentGroups")) g.setIgnoreParentGroups(*v);
    });
    // Reads no properties, but the registration is still needed for a layout to be able to name
    // the component.
    LayoutProps::Register<GraphicRaycaster>("GraphicRaycaster",
                                            [](GraphicRaycaster&, const Props&, LayoutContext&) {});
    LayoutProps::Register<EventSystem>("EventSystem", [](EventSystem& e, const Props& p, LayoutContext&) {
        if (auto v = p.Int("pixelDragThreshold")) e.setPixelDragThreshold(*v);
    });
    LayoutProps::Register<Camera>("Camera", [](Camera& c, const Props& p, LayoutContext&) {
        if (auto v = p.Float("fieldOfView")) c.setFieldOfView(*v);
        if (auto v = p.Bool("orthographic")) c.setOrthographic(*v);
        if (auto v = p.Float("orthographicSize")) c.setOrthographicSize(*v);
        if (auto v = p.Float("nearClipPlane")) c.setNearClipPlane(*v);
        if (auto v = p.Float("farClipPlane")) c.setFarClipPlane(*v);
        if (auto v = p.Float("depth")) c.setDepth(*v);
    });
    LayoutProps::Register<Image>("Image", [](Image& img, const Props& p, LayoutContext&) {
        ReadGraphic(img, p);
        if (auto v = p.Enum<Image::Type>("type", 4)) img.setType(*v);
        if (auto v = p.Float("fillAmount")) img.setFillAmount(*v);
        if (auto v = p.Bool("preserveAspect")) img.setPreserveAspect(*v);
    });
    // Takes the shared graphic properties only; type, fillAmount and preserveAspect belong to
    // Image.
    LayoutProps::Register<RawImage>(
        "RawImage", [](RawImage& img, const Props& p, LayoutContext&) { ReadGraphic(img, p); });
    LayoutProps::Register<Text>("Text", [](Text& t, const Props& p, LayoutContext&) {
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
    // The controls and layout components keep their own lists of names, so a new control is added
    // there and not here.
    ControlTypes::Register();
    LayoutComponentTypes::Register();
    // Materials come in as the bytes of a file and not as layout properties. Decode gets the
    // caller's error string to report through, and its result is cast to the Asset base that
    // decoders return; a null result stays null through the cast.
    AssetDecoders::Register(".mat", [](std::string name, std::string_view bytes, std::string& error) {
        return std::static_pointer_cast<Asset>(Material::Decode(std::move(name), bytes, error));
    });
}

}  // namespace engine::ui
