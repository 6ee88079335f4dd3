/*
 * Opens the window, or an off-screen surface when headless or when no window renderer can be made,
 * and draws frames through one SDL renderer. Pictures, sheets, fonts and sprite lookups are loaded
 * on first request and cached by path, and failures are remembered too, so a bad path is not
 * loaded again and again. A frame goes from endFrame to render, which draws the camera's world,
 * then the canvases, then the debug overlays. When frames need not be drawn, endFrame only marks
 * the picture stale, and screenshot and pixel draw it through catchUp before reading it.
 */
#include "engine/Graphics.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Camera.h"
#include "engine/DrawPoses.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/UiCanvas.h"
#include "engine/UiEvents.h"

namespace eng {
namespace {
Graphics* g_current = nullptr;

// Turns a short sheet name into its file: "player" becomes "sprites/player.json", while a name
// already ending in ".json" is returned as it is. Both spellings of a sheet therefore lead to the
// same cache entry.
std::string atlasPathOf(std::string_view sheet) {
    if (sheet.size() > 5 && sheet.substr(sheet.size() - 5) == ".json") return std::string(sheet);
    return "sprites/" + std::string(sheet) + ".json";
}

// An SDL_RWops that appends everything written to a string, so PNGs can go
// through Files::writeAtomic like every other file.
Sint64 stringSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
// The stream can only grow at its end, so a seek moves nothing and reports the current size as the
// position.
Sint64 stringSeek(SDL_RWops* rw, Sint64, int) { return stringSize(rw); }
size_t stringRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Returns the number of items, not bytes, as SDL's write callback expects: size 4 and num 10
// append 40 bytes and return 10.
size_t stringWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(ptr), size * num);
    return num;
}
// Frees only the SDL_RWops. The string belongs to savePng and is still needed after the close.
int stringClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Encodes the whole PNG in memory before the file is touched, so an encoding failure leaves
// whatever is already at the path alone. Both kinds of failure are logged here; callers need only
// pass the result on.
bool savePng(SDL_Surface* surface, const std::string& path) {
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->size = stringSize;
    rw->seek = stringSeek;
    rw->read = stringRead;
    rw->write = stringWrite;
    rw->close = stringClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    // The last argument makes SDL_image close the stream, which runs stringClose. Freeing rw here
    // as well would free it twice.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        logError("graphics: " + path + ": PNG could not be encoded: " + SDL_GetError());
        return false;
    }
    std::string error;
    if (!Files::writeAtomic(path, bytes, &error)) {
        logError("graphics: " + path + ": screenshot could not be written: " + error);
        return false;
    }
    return true;
}

} // namespace

Graphics* Graphics::current() { return g_current; }

