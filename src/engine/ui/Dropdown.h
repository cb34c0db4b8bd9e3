#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Image;
class Text;
class Toggle;

// A caption showing the chosen option and, when clicked, a list of every option made from its template (an
// inactive object below it holding one item with a toggle). The list sorts above the other canvases; a
// blocker under it closes the list when the pointer presses beside it. Making and removing the list and its
// items are virtual, for controls that decorate them.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    using DropdownEvent = UIEvent<int>;

    ~Dropdown() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Dropdown>(*this); }
    void RemapReferences(const CloneMap& copies) override;

    RectTransform* templateRect() const { return template_.get(); }
    void setTemplate(RectTransform* rt) { template_ = Ref<RectTransform>(rt); }
    Text* captionText() const { return captionText_.get(); }
    void setCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void setCaptionImage(Image* i);

    const std::vector<OptionData>& options() const { return options_; }
    void setOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    int value() const { return value_; }
    void setValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();
    DropdownEvent& onValueChanged() { return *onValueChanged_; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(*list_); }
    // The open list, or null.
    GameObject* list() const { return list_->get(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnCancel(BaseEventData& data) override;

protected:
    void OnDisable() override;
    // The list: a copy of the template beside it, active.
    virtual GameObject& CreateDropdownList(GameObject& templateObject);
    virtual void DestroyDropdownList(GameObject& list);
    // The full-screen catcher under the list, on the root canvas.
    virtual GameObject& CreateBlocker(Transform& rootCanvas);
    virtual void DestroyBlocker(GameObject& blocker);
    virtual GameObject& CreateItem(GameObject& itemTemplate);
    virtual void DestroyItem(GameObject&) {}

private:
    void Set(int v, bool notify);
    void OnSelectItem(int index, bool on);
    void CloseNow();

    Ref<RectTransform> template_;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    std::vector<OptionData> options_;
    int value_ = 0;
    NotCopied<DropdownEvent> onValueChanged_;
    NotCopied<Ref<GameObject>> list_;
    NotCopied<Ref<GameObject>> blocker_;
};

}  // namespace engine::ui
