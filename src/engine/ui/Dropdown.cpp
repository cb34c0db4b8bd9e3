/*
 * Shows the chosen option in a caption and opens a list to choose another. Show copies the
 * template, makes one item per option inside the copy, and lays a screen-wide blocker under the
 * list to catch clicks elsewhere. Choosing an item or clicking the blocker ends in Hide, which
 * closes both and selects the dropdown again. The list and blocker are held by references that
 * CloseNow clears, and listeners hold a Ref to the dropdown that they test before use.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

// Points a copied dropdown at the copied template and captions; the base call does the same for
// the references Selectable holds.
void Dropdown::RemapReferences(const CloneMap& copies) {
    Selectable::RemapReferences(copies);
    copies.Remap(template_);
    copies.Remap(captionText_);
    copies.Remap(captionImage_);
}

namespace {
// Above every canvas a screen sorts on its own.
constexpr int kListSortingOrder = 30000;

// Anchors at the parent's corners with no extra size make the rect match its parent: 800 by 600
// under an 800 by 600 canvas.
void Stretch(RectTransform& rt) {
    rt.setAnchorMin(glm::vec2(0.0f));
    rt.setAnchorMax(glm::vec2(1.0f));
    rt.setSizeDelta(glm::vec2(0.0f));
    rt.setAnchoredPosition(glm::vec2(0.0f));
}
}  // namespace

Dropdown::~Dropdown() {
    // The blocker hangs below the root canvas and not below this object, so it would outlive the
    // dropdown if it were not destroyed here.
    if (GameObject* b = blocker_->get()) Destroy(*b);
}

void Dropdown::setCaptionText(Text* t) {
    captionText_ = Ref<Text>(t);
    RefreshShownValue();
}

void Dropdown::setCaptionImage(Image* i) {
    captionImage_ = Ref<Image>(i);
    RefreshShownValue();
}

void Dropdown::setOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

// Goes back to index 0 without invoking onValueChanged, and blanks the caption.
void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// Clamps to the options: with three of them 5 becomes 2 and -1 becomes 0, and with none everything
// becomes 0. An unchanged value stops here, with no event. The value and caption are updated
// before the event, so listeners see the new state.
void Dropdown::Set(int v, bool notify) {
    const int last = std::max(static_cast<int>(options_.size()) - 1, 0);
    v = std::clamp(v, 0, last);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged_->Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // The index can lie past the end after setOptions with a shorter list; the caption is then
    // emptied.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options_.size())
                                  ? &options_[static_cast<size_t>(value_)]
                                  : nullptr;
    if (Text* t = captionText()) t->setText(shown ? shown->text : std::string());
    if (Image* i = captionImage()) i->setSprite(shown ? shown->image : nullptr);
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}

void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::OnDisable() {
    // CloseNow and not Hide, since Hide may also select the dropdown.
    CloseNow();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    RectTransform* templ = templateRect();
    Toggle* itemToggle = templ ? templ->gameObject().GetComponentInChildren<Toggle>(true) : nullptr;
    // The item must lie below the template: items are copied beside the original, so a toggle on
    // the template itself would put them next to the list and not in it.
    if (!itemToggle || &itemToggle->gameObject() == &templ->gameObject()) {
        Log::Error("The dropdown template is not valid: it needs an item with a toggle below it.");
        return;
    }
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;

    GameObject& list = CreateDropdownList(templ->gameObject());
    list.setName("Dropdown List");
    *list_ = Ref<GameObject>(&list);
    Canvas& listCanvas =
        list.GetComponent<Canvas>() ? *list.GetComponent<Canvas>() : list.AddComponent<Canvas>();
    // The list sorts on its own at 30000 and the blocker at 29999, so the blocker covers the
    // screen but not the list.
    listCanvas.setOverrideSorting(true);
    listCanvas.setSortingOrder(kListSortingOrder);
    // Pointer targets are grouped by their nearest canvas, so a list with its own canvas needs its
    // own raycaster.
    if (!list.GetComponent<GraphicRaycaster>()) list.AddComponent<GraphicRaycaster>();

    // The item in the copy: the same place below the list as the template's item below the template.
    Toggle* item = list.GetComponentInChildren<Toggle>(true);
    GameObject& itemTemplate = item->gameObject();
    auto* itemRect = dynamic_cast<RectTransform*>(&itemTemplate.transform());
    const float itemHeight = itemRect ? itemRect->rect().height : 0.0f;
    // The original item stays hidden as the pattern for the others. Its copies start inactive too,
    // which is why each is activated below.
    itemTemplate.SetActive(false);
    Ref<Dropdown> self(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& made = CreateItem(itemTemplate);
        made.setName("Item " + std::to_string(i) + ": " + options_[i].text);
        made.SetActive(true);
        // Items go downwards from the original's place: with a height of 20 the first three sit at
        // offsets 0, -20 and -40.
        if (auto* rt = dynamic_cast<RectTransform*>(&made.transform()); rt && itemRect)
            rt->setAnchoredPosition(itemRect->anchoredPosition() -
                                    glm::vec2(0.0f, itemHeight * static_cast<float>(i)));
        if (Text* t = made.GetComponentInChildren<Text>()) t->setText(options_[i].text);
        Toggle* toggle = made.GetComponent<Toggle>();
        // Marked before the listener is added and without notifying; otherwise filling the list
        // would count as a choice and close it.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        const int index = static_cast<int>(i);
        toggle->onValueChanged().AddListener([self, index](bool on) {
            if (Dropdown* d = self.get()) d->OnSelectItem(index, on);
        });
    }
    // Sizes the items' parent to hold them all: three items of height 20 make it 60.
    if (auto* content = dynamic_cast<RectTransform*>(itemTemplate.transform().parent()))
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                           itemHeight * static_cast<float>(options_.size()));

    // Without a root canvas the list still opens, but no blocker is made.
    if (root) {
        GameObject& blocker = CreateBlocker(root->transform());
        *blocker_ = Ref<GameObject>(&blocker);
    }
}

void Dropdown::OnSelectItem(int index, bool on) {
    // Clicking the chosen item switches its toggle off: it stays chosen.
    (void)on;
    setValue(index);
    Hide();
}

// Gives the selection back to the dropdown after closing, unless it is inactive or disabled.
void Dropdown::Hide() {
    CloseNow();
    if (isActiveAndEnabled()) Select();
}

// Clearing both references makes a second call do nothing.
void Dropdown::CloseNow() {
    if (GameObject* list = list_->get()) DestroyDropdownList(*list);
    *list_ = Ref<GameObject>();
    if (GameObject* b = blocker_->get()) DestroyBlocker(*b);
    *blocker_ = Ref<GameObject>();
}

GameObject& Dropdown::CreateDropdownList(GameObject& templateObject) {
    GameObject& list = Instantiate(templateObject, templateObject.transform().parent());
    // The template may be inactive, and its copy would be too.
    list.SetActive(true);
    return list;
}

void Dropdown::DestroyDropdownList(GameObject& list) {
    Destroy(list);
}

GameObject& Dropdown::CreateBlocker(Transform& rootCanvas) {
    GameObject& blocker = GameObject::CreateWith<RectTransform>("Blocker", &rootCanvas);
    Stretch(static_cast<RectTransform&>(blocker.transform()));
    Canvas& c = blocker.AddComponent<Canvas>();
    c.setOverrideSorting(true);
    c.setSortingOrder(kListSortingOrder - 1);
    blocker.AddComponent<GraphicRaycaster>();
    // Fully transparent, but still a graphic for the pointer to hit.
    blocker.AddComponent<Image>().setColor(glm::vec4(0.0f));
    Ref<Dropdown> self(this);
    blocker.AddComponent<Button>().onClick().AddListener([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });
    return blocker;
}

void Dropdown::DestroyBlocker(GameObject& blocker) {
    Destroy(blocker);
}

GameObject& Dropdown::CreateItem(GameObject& itemTemplate) {
    return Instantiate(itemTemplate, itemTemplate.transform().parent());
}

}  // namespace engine::ui