// Tries for a picture in steps: an accelerated renderer on a window, a software one on the same
// window, then a software one on an off-screen surface. Afterwards renderer_ is set, and exactly
// one of window_ and surface_ is, which is how the other methods tell the two modes apart.
Graphics::Graphics() {
    const EngineConfig& cfg = Engine::instance().config();
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // crisp pixel art
    imgStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (TTF_Init() == 0)
        ttfStarted_ = true;
    else
        logError(std::string("graphics: the font library could not start: ") + TTF_GetError());

    // Each side falls back on its own: a width of 0 with a height of 600 gives 1280 x 600.
    const int w = cfg.width > 0 ? cfg.width : 1280, h = cfg.height > 0 ? cfg.height : 720;
    if (!cfg.headless) {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            logError(std::string("graphics: no video: ") + SDL_GetError());
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        // The icon needs only a surface, so it can be set before there is a renderer.
        if (window_) setWindowIcon(cfg.icon);
        if (window_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) {
                logWarning(std::string("graphics: no accelerated renderer (") + SDL_GetError() +
                           "), drawing in software");
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
            if (!renderer_) {
                logError(std::string("graphics: no renderer for the window: ") + SDL_GetError());
                // A window nothing can draw to is closed again. With window_ null, the rest of the
                // class takes the off-screen path.
                SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        } else {
            logError(std::string("graphics: the window could not open: ") + SDL_GetError());
        }
        if (!renderer_) logWarning("graphics: drawing off-screen instead");
    }
    // Reached with no renderer either because the engine runs headless or because the window
    // attempts failed. The surface's ARGB8888 format is what pixel relies on when it reads the
    // memory directly.
    if (!renderer_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            logError(std::string("graphics: no software renderer: ") + SDL_GetError());
            std::abort();  // nothing can be drawn at all; the machine is out of memory
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    updateSize();

    // The "missing" marker: magenta and navy checks, 32 x 32 pixels.
    if (SDL_Surface* m = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888)) {
        // Checks are 8 pixels wide: at (0, 0) the sum is 0, giving magenta, and at (8, 0) it is 1,
        // giving navy. The pitch is in bytes, so it is divided by 4 to step through 32-bit pixels.
        const Uint32 magenta = SDL_MapRGBA(m->format, 255, 0, 255, 255);
        const Uint32 navy = SDL_MapRGBA(m->format, 0x1b, 0x1f, 0x3b, 255);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                static_cast<Uint32*>(m->pixels)[y * (m->pitch / 4) + x] = ((x / 8 + y / 8) % 2) ? navy : magenta;
        missingTexture_.handle = SDL_CreateTextureFromSurface(renderer_, m);
        missingTexture_.width = 32;
        missingTexture_.height = 32;
        missingTexture_.path = "(missing)";
        SDL_FreeSurface(m);
    }
    // A lookup that fails hands out a pointer to this member, so callers can draw the result
    // without a null check. It stays valid as long as this object does.
    missing_.texture = &missingTexture_;
    missing_.rect = {0, 0, 32, 32};
    missing_.pixelsPerUnit = 32;
    missing_.name = "(missing)";
    missing_.missing = true;
    g_current = this;
    // Pointers reach the UI from the first frame on.
    Engine::instance().service<UiInput>();
}

// The order matters: fonts close before TTF_Quit, textures go before the renderer that made them,
// and the renderer goes before the surface or window it draws to. Pointers handed out earlier to
// textures, fonts and sprites end here.
Graphics::~Graphics() {
    // Cleared only if it still points here, so destroying an older Graphics does not unregister a
    // newer one.
    if (g_current == this) g_current = nullptr;
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
    atlases_.clear();
    for (auto& [key, t] : textures_)
        if (t->handle) SDL_DestroyTexture(t->handle);
    textures_.clear();
    if (missingTexture_.handle) SDL_DestroyTexture(missingTexture_.handle);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    if (imgStarted_) IMG_Quit();
}

// Asks the renderer rather than the window, since on a high-density display the output has more
// pixels than the window has units. A failed query or an empty size keeps the last good values, so
// width_ and height_ do not drop to zero.
void Graphics::updateSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

// Scales window units, as mouse events give them, to output pixels. With a window 1280 wide and an
// output 2560 wide, x = 100 becomes 200. Off-screen there is no window to scale from and the point
// comes back unchanged.
Vec2 Graphics::windowToPixels(Vec2 p) const {
    if (!window_) return p;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return p;
    return {p.x * static_cast<float>(width_) / static_cast<float>(ww),
            p.y * static_cast<float>(height_) / static_cast<float>(wh)};
}

// Key repeats are ignored, or holding F11 would flip the mode back and forth.
void Graphics::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
        updateSize();
    // F11 or Alt+Enter switch between the window and the full screen.
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
         (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
        setFullscreen(!fullscreen());
}

// SDL's desktop full-screen flag is made of several bits and shares one with plain full screen, so
// the masked value is compared with the whole flag instead of being tested for non-zero.
bool Graphics::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Graphics::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarning(std::string("graphics: cannot switch the full screen: ") + SDL_GetError());
    // Takes the new size at once instead of waiting for the resize event.
    updateSize();
}

// The stored view belonged to the scene that is ending. It counts again once render finds a
// camera.
void Graphics::sceneEnding(Scene&) { hasView_ = false; }

// ---------------------------------------------------------------- pictures

