#include "Paint.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace paint {

// ---- palette -------------------------------------------------------------------------
bool Palette::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string name, hex;
        ls >> name >> hex;
        if (name.empty()) continue;
        if (hex.size() != 7 || hex[0] != '#') {
            error = path + ":" + std::to_string(lineNo) + ": expected 'name #rrggbb'";
            return false;
        }
        const unsigned long v = std::strtoul(hex.c_str() + 1, nullptr, 16);
        names_.push_back(name);
        colours_.push_back({static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
    }
    if (colours_.empty() || colours_.size() >= kClear) {
        error = path + ": palette must hold 1 to 254 colours";
        return false;
    }
    return true;
}

int Palette::index(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    std::fprintf(stderr, "paintgen: colour '%s' is not in the palette\n", name.c_str());
    std::exit(2);
}

static const Palette* gPalette = nullptr;
const Palette& palette() { return *gPalette; }
void setPalette(const Palette* p) { gPalette = p; }

// ---- noise ---------------------------------------------------------------------------
uint32_t hash32(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x27d4eb2du ^ static_cast<uint32_t>(x) * 0x85ebca6bu ^ static_cast<uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

static float smooth(float t) { return t * t * (3 - 2 * t); }
static int wrapi(int v, int p) { return ((v % p) + p) % p; }

float noise1(float x, int period, uint32_t seed) {
    const float fx = std::floor(x);
    const int i = static_cast<int>(fx);
    const float t = smooth(x - fx);
    const float a = hashf(wrapi(i, period), 0, seed), b = hashf(wrapi(i + 1, period), 0, seed);
    return a + (b - a) * t;
}

float noise2(float x, float y, int periodX, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int i = static_cast<int>(fx), j = static_cast<int>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const int i0 = wrapi(i, periodX), i1 = wrapi(i + 1, periodX);
    const float a = hashf(i0, j, seed), b = hashf(i1, j, seed);
    const float c = hashf(i0, j + 1, seed), d = hashf(i1, j + 1, seed);
    const float ab = a + (b - a) * tx, cd = c + (d - c) * tx;
    return ab + (cd - ab) * ty;
}

float fbm1(float x, int period, int octaves, uint32_t seed, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise1(x, period, seed + static_cast<uint32_t>(o) * 101u);
        norm += amp;
        amp *= gain;
        x *= 2;
        period *= 2;
    }
    return sum / norm;
}

float fbm2(float x, float y, int periodX, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise2(x, y, periodX, seed + static_cast<uint32_t>(o) * 131u);
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        periodX *= 2;
    }
    return sum / norm;
}

