/*
 * Edits UTF-8 text from the keyboard and shows it in a text component. Whatever enters the text
 * goes through Append, which puts each code point to Accepts, so limits and content types hold for
 * typed and assigned text alike. A click, a submit or a direct call gives focus; while it lasts,
 * OnUpdateSelected applies the frame's input. Return, deselection or disabling ends it through
 * DeactivateInputField, which raises onEndEdit. The label is brought up to date before value
 * listeners run.
 */
#include "engine/ui/InputField.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void InputField::RemapReferences(const CloneMap& copies) {
    Selectable::RemapReferences(copies);
    copies.Remap(textComponent_);
    copies.Remap(placeholder_);
}

namespace {
// The code point at `i` of UTF-8 text and its length; a broken sequence reads as one byte of U+FFFD.
char32_t Decode(std::string_view s, size_t i, size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte matches none and gives
    // 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        length = 1;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont >> 6) != 0x2) {
            length = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    length = n;
    return c;
}

size_t CodePoints(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        size_t n = 1;
        Decode(s, i, n);
        i += n;
    }
    return count;
}

// Drops the last code point.
void PopBack(std::string& s) {
    while (!s.empty()) {
        const auto b = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Continuation bytes are dropped until the lead byte has gone too, so C3 A9 goes as one
        // character.
        if ((b >> 6) != 0x2) return;
    }
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char32_t c) {
    // Code points beyond ASCII all count as letters; callers that want only ASCII letters also
    // test for c < 0x80.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}
}  // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ending the edit first lets a focused field still raise onEndEdit when it is turned off.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::setCharacterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    // Setting the text to itself filters it again, so what no longer fits is dropped at once.
    SetText(text_, true);
}

void InputField::setContentType(ContentType t) {
    contentType_ = t;
    SetText(text_, true);
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    UpdateLabel();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    UpdateLabel();
}

// `codePoints` is the length so far, which is why a minus sign is taken only at 0. The search for
// a point sees what Append has already added, so "1.2.3" becomes "1.23".
bool InputField::Accepts(char32_t c, size_t codePoints) const {
    if (c == '\n' || c == '\r' || c == '\b' || c < 0x20) return false;
    if (characterLimit_ > 0 && codePoints >= static_cast<size_t>(characterLimit_)) return false;
    switch (contentType_) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && codePoints == 0);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && codePoints == 0) ||
                   (c == '.' && text_.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || (IsLetter(c) && c < 0x80);
        case ContentType::Name:
            return IsLetter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return IsDigit(c) || (IsLetter(c) && c < 0x80) ||
                   std::string_view("@.!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) !=
                       std::string_view::npos;
        default:
            return true;
    }
}

void InputField::Append(std::string_view typed) {
    size_t count = CodePoints(text_);
    for (size_t i = 0; i < typed.size();) {
        size_t n = 1;
        const char32_t c = Decode(typed, i, n);
        if (Accepts(c, count)) {
            text_.append(typed.substr(i, n));
            ++count;
        }
        i += n;
    }
}

void InputField::SetText(const std::string& value, bool notify) {
    // `value` may be the field's own text (a new limit or type applied to it).
    const bool own = &value == &text_;
    std::string old;
    // The text starts empty so that the limit counts from 0. After the swap a `value` that is the
    // field's own text would read as empty, hence the view of `old`.
    old.swap(text_);
    Append(own ? std::string_view(old) : std::string_view(value));
    UpdateLabel();
    // The filtered result is compared, so a value whose changes are all refused raises nothing.
    if (notify && text_ != old) onValueChanged_->Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Graphic* p = placeholder()) p->setEnabled(text_.empty());
    Text* t = textComponent();
    if (!t) return;
    if (contentType_ != ContentType::Password && contentType_ != ContentType::Pin) {
        t->setText(text_);
        return;
    }
    // One star stands for each code point, not each byte, so a two-byte letter shows as one.
    label_.assign(CodePoints(text_), '*');
    t->setText(label_);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Focus is set before the selection moves, so handlers run by that change already find the
    // field focused.
    focused_ = true;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != &gameObject())
        es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the call, so a listener that disables the field comes back here and returns
    // at once, without a second onEndEdit.
    focused_ = false;
    onEndEdit_->Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!focused_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnUpdateSelected(BaseEventData& data) {
    if (!focused_) return;
    data.Use();
    const std::string& typed = Input::inputString();
    bool changed = false;
    bool ended = Input::GetKeyDown(KeyCode::Return);
    size_t start = 0;
    // Runs one step past the end to flush the last stretch of plain characters. For "ab\bc", "ab"
    // is added, the backspace takes off "b", and the final step adds "c", giving "ac".
    for (size_t i = 0; i <= typed.size() && !ended; ++i) {
        const bool control = i < typed.size() && (typed[i] == '\b' || typed[i] == '\n' || typed[i] == '\r');
        if (i < typed.size() && !control) continue;
        const size_t before = text_.size();
        Append(std::string_view(typed).substr(start, i - start));
        // Append only ever adds, so an unchanged size means nothing was accepted.
        changed |= text_.size() != before;
        start = i + 1;
        if (i == typed.size()) break;
        if (typed[i] == '\b') {
            if (!text_.empty()) changed = true;
            PopBack(text_);
            continue;
        }
        // A line break ends the edit, and input after it in the same frame is dropped.
        ended = true;
    }
    // Listeners hear once per frame, however many characters came in.
    if (changed) {
        UpdateLabel();
        onValueChanged_->Invoke(text_);
    }
    // A listener may have turned the field off already.
    if (ended && focused_) DeactivateInputField();
}

}  // namespace engine::ui