const Texture* Graphics::texture(const std::string& assetPath) {
    // The cache holds each texture by unique_ptr, so the address returned stays the same when
    // other entries are added.
    if (auto it = textures_.find(assetPath); it != textures_.end()) return it->second.get();
    if (failedTextures_.count(assetPath)) return nullptr;
    auto fail = [&](const std::string& why) -> const Texture* {
        logError("graphics: " + assetPath + ": " + why);
        failedTextures_.insert(assetPath);
        return nullptr;
    };
    auto full = Files::asset(assetPath);
    if (!full) return fail("path is outside the asset folder");
    // 24 bytes cover what is needed of a PNG: the 8-byte signature, the header chunk's length and
    // type, then width at offset 16 and height at 20. This gives the size without decoding the
    // picture.
    auto head = Files::readPrefix(*full, 24);
    if (!head) return fail("image file cannot be read");
    auto t = std::make_unique<Texture>();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (head->size() == 24 && std::memcmp(head->data(), kPng, 8) == 0) {
        // PNG stores numbers with the high byte first: the bytes 00 00 01 00 give 256. The
        // unsigned pointer keeps bytes above 127 from being sign-extended before the shifts.
        auto be32 = [&](size_t o) {
            const auto* p = reinterpret_cast<const unsigned char*>(head->data() + o);
            return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
        };
        t->width = static_cast<int>(be32(16));
        t->height = static_cast<int>(be32(20));
        // Checked before the entry is cached. A value with its top bit set turns negative in the
        // cast to int and is refused here along with zero and sizes over 16384.
        if (t->width <= 0 || t->height <= 0 || t->width > 16384 || t->height > 16384) return fail("not a readable image");
        // The pixels are left for later: ensureLoaded, decodeNextPending or the first draw does
        // the decoding.
        t->pending = true;
    }
    t->path = assetPath;
    const Texture* out = t.get();
    textures_.emplace(assetPath, std::move(t));
    // Other formats have no cheap header to read: decode them now.
    if (!out->pending && !decode(*out)) {
        // decode has already logged the failure and noted the path in failedTextures_, so the next
        // request returns null without reading the file.
        textures_.erase(assetPath);
        return nullptr;
    }
    return out;
}

void Graphics::setWindowIcon(const std::string& assetPath) {
    if (assetPath.empty()) return;
    const auto full = Files::asset(assetPath);
    const auto bytes = full ? Files::read(*full) : std::nullopt;
    if (!bytes) return;  // a build without an icon keeps the system's
    // SDL reads straight from these bytes without copying them, so they must outlive the load.
    // Once decoded, the surface has pixels of its own.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* icon = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!icon) {
        logWarning("graphics: " + assetPath + ": not a readable image for the window icon: " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    windowIcon_ = true;
}

// Reads the whole file and makes the SDL texture, filling in the entry the cache already holds, so
// pointers given out earlier see the result. After a failure the entry remains without a handle,
// and drawTexture skips it.
bool Graphics::decode(const Texture& t) {
    // Cleared first so that each deferred picture gets one attempt; after a failure ensureLoaded
    // returns false without reading the file again.
    t.pending = false;
    auto fail = [&](const std::string& why) {
        logError("graphics: " + t.path + ": " + why);
        failedTextures_.insert(t.path);
        return false;
    };
    auto full = Files::asset(t.path);
    auto bytes = full ? Files::read(*full) : std::nullopt;
    if (!bytes) return fail("image file cannot be read");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surf = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surf) return fail(std::string("not a readable image: ") + IMG_GetError());
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    auto& mut = const_cast<Texture&>(t);  // the cache owns every texture it hands out
    // The decoded size replaces the one taken from the PNG header, and for other formats it is set
    // here for the first time.
    mut.width = surf->w;
    mut.height = surf->h;
    SDL_FreeSurface(surf);
    if (!tex) return fail(std::string("texture could not be made: ") + SDL_GetError());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    t.handle = tex;
    return true;
}

// A texture is in one of three states: loaded (has a handle), waiting (pending), or failed
// (neither). Only a waiting one is decoded here.
bool Graphics::ensureLoaded(const Texture& t) {
    if (t.handle) return true;
    if (!t.pending) return false;
    return decode(t);
}