float bayer(int x, int y) {
    static const int m[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
                                {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                                {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                                {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
    return (static_cast<float>(m[y & 7][x & 7]) + 0.5f) / 64.0f;
}

// ---- shapes --------------------------------------------------------------------------
Shape circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    // Scaled-circle distance: exact enough for the thin outlines painted here.
    const float k = std::min(rx, ry);
    return {[=](float x, float y) {
                const float dx = (x - cx) / rx, dy = (y - cy) / ry;
                return (std::sqrt(dx * dx + dy * dy) - 1.0f) * k;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape roundRect(float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    return {[=](float px, float py) {
                const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            x, y, x + w, y + h};
}

Shape rect(float x, float y, float w, float h) { return roundRect(x, y, w, h, 0); }

Shape capsule(float ax, float ay, float bx, float by, float r) {
    return {[=](float x, float y) {
                const float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
                const float len2 = bax * bax + bay * bay;
                float h = len2 > 0 ? (pax * bax + pay * bay) / len2 : 0;
                h = std::clamp(h, 0.0f, 1.0f);
                return std::hypot(pax - bax * h, pay - bay * h) - r;
            },
            std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
}

Shape polygon(std::vector<float> v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        x0 = std::min(x0, v[i]);
        x1 = std::max(x1, v[i]);
        y0 = std::min(y0, v[i + 1]);
        y1 = std::max(y1, v[i + 1]);
    }
    const size_t n = v.size() / 2;
    return {[v, n](float px, float py) {
                float d = 1e30f;
                float s = 1;
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const float vix = v[2 * i], viy = v[2 * i + 1], vjx = v[2 * j], vjy = v[2 * j + 1];
                    const float ex = vjx - vix, ey = vjy - viy, wx = px - vix, wy = py - viy;
                    const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                    const float bx = wx - ex * h, by = wy - ey * h;
                    d = std::min(d, bx * bx + by * by);
                    const bool c1 = py >= viy, c2 = py < vjy, c3 = ex * wy > ey * wx;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            x0, y0, x1, y1};
}

Shape star(float cx, float cy, float ro, float ri, int points, float rotationDeg, float rounding) {
    std::vector<float> v;
    const float a0 = (rotationDeg - 90.0f) * 3.14159265f / 180.0f;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0 ? ro : ri) - rounding;
        const float a = a0 + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        v.push_back(cx + r * std::cos(a));
        v.push_back(cy + r * std::sin(a));
    }
    Shape s = polygon(v);
    if (rounding > 0) {
        Sdf inner = s.sd;
        s.sd = [inner, rounding](float x, float y) { return inner(x, y) - rounding; };
        s.x0 -= rounding;
        s.y0 -= rounding;
        s.x1 += rounding;
        s.y1 += rounding;
    }
    return s;
}

Shape unite(const Shape& a, const Shape& b) {
    Sdf da = a.sd, db = b.sd;
    return {[da, db](float x, float y) { return std::min(da(x, y), db(x, y)); }, std::min(a.x0, b.x0),
            std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape subtract(const Shape& a, const Shape& b) {
    Sdf da = a.sd, db = b.sd;
    return {[da, db](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape intersect(const Shape& a, const Shape& b) {
    Sdf da = a.sd, db = b.sd;
    return {[da, db](float x, float y) { return std::max(da(x, y), db(x, y)); }, std::max(a.x0, b.x0),
            std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape translate(const Shape& a, float dx, float dy) {
    Sdf d = a.sd;
    return {[d, dx, dy](float x, float y) { return d(x - dx, y - dy); }, a.x0 + dx, a.y0 + dy, a.x1 + dx, a.y1 + dy};
}

// ---- canvas --------------------------------------------------------------------------
Canvas::Canvas(int w, int h, int ss, bool wrapX)
    : w_(w), h_(h), ss_(ss), wrap_(wrapX), px_(static_cast<size_t>(w * ss) * static_cast<size_t>(h * ss), kClear) {}

void Canvas::fill(const Shape& s, int c, float grow) {
    fillWith(s, [c](float, float, float) { return c; }, grow);
}

void Canvas::fillOutlined(const Shape& s, int c, int outline, float ow) {
    fill(s, outline, ow);
    fill(s, c);
}

int Canvas::at(float x, float y) const {
    int ix = static_cast<int>(x * ss_), iy = static_cast<int>(y * ss_);
    if (wrap_) ix = wrapi(ix, w_ * ss_);
    if (ix < 0 || iy < 0 || ix >= w_ * ss_ || iy >= h_ * ss_) return kClear;
    return sample(ix, iy);
}

Image Canvas::toImage() const {
    Image img;
    img.w = w_;
    img.h = h_;
    img.rgba.assign(static_cast<size_t>(w_) * h_ * 4, 0);
    const int n = ss_ * ss_;
    std::vector<std::pair<uint8_t, int>> counts;
    counts.reserve(static_cast<size_t>(n));
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            counts.clear();
            int opaque = 0;
            for (int sy = 0; sy < ss_; ++sy) {
                for (int sx = 0; sx < ss_; ++sx) {
                    const uint8_t c = sample(x * ss_ + sx, y * ss_ + sy);
                    if (c == kClear) continue;
                    ++opaque;
                    bool found = false;
                    for (auto& p : counts)
                        if (p.first == c) {
                            ++p.second;
                            found = true;
                            break;
                        }
                    if (!found) counts.push_back({c, 1});
                }
            }
            if (opaque == 0) continue;
            auto best = counts.front();
            for (auto& p : counts)
                if (p.second > best.second) best = p;
            const Rgb& rgb = palette().rgb(best.first);
            uint8_t* o = img.at(x, y);
            o[0] = rgb.r;
            o[1] = rgb.g;
            o[2] = rgb.b;
            o[3] = static_cast<uint8_t>((opaque * 255 + n / 2) / n);
        }
    }
    return img;
}

// ---- text ----------------------------------------------------------------------------
std::string findFont(const std::string& assetDir) {
    namespace fs = std::filesystem;
    const char* candidates[] = {"/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    for (const char* c : candidates)
        if (fs::exists(c)) return c;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(assetDir + "/fonts", ec))
        if (e.path().extension() == ".ttf" || e.path().extension() == ".otf") return e.path().string();
    return {};
}

Shape textShape(const std::string& fontPath, int pointSize, const std::string& text, float x, float y, int ss,
                float* outW, float* outH) {
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pointSize * ss);
    if (!font) {
        std::fprintf(stderr, "paintgen: cannot open font %s: %s\n", fontPath.c_str(), TTF_GetError());
        std::exit(2);
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    const int pad = 24 * ss;
    const int mw = conv->w + 2 * pad, mh = conv->h + 2 * pad;
    std::vector<uint8_t> in(static_cast<size_t>(mw) * mh, 0);
    for (int j = 0; j < conv->h; ++j)
        for (int i = 0; i < conv->w; ++i) {
            const uint8_t* p = static_cast<uint8_t*>(conv->pixels) + j * conv->pitch + i * 4;
            in[static_cast<size_t>(j + pad) * mw + i + pad] = p[3] >= 128;
        }
    const float glyphW = static_cast<float>(conv->w) / ss, glyphH = static_cast<float>(conv->h) / ss;
    SDL_FreeSurface(conv);
    // Two chamfer passes give distance to the other side, in samples.
    auto chamfer = [&](bool inside) {
        const float big = 1e6f;
        std::vector<float> d(in.size());
        for (size_t i = 0; i < in.size(); ++i) d[i] = ((in[i] != 0) == inside) ? big : 0;
        auto D = [&](int i, int j) -> float& { return d[static_cast<size_t>(j) * mw + i]; };
        for (int j = 0; j < mh; ++j)
            for (int i = 0; i < mw; ++i) {
                float& v = D(i, j);
                if (v == 0) continue;
                if (i > 0) v = std::min(v, D(i - 1, j) + 1);
                if (j > 0) v = std::min(v, D(i, j - 1) + 1);
                if (i > 0 && j > 0) v = std::min(v, D(i - 1, j - 1) + 1.4142f);
                if (i + 1 < mw && j > 0) v = std::min(v, D(i + 1, j - 1) + 1.4142f);
            }
        for (int j = mh - 1; j >= 0; --j)
            for (int i = mw - 1; i >= 0; --i) {
                float& v = D(i, j);
                if (v == 0) continue;
                if (i + 1 < mw) v = std::min(v, D(i + 1, j) + 1);
                if (j + 1 < mh) v = std::min(v, D(i, j + 1) + 1);
                if (i + 1 < mw && j + 1 < mh) v = std::min(v, D(i + 1, j + 1) + 1.4142f);
                if (i > 0 && j + 1 < mh) v = std::min(v, D(i - 1, j + 1) + 1.4142f);
            }
        return d;
    };
    auto outside = chamfer(false), inside = chamfer(true);
    auto field = std::make_shared<std::vector<float>>(in.size());
    for (size_t i = 0; i < in.size(); ++i) (*field)[i] = (in[i] ? -inside[i] : outside[i]) / static_cast<float>(ss);
    if (outW) *outW = glyphW;
    if (outH) *outH = glyphH;
    const float fpad = static_cast<float>(pad) / ss;
    return {[field, mw, mh, x, y, ss, fpad](float px, float py) {
                const int i = static_cast<int>((px - x + fpad) * ss), j = static_cast<int>((py - y + fpad) * ss);
                if (i < 0 || j < 0 || i >= mw || j >= mh) return 1e3f;
                return (*field)[static_cast<size_t>(j) * mw + i];
            },
            x - fpad, y - fpad, x + glyphW + fpad, y + glyphH + fpad};
}

// ---- files ---------------------------------------------------------------------------
bool savePng(const Image& img, const std::string& path, std::string& error) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

void blit(Image& dst, const Image& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) {
            const int dx = x + i, dy = y + j;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
            std::copy_n(src.at(i, j), 4, dst.at(dx, dy));
        }
}

Image withWrapColumns(const Image& img, int cols) {
    Image out;
    out.w = img.w + cols;
    out.h = img.h;
    out.rgba.assign(static_cast<size_t>(out.w) * out.h * 4, 0);
    blit(out, img, 0, 0);
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < cols; ++i) std::copy_n(img.at(i, j), 4, out.at(img.w + i, j));
    return out;
}

static bool writeAtlas(const std::string& pngPath, const std::vector<std::pair<Frame*, SDL_Rect>>& placed,
                       std::string& error) {
    nlohmann::ordered_json j;
    j["image"] = std::filesystem::path(pngPath).filename().string();
    j["pixelsPerUnit"] = 32;
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    for (auto& [f, r] : placed) {
        frames[f->name] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}, {"pivotX", f->pivotX}, {"pivotY", f->pivotY}};
    }
    j["frames"] = frames;
    std::string jsonPath = pngPath.substr(0, pngPath.size() - 4) + ".json";
    std::ofstream out(jsonPath);
    out << j.dump(1) << "\n";
    if (!out) {
        error = "cannot write " + jsonPath;
        return false;
    }
    return true;
}

bool writeSheet(const std::string& pngPath, std::vector<Frame> frames, int maxWidth, std::string& error) {
    // Tallest first, then shelves left to right.
    std::vector<Frame*> order;
    for (auto& f : frames) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(), [](Frame* a, Frame* b) { return a->img.h > b->img.h; });
    const int gap = 2;
    int x = gap, y = gap, shelf = 0, usedW = 0;
    std::vector<std::pair<Frame*, SDL_Rect>> placed;
    for (Frame* f : order) {
        if (x + f->img.w + gap > maxWidth) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        placed.push_back({f, SDL_Rect{x, y, f->img.w, f->img.h}});
        x += f->img.w + gap;
        usedW = std::max(usedW, x);
        shelf = std::max(shelf, f->img.h);
    }
    Image sheet;
    sheet.w = usedW;
    sheet.h = y + shelf + gap;
    sheet.rgba.assign(static_cast<size_t>(sheet.w) * sheet.h * 4, 0);
    for (auto& [f, r] : placed) blit(sheet, f->img, r.x, r.y);
    // Atlas lists frames in the order they were made, not the packing order.
    std::vector<std::pair<Frame*, SDL_Rect>> byName;
    for (auto& f : frames)
        for (auto& p : placed)
            if (p.first == &f) byName.push_back(p);
    return savePng(sheet, pngPath, error) && writeAtlas(pngPath, byName, error);
}

bool writePicture(const std::string& pngPath, const std::string& frameName, const Image& img, std::string& error) {
    Frame f{frameName, img, 0.5f, 0.5f};
    std::vector<std::pair<Frame*, SDL_Rect>> placed{{&f, SDL_Rect{0, 0, img.w, img.h}}};
    return savePng(img, pngPath, error) && writeAtlas(pngPath, placed, error);
}

}  // namespace paint
