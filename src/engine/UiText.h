#pragma once
// UI text with a TTF font from assets/fonts/. The size is in reference pixels
// and rendered at the canvas's real pixel size, so text stays crisp at any
// window size. "\n" breaks lines; each line is aligned left, centre or right
// inside the element's rectangle, and the block top, middle or bottom. Text
// is not wrapped or clipped.
//
// Glyphs are rendered once in white into cached textures and tinted when
// drawn, so colour and alpha changes are free; the cache is rebuilt only when
// the text, font, size or outline width change.
//
// UiText is not a raycast target by default (labels on buttons let the
// pointer through to the button).
#include <string>
#include <vector>

#include "engine/Graphics.h"
#include "engine/UiCanvas.h"

namespace eng {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class UiText : public UiGraphic {
public:
    UiText();
    explicit UiText(std::string text);
    ~UiText() override;
    const char* typeName() const override { return "UiText"; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    const std::string& font() const { return font_; }
    void setFont(std::string assetPath) { font_ = std::move(assetPath); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float referencePixels) { fontSize_ = referencePixels; }
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign a) { align_ = a; }
    TextVAlign verticalAlignment() const { return valign_; }
    void setVerticalAlignment(TextVAlign a) { valign_ = a; }
    void setAlignment(TextAlign a, TextVAlign v) { align_ = a, valign_ = v; }
    // Distance between baselines as a multiple of the font's own.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }

    // An outline around the glyphs (width in reference pixels; 0 for none).
    void setOutline(float width, Color c) { outlineWidth_ = width, outlineColor_ = c; }
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    // A drop shadow offset by (x right, y down) reference pixels; alpha 0 for none.
    void setShadow(Vec2 offset, Color c) { shadowOffset_ = offset, shadowColor_ = c; }
    Vec2 shadowOffset() const { return shadowOffset_; }
    Color shadowColor() const { return shadowColor_; }

    // Size of the text block in reference pixels at the current screen size.
    Vec2 preferredSize();
    // How many times the glyphs were rendered (the cache at work).
    int renderCount() const { return renders_; }

    void drawUi(Graphics& g, const Rect& pixelRect, float pixelScale) override;

private:
    struct Line {
        Texture fill, outline;
        int width = 0;
    };
    bool rebuild(Graphics& g, int pixelSize, int outlinePx);
    void release();

    std::string text_;
    std::string font_ = Graphics::kDefaultFont;
    float fontSize_ = 32;
    TextAlign align_ = TextAlign::Center;
    TextVAlign valign_ = TextVAlign::Middle;
    float lineSpacing_ = 1;
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::rgba8(0x1b, 0x1f, 0x3b);
    Vec2 shadowOffset_{};
    Color shadowColor_ = Color::clear();

    // Cache: what the textures were made from.
    std::vector<Line> lines_;
    std::string builtText_, builtFont_;
    int builtSize_ = 0, builtOutline_ = 0, lineSkip_ = 0;
    bool built_ = false;
    Graphics* owner_ = nullptr;
    int renders_ = 0;
};

} // namespace eng