int Graphics::pendingTextureCount() const {
    int n = 0;
    for (auto& [path, t] : textures_) n += t->pending ? 1 : 0;
    return n;
}

// Decodes at most one picture per call, so a caller can spread the work over several frames. False
// means that nothing was waiting or that this picture failed; pendingTextureCount tells the two
// apart, since a failed picture no longer counts as pending.
bool Graphics::decodeNextPending() {
    // In path order, so loads are the same from run to run.
    const Texture* next = nullptr;
    for (auto& [path, t] : textures_)
        if (t->pending && (!next || path < next->path)) next = t.get();
    return next && decode(*next);
}

// Loads the sheet and decodes its picture now, so the first draw does not have to. False if either
// step fails.
bool Graphics::preload(std::string_view sheet) {
    SpriteAtlas* a = atlas(sheet);
    return a && ensureLoaded(a->texture());
}

// Returns null for a sheet that cannot be loaded, unlike sprite, which puts the missing marker in
// its place. The failure is remembered under the full path, so later requests do not reach the
// loader.
SpriteAtlas* Graphics::atlas(std::string_view sheet) {
    const std::string path = atlasPathOf(sheet);
    if (auto it = atlases_.find(path); it != atlases_.end()) return it->second.get();
    if (failedAtlases_.count(path)) return nullptr;
    auto a = SpriteAtlas::load(*this, path);
    if (!a) {
        failedAtlases_.insert(path);
        return nullptr;
    }
    SpriteAtlas* out = a.get();
    atlases_.emplace(path, std::move(a));
    return out;
}

// Does not return null: a missing sheet or frame gives the marker sprite.
const Sprite* Graphics::sprite(std::string_view sheet, std::string_view frame) {
    SpriteAtlas* a = atlas(sheet);
    if (!a) return &missing_;
    if (const Sprite* s = a->frame(frame)) return s;
    std::string key = a->path() + "#" + std::string(frame);
    // insert reports whether the key is new, so each missing frame is logged once however often it
    // is asked for.
    if (missingFrames_.insert(key).second)
        logError("graphics: " + a->path() + ": no frame \"" + std::string(frame) + "\"" + LogAsker::suffix());
    return &missing_;
}

// Remembers the answer for each path, the missing marker included, so the file checks in
// resolveSprite run once per path.
const Sprite* Graphics::sprite(std::string_view path) {
    if (auto it = spriteByPath_.find(path); it != spriteByPath_.end()) return it->second;
    const Sprite* s = resolveSprite(path);
    spriteByPath_.emplace(std::string(path), s);
    return s;
}

// A path can mean a frame in a sheet or a whole sheet, and the first reading wins. "ui/icons/coin"
// is tried as frame "coin" of sheet "ui/icons", then as the sheet "sprites/ui/icons/coin.json".
// sheetKnown only looks for the file, so trying a reading does not log an error or mark a sheet as
// failed.
const Sprite* Graphics::resolveSprite(std::string_view path) {
    const size_t slash = path.rfind('/');
    auto sheetKnown = [&](std::string_view sheet) {
        const std::string p = atlasPathOf(sheet);
        if (atlases_.count(p)) return true;
        auto full = Files::asset(p);
        return full && Files::exists(*full);
    };
    if (slash != std::string_view::npos && sheetKnown(path.substr(0, slash)))
        return sprite(path.substr(0, slash), path.substr(slash + 1));
    if (slash == std::string_view::npos || sheetKnown(path)) {
        // A picture that is a sheet of its own.
        SpriteAtlas* a = atlas(path);
        if (!a) return &missing_;
        // Without a frame name the choice is clear only when the sheet has exactly one frame;
        // otherwise the marker is returned and the log asks for a name.
        if (a->size() == 1) return a->frame(a->frameNames().front());
        const std::string key = a->path() + "#";
        if (missingFrames_.insert(key).second)
            logError("graphics: " + a->path() + ": has " + std::to_string(a->size()) +
                     " frames; name one (\"sheet/frame\")" + LogAsker::suffix());
        return &missing_;
    }
    // Neither reading has a file. Going through the sheet and frame route lets the usual failure
    // handling deal with it.
    return sprite(path.substr(0, slash), path.substr(slash + 1));
}

