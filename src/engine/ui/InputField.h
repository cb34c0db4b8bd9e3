#pragma once

#include <memory>
#include <string>

#include "engine/NotCopied.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class Text;

// A one-line text box. A click focuses it; while focused it takes the frame's typed text (Input::inputString:
// a backspace removes the last character, a return ends the edit) and keeps what its content type allows, up
// to `characterLimit` characters (0: no limit). It shows the text in its text component (masked with '*' for
// passwords and pins) and its placeholder while the text is empty.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    using StringEvent = UIEvent<const std::string&>;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }
    void RemapReferences(const CloneMap& copies) override;

    const std::string& text() const { return text_; }
    // Keeps what the content type allows, within the limit; listeners run when the text changed.
    void setText(const std::string& value) { SetText(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t);
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);
    bool isFocused() const { return focused_; }
    StringEvent& onValueChanged() { return *onValueChanged_; }
    StringEvent& onEndEdit() { return *onEndEdit_; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(const std::string& value, bool notify);
    // Appends the characters of `typed` the field accepts.
    void Append(std::string_view typed);
    bool Accepts(char32_t c, size_t codePoints) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    NotCopied<StringEvent> onValueChanged_;
    NotCopied<StringEvent> onEndEdit_;
    bool focused_ = false;
    // Scratch for the shown label, kept so that typing allocates only as the text grows.
    std::string label_;
};

}  // namespace engine::ui
