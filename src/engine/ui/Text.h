#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A text drawn in the rect. Nothing is rasterised; the metrics are a fixed model so that layouts are the same
// on every machine: a narrow glyph advances half the font size, a wide one (CJK, full-width forms, inline
// pictures) the whole font size, and a line is 1.25 font sizes times the line spacing. Words wrap to the
// rect's width; a word wider than a line breaks between glyphs. With rich text on, markup tags take no room.
class Text : public Graphic {
public:
    static constexpr float kNarrowAdvance = 0.5f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.25f;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { SetAndRelayout(text_, std::move(text)); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { SetAndRelayout(fontSize_, size > 0 ? size : 1); }
    const std::string& font() const { return font_; }
    void setFont(std::string font) { SetAndRelayout(font_, std::move(font)); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { SetAndRelayout(lineSpacing_, s); }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return supportRichText_; }
    void setSupportRichText(bool v) { SetAndRelayout(supportRichText_, v); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode m) { SetAndRelayout(horizontalOverflow_, m); }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void setVerticalOverflow(VerticalWrapMode m) { SetAndRelayout(verticalOverflow_, m); }

    float lineHeight() const { return static_cast<float>(fontSize_) * kLineHeight * lineSpacing_; }
    // The text without markup, as it would be shown.
    std::string visibleText() const;
    // The widest line when nothing wraps.
    float preferredWidth() const override;
    // The height of every line once wrapped to the rect's width (no wrapping when overflowing or unsized).
    float preferredHeight() const override;
    // The lines as they wrap to `width` (no wrapping for width <= 0).
    std::vector<std::string> WrapLines(float width) const;

private:
    // What changes the text's size runs the layout above it again.
    template <class T>
    void SetAndRelayout(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        SetLayoutDirty();
    }
    struct Glyph {
        std::string bytes;
        float advance;
    };
    std::vector<Glyph> Glyphs() const;

    std::string text_;
    std::string font_ = "default";
    int fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
};

}  // namespace engine::ui