// Draws the line in white so that a colour set on the texture later gives exactly that colour. The
// result is not put in textures_, so the destructor does not release its handle. On failure the
// handle is not set; the null check on the font lets callers pass the result of font directly.
Texture Graphics::textTexture(TTF_Font* f, const std::string& line) {
    Texture out;
    SDL_Surface* surf = f ? TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!surf) return out;
    out.handle = SDL_CreateTextureFromSurface(renderer(), surf);
    out.width = surf->w;
    out.height = surf->h;
    SDL_FreeSurface(surf);
    if (out.handle) SDL_SetTextureBlendMode(out.handle, SDL_BLENDMODE_BLEND);
    return out;
}

// Opens one font per file, size and outline, under a key such as "a.ttf@16+2", while the file's
// bytes are read once and shared by its sizes. The size is clamped before the key is made, so 0
// and 1 share an entry. A failure is remembered by file, which stops further sizes from being
// tried, but those already open are still returned.
TTF_Font* Graphics::font(const std::string& assetPath, int pixelSize, int outline) {
    if (pixelSize < 1) pixelSize = 1;
    std::string key = assetPath + "@" + std::to_string(pixelSize) + "+" + std::to_string(outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.font;
    if (failedFonts_.count(assetPath) || !ttfStarted_) return nullptr;
    std::shared_ptr<std::string> data;
    if (auto it = fontFiles_.find(assetPath); it != fontFiles_.end()) {
        data = it->second;
    } else {
        auto full = Files::asset(assetPath);
        auto bytes = full ? Files::read(*full) : std::nullopt;
        if (!bytes) {
            logError("graphics: " + assetPath + ": font file cannot be read");
            failedFonts_.insert(assetPath);
            return nullptr;
        }
        data = std::make_shared<std::string>(std::move(*bytes));
        fontFiles_.emplace(assetPath, data);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        logError("graphics: " + assetPath + ": not a usable font: " + TTF_GetError());
        failedFonts_.insert(assetPath);
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // SDL_ttf goes on reading glyphs from the file's bytes while the font is open, so the entry
    // holds a share of them next to the font.
    fonts_.emplace(std::move(key), FontEntry{data, f});
    return f;
}

// ---------------------------------------------------------------- the frame

int Graphics::addOverlay(std::function<void(DebugDraw&)> draw) {
    overlays_.push_back({nextOverlay_, std::move(draw)});
    return nextOverlay_++;
}

void Graphics::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// Draws one whole frame but does not present it, which lets endFrame write screenshots in between.
// Without a camera the world is skipped and the screen cleared to black, while canvases and
// overlays are still drawn.
void Graphics::render(Scene& scene) {
    updateSize();
    stats_ = {};
    RenderList* list = scene.findSystem<RenderList>();
    Camera* cam = list ? list->mainCamera() : nullptr;
    // The world is drawn at the frame's own time between physics steps; put back
    // before the interface, which goes by where the game keeps things.
    DrawPoses& poses = scene.system<DrawPoses>();
    if (cam) poses.begin();
    const Color bg = cam ? cam->backgroundColor() : Color::black();
    hasView_ = cam != nullptr;
    if (cam) view_ = cam->view(width_, height_);
    const bool bars = cam && view_.hasBars();
    // With bars the whole target is cleared to the bar colour, and the viewport is then filled
    // with the background. Without bars one clear does both.
    const Color clear = bars ? cam->barColor() : bg;
    SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
    SDL_RenderClear(renderer_);
    if (bars) {
        // The world stays inside its viewport; the interface below uses the whole screen.
        fillRect(view_.viewport, Color{bg.r, bg.g, bg.b, 1});
        // Stays on until the world is drawn, so a sprite at the edge of the view cannot spill onto
        // the bars.
        clipTo(&view_);
    }
    if (cam) {
        list->sort();
        for (Renderer* r : list->renderers()) {
            Rect bounds;
            // A renderer that reports no bounds has nothing to place and counts as neither drawn
            // nor culled.
            if (!r->worldBounds(bounds)) continue;
            if (!view_.world.overlaps(bounds)) {
                ++stats_.culled;
                continue;
            }
            r->draw(*this, view_);
            ++stats_.drawn;
        }
    }
    if (cam) poses.end();
    if (bars) clipTo(nullptr);
    if (list) {
        for (Canvas* c : list->canvases()) {
            c->draw(*this);
            ++stats_.canvases;
        }
    }
    if (!overlays_.empty()) {
        // Without a camera the view is null, and DebugDraw's world shapes then draw nothing while
        // its screen shapes still work.
        DebugDraw dd(*this, hasView_ ? &view_ : nullptr);
        // By index: an overlay may add another.
        for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(dd);
    }
}

// Draws the frame that endFrame put off, if there is one, so that reading pixels sees the current
// state of the scene.
void Graphics::catchUp() const {
    if (!stale_ || !Engine::exists()) return;
    // Cleared before drawing, so a call to pixel made from inside render does not start another
    // render.
    stale_ = false;
    auto& self = const_cast<Graphics&>(*this);  // drawing fills the cached frame, nothing a caller sees changes
    self.render(Engine::instance().scene());
    SDL_RenderPresent(renderer_);
}

// Skips the drawing when frames are not wanted and no screenshot is queued. A queued screenshot
// forces a full frame.
void Graphics::endFrame(Scene& scene) {
    if (!renderEveryFrame() && pendingShots_.empty()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    render(scene);
    if (!pendingShots_.empty()) {
        // Must come before the present: SDL does not promise that the back buffer keeps its
        // contents afterwards.
        for (auto& p : pendingShots_) writeShot(p);
        pendingShots_.clear();
    }
    SDL_RenderPresent(renderer_);  // headless: flushes the queued draws into the surface
}

void Graphics::writeShot(const std::string& path) {
    if (surface_) {
        // SDL batches draw calls, so the surface may lack the latest ones until the queue is
        // flushed.
        SDL_RenderFlush(renderer_);
        savePng(surface_, path);
        return;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
        savePng(s, path);
    else
        logError("graphics: " + path + ": the frame could not be read back: " + SDL_GetError());
    SDL_FreeSurface(s);
}

// Off-screen, the file is written now and the result says whether that worked. With a window, the
// path is queued for the next endFrame; true then means only that it was accepted, and a later
// failure shows up in the log.
bool Graphics::screenshot(const std::string& path) {
    catchUp();
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return savePng(surface_, path);
    }
    pendingShots_.push_back(path);
    return true;
}

// A point outside the frame, or a failed read, gives a default Rgba8.
Rgba8 Graphics::pixel(int x, int y) const {
    catchUp();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    Uint32 v = 0;
    if (surface_) {
        SDL_RenderFlush(renderer_);
        v = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    } else {
        SDL_Rect r{x, y, 1, 1};
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4) != 0) return {};
    }
    // The value is packed as ARGB: 0xFF102030 gives red 0x10, green 0x20, blue 0x30 and alpha
    // 0xFF.
    return {static_cast<uint8_t>((v >> 16) & 0xff), static_cast<uint8_t>((v >> 8) & 0xff),
            static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>(v >> 24)};
}

// ---------------------------------------------------------------- drawing helpers

void Graphics::drawTexture(const Texture& tex, const PixelRect& src, const Rect& dst, Color tint, float angle,
                           Vec2 center, bool flipX, bool flipY) {
    // A picture still waiting is decoded by its first draw; one that failed is skipped.
    if (!tex.handle && !ensureLoaded(tex)) return;
    // Tint and alpha are stored on the SDL texture, which sprites of a sheet share, so they are
    // set on every draw or the last sprite's tint would carry over.
    SDL_SetTextureColorMod(tex.handle, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(tex.handle, tint.a8());
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // SDL takes the pivot relative to the corner of dst, not to the screen, and turns clockwise
    // for positive angles.
    const SDL_FPoint c{center.x, center.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex.handle, &s, &d, angle, &c, static_cast<SDL_RendererFlip>(flip));
}

void Graphics::fillRect(const Rect& dst, Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), c.a8());
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &d);
}

