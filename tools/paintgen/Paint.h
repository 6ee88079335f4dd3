// Palette-indexed painting: every picture this tool makes is painted with the shared
// palette's colours only. A canvas holds palette indices at a supersampled resolution;
// exporting picks the most common colour of each output pixel and turns the share of
// painted samples into alpha, so silhouettes are smooth while every colour stays a
// palette colour.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace paint {

constexpr int kSkip = -1;    // painter result: leave the sample as it is
constexpr int kClear = 255;  // stored index of a transparent sample

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

class Palette {
public:
    bool load(const std::string& path, std::string& error);
    int index(const std::string& name) const;  // aborts with a message on unknown names
    const Rgb& rgb(int index) const { return colours_[static_cast<size_t>(index)]; }
    size_t size() const { return colours_.size(); }
    const std::string& name(int index) const { return names_[static_cast<size_t>(index)]; }

private:
    std::vector<std::string> names_;
    std::vector<Rgb> colours_;
};

// The palette every painter uses; set once by main.
const Palette& palette();
void setPalette(const Palette* p);
inline int C(const char* name) { return palette().index(name); }

// ---- noise and dithering (deterministic, seeded) -------------------------------------
uint32_t hash32(int32_t x, int32_t y, uint32_t seed);
inline float hashf(int32_t x, int32_t y, uint32_t seed) {
    return static_cast<float>(hash32(x, y, seed) & 0xffffff) / 16777216.0f;
}
// Value noise in [0,1) repeating every `period` lattice cells along x.
float noise1(float x, int period, uint32_t seed);
float noise2(float x, float y, int periodX, uint32_t seed);
// Fractal sum of noise1 in [0,1); cells doubles each octave so the period is kept.
float fbm1(float x, int period, int octaves, uint32_t seed, float gain = 0.5f);
float fbm2(float x, float y, int periodX, int octaves, uint32_t seed);
// 8x8 ordered-dither threshold in [0,1) for an output pixel.
float bayer(int x, int y);
inline int dither(int a, int b, float t, float x, float y) {
    return t > bayer(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))) ? b : a;
}

// Small deterministic random stream for placing things.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float f() { return static_cast<float>(next() & 0xffffff) / 16777216.0f; }
    float range(float a, float b) { return a + (b - a) * f(); }
    int irange(int a, int b) { return a + static_cast<int>(next() % static_cast<uint32_t>(b - a + 1)); }

private:
    uint32_t s_;
};

// ---- signed distance shapes (output pixel units; negative inside) ---------------------
using Sdf = std::function<float(float, float)>;

struct Shape {
    Sdf sd;
    float x0, y0, x1, y1;  // bounding box of the shape itself
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape rect(float x, float y, float w, float h);
Shape roundRect(float x, float y, float w, float h, float r);
Shape capsule(float ax, float ay, float bx, float by, float r);
Shape polygon(std::vector<float> xy);  // x0,y0,x1,y1,...
Shape star(float cx, float cy, float rOuter, float rInner, int points, float rotationDeg, float rounding = 0);
Shape unite(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape translate(const Shape& a, float dx, float dy);

// ---- canvas --------------------------------------------------------------------------
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

class Canvas {
public:
    // w, h in output pixels; ss samples per output pixel along each axis; wrapX makes
    // painting wrap around horizontally so the picture repeats seamlessly.
    Canvas(int w, int h, int ss, bool wrapX = false);

    int width() const { return w_; }
    int height() const { return h_; }
    int ss() const { return ss_; }

    // Calls f(x, y) at every sample centre inside the box (output units); f returns a
    // palette index, kClear or kSkip.
    template <class F>
    void paint(float x0, float y0, float x1, float y1, F&& f) {
        int ix0 = static_cast<int>(std::floor(x0 * ss_)), ix1 = static_cast<int>(std::ceil(x1 * ss_));
        int iy0 = static_cast<int>(std::floor(y0 * ss_)), iy1 = static_cast<int>(std::ceil(y1 * ss_));
        if (iy0 < 0) iy0 = 0;
        if (iy1 > h_ * ss_) iy1 = h_ * ss_;
        if (!wrap_) {
            if (ix0 < 0) ix0 = 0;
            if (ix1 > w_ * ss_) ix1 = w_ * ss_;
        } else if (ix1 - ix0 > w_ * ss_) {
            ix0 = 0;
            ix1 = w_ * ss_;
        }
        const float inv = 1.0f / static_cast<float>(ss_);
        for (int iy = iy0; iy < iy1; ++iy) {
            const float y = (static_cast<float>(iy) + 0.5f) * inv;
            for (int ix = ix0; ix < ix1; ++ix) {
                const float x = (static_cast<float>(ix) + 0.5f) * inv;
                const int c = f(x, y);
                if (c == kSkip) continue;
                int sx = ix;
                if (wrap_) sx = ((ix % (w_ * ss_)) + w_ * ss_) % (w_ * ss_);
                px_[static_cast<size_t>(iy) * static_cast<size_t>(w_ * ss_) + static_cast<size_t>(sx)] =
                    static_cast<uint8_t>(c);
            }
        }
    }
    template <class F>
    void paintAll(F&& f) { paint(0, 0, static_cast<float>(w_), static_cast<float>(h_), f); }

    // Fills the shape grown by `grow` pixels with colour c.
    void fill(const Shape& s, int c, float grow = 0);
    // Fills the shape with colours chosen per sample by f(x, y, sd).
    template <class F>
    void fillWith(const Shape& s, F&& f, float grow = 0) {
        paint(s.x0 - grow - 1, s.y0 - grow - 1, s.x1 + grow + 1, s.y1 + grow + 1, [&](float x, float y) {
            const float d = s.sd(x, y);
            return d <= grow ? f(x, y, d) : kSkip;
        });
    }
    // Outline of width ow around the shape, then the shape in c.
    void fillOutlined(const Shape& s, int c, int outline, float ow);

    uint8_t sample(int ix, int iy) const { return px_[static_cast<size_t>(iy) * static_cast<size_t>(w_ * ss_) + ix]; }
    // Palette index at an output pixel (top-left sample), for painters that look back.
    int at(float x, float y) const;

    // Export: majority colour per output pixel, alpha from coverage.
    Image toImage() const;

private:
    int w_, h_, ss_;
    bool wrap_;
    std::vector<uint8_t> px_;
};

// Text rendered with a TrueType/OpenType font into a shape (outline-ready).
Shape textShape(const std::string& fontPath, int pointSize, const std::string& text, float x, float y,
                int ss, float* outW = nullptr, float* outH = nullptr);
std::string findFont(const std::string& assetDir);

// ---- sheets and files ----------------------------------------------------------------
struct Frame {
    std::string name;
    Image img;
    float pivotX = 0.5f, pivotY = 0.5f;
};

// Packs frames into one sheet (shelf packing, 2 px apart), writes PNG + atlas JSON.
bool writeSheet(const std::string& pngPath, std::vector<Frame> frames, int maxWidth, std::string& error);
// One picture with an atlas of one frame.
bool writePicture(const std::string& pngPath, const std::string& frameName, const Image& img, std::string& error);
bool savePng(const Image& img, const std::string& path, std::string& error);
// Image with its first `cols` columns repeated at the right edge (for layers that the
// game lays side by side overlapping by that many pixels).
Image withWrapColumns(const Image& img, int cols);
void blit(Image& dst, const Image& src, int x, int y);

}  // namespace paint