void Graphics::outlineRect(const Rect& dst, Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), c.a8());
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderDrawRectF(renderer_, &d);
}

void Graphics::drawLine(Vec2 a, Vec2 b, Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

// Takes x, y pairs, three points to a triangle, and drops leftovers: 7 points draw two triangles
// and ignore the last.
void Graphics::fillTriangles(const float* xy, int pointCount, Color c) {
    if (pointCount < 3) return;
    const SDL_Color col{c.r8(), c.g8(), c.b8(), c.a8()};
    // Stride 0: every point shares the one colour.
    SDL_RenderGeometryRaw(renderer_, nullptr, xy, 2 * sizeof(float), &col, 0, nullptr, 0, pointCount - pointCount % 3,
                          nullptr, 0, 0);
}

// Makes a texture for each call and throws it away, so it suits a little debug text; text that
// stays should be kept as a texture, as textTexture allows.
void Graphics::drawDebugText(Vec2 pos, std::string_view text, Color c, int pixelSize) {
    if (text.empty()) return;
    TTF_Font* f = font(kDefaultFont, pixelSize);
    if (!f) return;
    const std::string s(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf)) {
        SDL_SetTextureColorMod(t, c.r8(), c.g8(), c.b8());
        SDL_SetTextureAlphaMod(t, c.a8());
        const SDL_FRect d{pos.x, pos.y, static_cast<float>(surf->w), static_cast<float>(surf->h)};
        SDL_RenderCopyF(renderer_, t, nullptr, &d);
        SDL_RenderFlush(renderer_);  // the texture goes right away
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(surf);
}

// A null view, or one without bars, removes the clip. Casting to int drops fractions, so an edge
// at 100.7 becomes 100.
void Graphics::clipTo(const CameraView* view) {
    if (!view || !view->hasBars()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& vp = view->viewport;
    const SDL_Rect r{static_cast<int>(vp.x), static_cast<int>(vp.y), static_cast<int>(vp.w), static_cast<int>(vp.h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// ---------------------------------------------------------------- debug overlay

// World shapes stay off the bars beside a fixed view, as the world does.
void DebugDraw::line(Vec2 a, Vec2 b, Color c) {
    if (!view_) return;
    g_.clipTo(view_);
    g_.drawLine(view_->toScreen(a), view_->toScreen(b), c);
    g_.clipTo(nullptr);
}

void DebugDraw::box(const Rect& r, Color c, bool filled) {
    if (!view_) return;
    // World y points up while screen y points down, so the screen's top-left is the world corner
    // at y + h. A box at (2, 3) that is 4 wide and 1 high starts from (2, 4), and at 32 pixels per
    // unit it covers 128 x 32 pixels.
    const Vec2 tl = view_->toScreen({r.x, r.y + r.h});
    const Rect px{tl.x, tl.y, r.w * view_->pixelsPerUnit, r.h * view_->pixelsPerUnit};
    g_.clipTo(view_);
    screenBox(px, c, filled);
    g_.clipTo(nullptr);
}

// Only the position goes through the view; pixelSize is in screen pixels, so the text keeps its
// size when the camera zooms.
void DebugDraw::text(Vec2 worldPos, std::string_view t, Color c, int pixelSize) {
    if (!view_) return;
    g_.clipTo(view_);
    g_.drawDebugText(view_->toScreen(worldPos), t, c, pixelSize);
    g_.clipTo(nullptr);
}

void DebugDraw::screenLine(Vec2 a, Vec2 b, Color c) { g_.drawLine(a, b, c); }

void DebugDraw::screenBox(const Rect& px, Color c, bool filled) {
    if (filled)
        g_.fillRect(px, c);
    else
        g_.outlineRect(px, c);
}

void DebugDraw::screenText(Vec2 topLeft, std::string_view t, Color c, int pixelSize) {
    g_.drawDebugText(topLeft, t, c, pixelSize);
}

} // namespace eng
