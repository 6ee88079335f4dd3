/*
 * Turns the XML text of a tile map into a Map, refusing it with a message that names the place
 * when something is wrong. load() finds and reads the file, parse() hands the text to a Reader,
 * and Reader::run() checks the map element, reads the tilesets, sorts them by first id and only
 * then walks the layers, because tile layers check their ids against that sorted list. The reading
 * methods return false at the first fault and leave the message in `err`, so a caller gets a whole
 * map or none. Parsed tileset files and resolved paths live in function-local statics and so carry
 * over from one map to the next. Custom properties are packed into one byte buffer per owner,
 * which the iterator at the end unpacks again.
 */
#include "engine/TmxMap.h"

#include "engine/Base64.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <zlib.h>

#include "engine/Files.h"

namespace eng::tmx {

namespace {

struct Fail {
    std::string message;
};

// Where a fault lies, worked out only when there is one.
struct Where {
    // These pointers borrow: a Where must not outlive the string or Reader it was made from.
    // Making one builds no string, so each element can have one ready even though most never need
    // it.
    const std::string* text = nullptr;
    const struct Reader* reader = nullptr;
    pugi::xml_node node;
    const char* what = nullptr;
    const std::string* tilesetFile = nullptr;
    // Not explicit, so run() can pass its plain std::string wherever a Where is expected.
    Where(const std::string& t) : text(&t) {}
    // An element of the map: what it is, with its name and id when it has them.
    Where(const struct Reader& r, pugi::xml_node n, const char* w) : reader(&r), node(n), what(w) {}
    // The tileset file a map names.
    Where(const struct Reader& r, const std::string& source) : reader(&r), tilesetFile(&source) {}
    // Defined after Reader, whose members it needs.
    std::string str() const;
};
// Lets messages be written as `where + ": ..."`; this is the moment the text is really put
// together.
std::string operator+(const Where& w, const char* s) { return w.str() + s; }

// Attribute values are NUL-terminated, so the common shapes are read in
// place without measuring them first.

// Whether `s` is exactly the literal (compared up to the first difference,
// so nothing past the end of a shorter `s` is read).
template <size_t N>
inline bool is(const char* s, const char (&lit)[N]) {
    // N counts the literal's own NUL, so the ends are compared too: "id" against "idx" differs at
    // index 2 and is no match.
    for (size_t i = 0; i < N; ++i)
        if (s[i] != lit[i]) return false;
    return true;
}

// An optional '-' and 1 to 18 digits, nothing else: exactly what from_chars
// reads from such text. False for anything else (the general path decides).
inline bool quickWhole(const char* s, int64_t& out) {
    const char* p = s;
    const bool neg = *p == '-';
    p += neg;
    const char* first = p;
    int64_t v = 0;
    // The subtraction is unsigned, so characters below '0', the closing NUL among them, wrap to
    // huge values and one comparison tests both ends of the digit range.
    for (unsigned d; (d = static_cast<unsigned>(*p) - '0') <= 9; ++p) {
        // Eighteen digits always fit in an int64_t, so the sum needs no overflow check. A
        // nineteenth digit sends the text to the general path.
        if (p - first == 18) return false;
        v = v * 10 + static_cast<int64_t>(d);
    }
    // Refuses "" and a lone "-", where no digit was read, and anything left over after the digits.
    if (p == first || *p != '\0') return false;
    out = neg ? -v : v;
    return true;
}

// Strict decimal integer attribute.
// `text` is the attribute's value, null when it is absent.
bool readIntAttr(const char* text, const char* attr, int& out, int min, int max, bool required, std::string& err,
                 const Where& where) {
    // An absent optional attribute is a success that leaves `out` at the default the caller put
    // there.
    if (!text) {
        if (required) err = where + ": missing attribute \"" + attr + "\"";
        return !required;
    }
    int64_t v = 0;
    // Only unusual text gets past this test: 19 or more digits, or something malformed. from_chars
    // then decides; it takes no leading '+' or blanks, and reports a value too big for 64 bits as
    // an error.
    if (!quickWhole(text, v)) {
        std::string_view s = text;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || p != s.data() + s.size()) {
            err = where + ": attribute \"" + attr + "\" is not a whole number: \"" + std::string(s) + "\"";
            return false;
        }
    }
    // Compared while still 64 bits wide, so 4294967297 is refused here instead of being cut down
    // to 1 by the cast below.
    if (v < min || v > max) {
        err = where + ": attribute \"" + attr + "\" = " + std::to_string(v) + " is out of range (" + std::to_string(min) +
              " to " + std::to_string(max) + ")";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}
bool readInt(const pugi::xml_node& n, const char* attr, int& out, int min, int max, bool required, std::string& err,
             const Where& where) {
    // The handle itself is tested because value() gives "" for a missing attribute as well. An
    // attribute that is present but empty must fail as not a number, not pass as absent.
    const pugi::xml_attribute a = n.attribute(attr);
    return readIntAttr(a ? a.value() : nullptr, attr, out, min, max, required, err, where);
}

// The value of a text of 1 to `room` digits (room at most 9) and nothing
// else; -1 for any other text.
inline int digitsOnly(const char* s, int room) {
    int v = 0, k = 0;
#pragma GCC unroll 9
    // Nine digits at most keep v within 999999999, which fits an int. The NUL is no digit, so the
    // loop stops there on shorter text.
    for (; k < 9; ++k) {
        const unsigned d = static_cast<unsigned char>(s[k]) - unsigned('0');
        if (d > 9) break;
        v = v * 10 + static_cast<int>(d);
    }
    // After nine digits k is 9 and s[9] must be the NUL. No sign is accepted, so -1 cannot be
    // mistaken for a value.
    if (k == 0 || k > room || s[k] != '\0') return -1;
    return v;
}

// Map coordinates are nearly always whole pixels: up to nine characters of
// an optional '-' and digits (but not a negative zero) are read directly,
// exactly the value the general parser gives. False for anything else.
inline bool quickPixels(const char* text, float& out) {
    const bool neg = *text == '-';
    // The sign uses up one of the nine characters: "-16" becomes digitsOnly("16", 8), which gives
    // 16, and the result is -16.
    const int v = digitsOnly(text + neg, 9 - neg);
    // "-0" goes on to from_chars, which keeps the sign of the zero that an int would lose.
    if (v < 0 || (neg && v == 0)) return false;
    out = static_cast<float>(neg ? -v : v);
    return true;
}

// Any other number, by from_chars.
[[gnu::noinline]] bool readFloatText(const char* text, const char* attr, float& out, std::string& err, const Where& where) {
    std::string_view s = text;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan" as valid numbers, hence the isfinite test.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || std::fabs(v) > 1e8) {
        err = where + ": attribute \"" + attr + "\" is not a sensible number: \"" + std::string(s) + "\"";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// `text` is the attribute's value, null when it is absent (`out` is then left as it is).
inline bool readFloatAttr(const char* text, const char* attr, float& out, std::string& err, const Where& where) {
    // The order matters: an absent value succeeds at once, whole pixels are done in place, and
    // only the last step can fail and set `err`.
    return !text || quickPixels(text, out) || readFloatText(text, attr, out, err, where);
}
bool readFloat(const pugi::xml_node& n, const char* attr, float& out, std::string& err, const Where& where) {
    const pugi::xml_attribute a = n.attribute(attr);
    return readFloatAttr(a ? a.value() : nullptr, attr, out, err, where);
}

// The first child element of that name, as child() finds it.
template <size_t N>
inline pugi::xml_node firstNamed(const pugi::xml_node& parent, const char (&name)[N]) {
    // Text nodes have an empty name in pugixml, so they fail on the first character and are passed
    // over.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (is(c.name(), name)) return c;
    return {};
}
// The next sibling element of that name, as next_sibling() finds it.
template <size_t N>
inline pugi::xml_node nextNamed(const pugi::xml_node& node, const char (&name)[N]) {
    for (pugi::xml_node c = node.next_sibling(); c; c = c.next_sibling())
        if (is(c.name(), name)) return c;
    return {};
}

// Adds the element's custom properties to `props`.
void readProperties(const pugi::xml_node& owner, Properties& props) {
    const pugi::xml_node list = firstNamed(owner, "properties");
    if (!list) return;
    for (pugi::xml_node p = firstNamed(list, "property"); p; p = nextNamed(p, "property")) {
        // One pass over the attributes; the first of each name counts. A
        // parsed attribute always has a name: the empty one is the end.
        const char *name = "", *type = nullptr, *value = nullptr;
        // `name` starts as "" and not null, so a flag has to tell whether it was already found;
        // for `type` and `value` the null pointer does that.
        bool named = false;
        for (pugi::xml_attribute a = p.first_attribute();; a = a.next_attribute()) {
            const char* n = a.name();
            if (*n == '\0') break;
            if (!named && is(n, "name")) {
                name = a.value();
                named = true;
            } else if (!type && is(n, "type")) {
                type = a.value();
            } else if (!value && is(n, "value")) {
                value = a.value();
            }
        }
        // Multi-line string values are stored as the element's text.
        if (!value) value = p.text().get();
        // A property without a type counts as a string. The views point into the XML document, and
        // add() copies their bytes, so the properties may outlive it.
        props.add(name, type ? std::string_view(type) : std::string_view("string"), value);
    }
}

// Inflates zlib (gzip = false) or gzip data into exactly `expected` bytes.
bool inflateExact(const std::string& in, bool gzip, size_t expected, std::string& out, std::string& why) {
    z_stream zs{};
    // In zlib, adding 16 to the window bits asks for a gzip header; MAX_WBITS alone expects a zlib
    // one.
    if (inflateInit2(&zs, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        why = "cannot start the decompressor";
        return false;
    }
    out.assign(expected + 1, '\0');  // one spare byte tells "too much data" apart
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // Input and output are both there in full, so one call with Z_FINISH must reach the end of the
    // stream; any result but Z_STREAM_END is a failure.
    const int rc = inflate(&zs, Z_FINISH);
    const size_t produced = out.size() - zs.avail_out;
    // Comes before the checks so that both the failing and the succeeding paths release the
    // decompressor's memory.
    inflateEnd(&zs);
    // For a 2x2 layer 16 bytes are expected and the buffer has 17. A stream of 20 bytes fills all
    // 17 without ending, so produced > expected tells excess from damage.
    if (rc != Z_STREAM_END) {
        why = produced > expected ? "more tile data than the layer size" : "damaged compressed tile data";
        return false;
    }
    // Reached when the stream ended properly but with the wrong size: too short, or longer by
    // exactly the spare byte.
    if (produced != expected) {
        why = "tile data holds " + std::to_string(produced / 4) + " tiles, the layer needs " + std::to_string(expected / 4);
        return false;
    }
    // Drops the spare byte again.
    out.resize(expected);
    return true;
}

// Learns the size without decoding the picture. A PNG starts with an 8-byte signature and then the
// IHDR chunk: 4 bytes of length, 4 of type, the width at offset 16 and the height at 20, so 24
// bytes are enough. `w` and `h` are written only on success.
bool readPngSize(const std::string& path, int& w, int& h) {
    auto data = Files::readPrefix(path, 24);
    if (!data || data->size() < 24) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (std::memcmp(data->data(), sig, 8) != 0) return false;
    // PNG stores numbers with the high byte first. Each byte is widened to uint32_t before the
    // shift, so a top byte of 0x80 or more does not run into the sign of an int.
    auto be32 = [&](size_t o) {
        const auto* p = reinterpret_cast<const unsigned char*>(data->data() + o);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    const uint32_t pw = be32(16), ph = be32(20);
    // The same range of 1 to 65536 that tilesetBody() demands of the size attributes; it also
    // makes the casts to int lossless.
    if (pw == 0 || ph == 0 || pw > 65536 || ph > 65536) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// Parsed tileset files, kept while their text stays the same: every level
// of a game usually shares one tileset, read again for each level but parsed
// once. A file that changed is parsed afresh.
struct ParsedTileset {
    // `text` is there for comparing with the file on disk; load_buffer() gives `doc` a copy of its
    // own.
    std::string path, text;
    pugi::xml_document doc;
    // What the tileset element gave when last read under `bodyRoot`, when
    // nothing in it came from its picture (its size is in the element): only
    // that the picture is still there needs checking again.
    std::optional<Tileset> body;
    // The picture's path was resolved inside `bodyRoot`, so `body` holds for that root only.
    // `imageSource` is the path as written in the file, for messages.
    std::string bodyRoot, imageSource;
};

// Path resolution is lexical only, and a game's maps name the same few
// tileset files: the last answers are kept. The answer given stays valid
// until the next call.
const std::optional<std::string>& resolveKept(const std::string& root, const std::string& base, const std::string& relative) {
    struct Answer {
        std::string root, base, relative;
        std::optional<std::string> path;
    };
    // A refused path is an answer too and is kept as an empty optional, so it is not resolved
    // again.
    static std::vector<Answer> kept;
    for (const Answer& a : kept)
        if (a.relative == relative && a.base == base && a.root == root) return a.path;
    constexpr size_t kKept = 8;
    // The oldest answer goes first. This erase and the push_back below both move elements about,
    // which is why a returned reference lasts only until the next call.
    if (kept.size() >= kKept) kept.erase(kept.begin());
    kept.push_back({root, base, relative, Files::resolveInside(root, base, relative)});
    return kept.back().path;
}

// The parsed tileset file, or none (and `err` says why).
ParsedTileset* parsedTileset(const std::string& path, std::string& err, const Where& w, const std::string& source) {
    // Entries are held by pointer so that their addresses stay put while the vector shifts. A
    // returned pointer lasts until a later call drops that entry.
    static std::vector<std::unique_ptr<ParsedTileset>> cache;
    ParsedTileset* kept = nullptr;
    for (auto& c : cache)
        if (c->path == path) {
            // Unchanged, as it nearly always is: known without reading it whole.
            if (Files::holds(path, c->text)) return c.get();
            kept = c.get();
            break;
        }
    // Files over 16 MiB are not to be read.
    auto text = Files::read(path, 16u << 20);
    if (!text) {
        err = w + ": tileset \"" + source + "\" is missing or unreadable";
        return nullptr;
    }
    if (kept) {
        // holds() said no, yet the text just read can still be equal; the parsed document is then
        // as good as before.
        if (kept->text == *text) return kept;
        // The outdated entry goes before the new text is parsed, so a file that now fails to parse
        // leaves nothing old behind. `kept` dangles from here on.
        std::erase_if(cache, [&](const auto& c) { return c.get() == kept; });
    }
    auto entry = std::make_unique<ParsedTileset>();
    entry->path = path;
    entry->text = std::move(*text);
    pugi::xml_parse_result r = entry->doc.load_buffer(entry->text.data(), entry->text.size());
    if (!r) {
        err = w + ": tileset \"" + source + "\" is not valid XML (" + r.description() + " at byte " +
              std::to_string(r.offset) + ")";
        // Nothing is stored on failure, so the next map that names this file reads and parses it
        // again.
        return nullptr;
    }
    constexpr size_t kKept = 8;
    // At most eight files are kept; the one added first makes room, however recently it was used.
    if (cache.size() >= kKept) cache.erase(cache.begin());
    cache.push_back(std::move(entry));
    return cache.back().get();
}

// The state of one parse. Nothing here is reset between runs, so each text needs a fresh Reader,
// and `folders` must be filled in before run().
struct Reader {
    // Used only as a name, in messages and in the finished map; it is never opened here.
    std::string file;
    std::vector<Folder> folders;  // where the files the map names are looked for, in order
    std::string err;
    Map map;
    // Counts across every object layer, so the limit holds for the whole map and not for each
    // layer.
    int objectCount = 0;

    // Gives, for example, `level.tmx: layer "Ground" (id 3)`; name and id are left out when the
    // element has none.
    std::string where(const pugi::xml_node& n, std::string_view what) const {
        std::string w = file + ": " + std::string(what);
        if (pugi::xml_attribute name = n.attribute("name")) w += " \"" + std::string(name.value()) + "\"";
        if (pugi::xml_attribute id = n.attribute("id")) w += " (id " + std::string(id.value()) + ")";
        return w;
    }

    // " (looked in A, then B)": the folders a missing file was looked for in.
    static std::string lookedIn(const std::vector<Folder>& where) {
        std::string out;
        for (size_t i = 0; i < where.size(); ++i) out += (i == 0 ? " (looked in " : ", then ") + where[i].base;
        return out.empty() ? out : out + ")";
    }

    // `fromPicture` tells whether anything was read from the picture itself. The
    // picture is looked for in `where`, the first folder that holds it giving it.
    bool tilesetBody(const pugi::xml_node& ts, Tileset& t, const std::vector<Folder>& where, const Where& w,
                     bool& fromPicture, std::string& imageSource) {
        fromPicture = false;
        // Optional attributes that are absent leave what `t` already holds. The fixed order
        // decides which of several faults gets reported.
        if (!readInt(ts, "tilewidth", t.tileWidth, 1, kMaxTileSize, true, err, w)) return false;
        if (!readInt(ts, "tileheight", t.tileHeight, 1, kMaxTileSize, true, err, w)) return false;
        if (!readInt(ts, "spacing", t.spacing, 0, kMaxTileSize, false, err, w)) return false;
        if (!readInt(ts, "margin", t.margin, 0, kMaxTileSize, false, err, w)) return false;
        if (!readInt(ts, "tilecount", t.tileCount, 0, kMaxTilesetTiles, false, err, w)) return false;
        if (!readInt(ts, "columns", t.columns, 0, kMaxTilesetTiles, false, err, w)) return false;
        t.name = ts.attribute("name").value();
        pugi::xml_node img = ts.child("image");
        if (!img) {
            // A collection of images: each tile names its own picture. Only the
            // ids matter for drawing checks; the game's maps use one image.
            if (ts.child("tile")) {
                err = w + ": tilesets made of separate images are not supported";
                return false;
            }
            err = w + ": the tileset has no image";
            return false;
        }
        // `src` refers to the caller's string, so the path as written is handed back as well, for
        // later messages.
        const std::string& src = imageSource = img.attribute("source").value();
        std::optional<std::string> resolved;
        // Tells two faults apart: no folder allows the path at all, or at least one allows it but
        // none has the file.
        bool inside = false;
        for (const Folder& f : where) {
            auto p = Files::resolveInside(f.root, f.base, src);
            if (!p) continue;
            inside = true;
            if (Files::exists(*p)) {
                resolved = std::move(p);
                break;
            }
        }
        if (!inside) {
            err = w + ": image path \"" + src + "\" leaves the maps folder or is malformed";
            return false;
        }
        if (!resolved) {
            // The folders are listed only when there was a choice; with a single one the list
            // would add nothing.
            err = w + ": image \"" + src + "\" is missing" + (where.size() > 1 ? lookedIn(where) : "");
            return false;
        }
        t.imagePath = *resolved;
        if (!readInt(img, "width", t.imageWidth, 1, 65536, false, err, w)) return false;
        if (!readInt(img, "height", t.imageHeight, 1, 65536, false, err, w)) return false;
        // The ranges above start at 1, so a zero here means the attribute was absent. If only one
        // of the two is missing, both are taken from the picture.
        if (t.imageWidth == 0 || t.imageHeight == 0) {
            fromPicture = true;
            if (!readPngSize(*resolved, t.imageWidth, t.imageHeight)) {
                err = w + ": image \"" + src + "\" is not a readable PNG";
                return false;
            }
        }
        // n tiles have only n - 1 gaps between them, so one spacing is added before dividing by
        // tile plus spacing. With margin 1, spacing 2 and 32-pixel tiles, a width of 102 gives 102
        // - 2 + 2 = 102, and 102 / 34 = 3 columns.
        const int usableW = t.imageWidth - 2 * t.margin + t.spacing;
        const int usableH = t.imageHeight - 2 * t.margin + t.spacing;
        // A margin larger than the picture makes the usable size negative; max() turns that into
        // zero tiles.
        const int fitCols = std::max(0, usableW / (t.tileWidth + t.spacing));
        const int fitRows = std::max(0, usableH / (t.tileHeight + t.spacing));
        if (t.columns == 0) t.columns = fitCols;
        if (t.tileCount == 0) t.tileCount = fitCols * fitRows;
        // A picture too small for a single tile leaves `columns` at 0 and is refused here, which
        // also keeps the division below from dividing by zero.
        if (t.columns > fitCols || t.columns <= 0) {
            err = w + ": " + std::to_string(t.columns) + " columns do not fit the image width " + std::to_string(t.imageWidth);
            return false;
        }
        // Rounds up to whole rows: 10 tiles in 4 columns need (10 + 3) / 4 = 3 rows. The last row
        // may be partly filled.
        if ((t.tileCount + t.columns - 1) / t.columns > fitRows) {
            err = w + ": " + std::to_string(t.tileCount) + " tiles do not fit the image";
            return false;
        }
        return true;
    }

    bool tileset(const pugi::xml_node& n) {
        if (static_cast<int>(map.tilesets.size()) >= kMaxTilesets) {
            err = file + ": more than " + std::to_string(kMaxTilesets) + " tilesets";
            return false;
        }
        Tileset t;
        const Where w(*this, n, "tileset");
        // First ids start at 1 because id 0 stands for an empty cell.
        if (!readInt(n, "firstgid", t.firstGid, 1, static_cast<int>(kGidMask), true, err, w)) return false;
        if (pugi::xml_attribute src = n.attribute("source")) {
            t.source = src.value();
            // The first folder holding the file gives it; what it names stays inside that folder.
            std::optional<std::string> path;
            const Folder* from = nullptr;
            for (const Folder& f : folders) {
                const std::optional<std::string>& p = resolveKept(f.root, f.base, t.source);
                if (!p) continue;
                // With a single folder there is nothing to choose, so the disk is not asked; a
                // missing file then shows up when parsedTileset() fails.
                const bool holds = folders.size() == 1 || Files::exists(*p);
                if (!path || holds) {
                    // Copied, because the reference from resolveKept() dies at the next turn of
                    // the loop.
                    path = p;  // the first candidate stands when no folder holds the file
                    from = &f;
                }
                if (holds) break;
            }
            if (!path) {
                err = w + ": tileset path \"" + t.source + "\" leaves the maps folder or is malformed";
                return false;
            }
            ParsedTileset* parsed = parsedTileset(*path, err, w, t.source);
            if (!parsed) {
                // Replaces the general message with one that lists the folders when the file is
                // absent, as opposed to unreadable or malformed.
                if (!Files::exists(*path)) err = w + " \"" + t.source + "\" is missing" + lookedIn(folders);
                return false;
            }
            // `from` is set together with `path`, so it cannot be null after the check above.
            const std::string& rootDir = from->root;
            // Faults inside the file are reported under the file's name, not the map element's.
            // This borrows t.source, so its last use in the branch below has to come before
            // t.source is moved away.
            const Where inFile(*this, t.source);
            if (parsed->body && parsed->bodyRoot == rootDir) {
                if (!Files::exists(parsed->body->imagePath)) {
                    err = inFile + ": image \"" + parsed->imageSource + "\" is missing";
                    return false;
                }
                // The first id and the source path belong to this map's reference, not to the
                // shared file, so they are saved before the kept body overwrites `t` and put back
                // after it.
                const int firstGid = t.firstGid;
                std::string source = std::move(t.source);
                t = *parsed->body;
                t.firstGid = firstGid;
                t.source = std::move(source);
            } else {
                pugi::xml_node ts = parsed->doc.child("tileset");
                if (!ts) {
                    err = w + ": \"" + t.source + "\" holds no <tileset>";
                    return false;
                }
                // Cleared first, so that a failed read, or one whose result may not be kept,
                // leaves no body from an earlier root.
                parsed->body.reset();
                bool fromPicture = false;
                std::string imageSource;
                // Paths inside a tileset file are relative to that file, so its picture is looked
                // for in the file's own directory only, within the root of the folder that gave
                // it.
                if (!tilesetBody(ts, t, {Folder{Files::dirname(*path), rootDir}}, inFile, fromPicture, imageSource))
                    return false;
                // A size read from the picture is not kept: the picture could be replaced while
                // the tileset's text stays the same, and the check on that text would not notice.
                if (!fromPicture) {
                    // The copy also carries this map's first id and source; the branch above
                    // overwrites both whenever the body is reused.
                    parsed->body = t;
                    parsed->bodyRoot = rootDir;
                    parsed->imageSource = std::move(imageSource);
                }
            }
        } else {
            bool fromPicture = false;
            std::string imageSource;
            // A tileset written into the map itself is read anew each time, with its picture
            // looked for in all of the map's folders.
            if (!tilesetBody(n, t, folders, w, fromPicture, imageSource)) return false;
        }
        map.tilesets.push_back(std::move(t));
        return true;
    }

    // The ids [lo, hi) that tilesetFor() gives tileset `t` (of the sorted
    // list) for: from its first id to its last or to where the next one
    // begins, whichever is first. Nothing for no tileset.
    void idsOf(const Tileset* t, uint32_t& lo, uint32_t& hi) const {
        if (!t) {
            lo = hi = 1;
            return;
        }
        lo = static_cast<uint32_t>(t->firstGid);
        hi = lo + static_cast<uint32_t>(t->tileCount);
        // Looks at the neighbour in memory, so `t` must point into map.tilesets, already sorted. A
        // tileset with first id 1 and 100 tiles followed by one starting at 51 owns only [1, 51).
        if (t + 1 != map.tilesets.data() + map.tilesets.size()) hi = std::min(hi, static_cast<uint32_t>(t[1].firstGid));
    }

    bool tileLayer(const pugi::xml_node& n) {
        TileLayer l;
        const Where w(*this, n, "layer");
        l.name = n.attribute("name").value();
        if (!readInt(n, "width", l.width, 1, kMaxMapSide, true, err, w)) return false;
        if (!readInt(n, "height", l.height, 1, kMaxMapSide, true, err, w)) return false;
        // Widened before multiplying, so the product is compared at its true size and cannot
        // overflow an int.
        if (static_cast<int64_t>(l.width) * l.height > kMaxMapTiles) {
            err = w + ": layer of " + std::to_string(l.width) + "x" + std::to_string(l.height) + " tiles is too large";
            return false;
        }
        if (!readFloat(n, "opacity", l.opacity, err, w)) return false;
        if (!readFloat(n, "offsetx", l.offset.x, err, w)) return false;
        if (!readFloat(n, "offsety", l.offset.y, err, w)) return false;
        // Only the exact text "0" hides a layer; a missing attribute reads as "" and leaves it
        // visible.
        l.visible = !is(n.attribute("visible").value(), "0");
        readProperties(n, l.properties);
        pugi::xml_node data = n.child("data");
        if (!data) {
            err = w + ": no <data>";
            return false;
        }
        if (data.child("chunk")) {
            err = w + ": infinite maps are not supported";
            return false;
        }
        const size_t count = static_cast<size_t>(l.width) * l.height;
        const std::string_view encoding = data.attribute("encoding").value();
        const std::string_view compression = data.attribute("compression").value();
        l.gids.reserve(count);
        if (encoding.empty()) {
            if (!compression.empty()) {
                err = w + ": compression without an encoding";
                return false;
            }
            for (pugi::xml_node t : data.children("tile")) {
                if (l.gids.size() == count) {
                    err = w + ": more tiles than the layer size";
                    return false;
                }
                int64_t gid = 0;
                const char* text = t.attribute("gid").value();
                // A <tile> without a gid, or with an empty one, is an empty cell and keeps the 0
                // set above.
                if (*text != '\0' && !quickWhole(text, gid)) {
                    std::string_view s = text;
                    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), gid);
                    // Unreadable text becomes -1 so that the range check below reports it together
                    // with real negative numbers.
                    if (ec != std::errc() || p != s.data() + s.size()) gid = -1;
                }
                // The whole 32-bit range is allowed, because the bits above the id carry flags.
                // They are stored as they come and masked off where the id is needed.
                if (gid < 0 || gid > 0xffffffffll) {
                    err = w + ": bad tile id \"" + std::string(text) + "\"";
                    return false;
                }
                l.gids.push_back(static_cast<uint32_t>(gid));
            }
        } else if (encoding == "csv") {
            if (!compression.empty()) {
                err = w + ": CSV data cannot be compressed";
                return false;
            }
            // The text ends at its NUL, which no test below accepts.
            const char* const text = data.text().get();
            // The C locale's white space, as std::isspace has it.
            auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
            // Sized in full up front so the loop can write by index; `n` is the number of tiles
            // really read.
            l.gids.resize(count);
            uint32_t* const out = l.gids.data();
            size_t n = 0;
            const char* p = text;
            for (;;) {
                // When *p is a digit it is not the NUL, so looking at p[1] stays inside the text.
                unsigned d = static_cast<unsigned char>(*p) - unsigned('0');
                // One digit and a comma: most tiles of most maps.
                if (d <= 9 && p[1] == ',') {
                    if (n == count) {
                        err = w + ": more tiles than the layer size " + std::to_string(count);
                        return false;
                    }
                    out[n++] = d;
                    p += 2;
                    continue;
                }
                if (d > 9) {
                    while (space(*p)) ++p;
                    // The text may end here, which covers empty data and a comma after the last
                    // tile. An empty place as in "1,,2" does not pass: the second comma is neither
                    // white space nor a digit.
                    if (*p == '\0') break;
                    d = static_cast<unsigned char>(*p) - unsigned('0');
                    if (d > 9) {
                        err = w + ": bad CSV tile data near character " + std::to_string(p - text);
                        return false;
                    }
                }
                // Remembered so that a number that is too large is reported at its first
                // character.
                const char* const start = p++;
                uint64_t v = d;
                for (; (d = static_cast<unsigned char>(*p) - unsigned('0')) <= 9; ++p) {
                    v = v * 10 + d;
                    // Tested after each digit, so v is at most 0xffffffff before it is multiplied
                    // by ten and cannot overflow 64 bits, however long the number.
                    if (v > 0xffffffffull) {
                        err = w + ": bad CSV tile data near character " + std::to_string(start - text);
                        return false;
                    }
                }
                // Has to come before the write, since `out` has room for exactly `count` ids.
                if (n == count) {
                    err = w + ": more tiles than the layer size " + std::to_string(count);
                    return false;
                }
                out[n++] = static_cast<uint32_t>(v);
                if (*p == ',') {
                    ++p;
                    continue;
                }
                while (space(*p)) ++p;
                if (*p == '\0') break;
                // White space may stand before a comma but cannot replace it: "12 13" is an error,
                // not two tiles.
                if (*p != ',') {
                    err = w + ": bad CSV tile data near character " + std::to_string(p - text);
                    return false;
                }
                ++p;
            }
            // Cut to what was read, so that a short list reaches the count check below, which
            // reports the true number.
            l.gids.resize(n);
        } else if (encoding == "base64") {
            std::string raw;
            // Plain data has a known size, and the spare 4 bytes let one tile too many through to
            // the size check, which words the fault better. The packed size of compressed data
            // cannot be foretold, so a flat 64 MiB limit is passed.
            const size_t maxRaw = compression.empty() ? count * 4 + 4 : 64u << 20;
            if (!eng::base64Decode(data.text().get(), raw, maxRaw)) {
                err = w + ": bad base64 tile data";
                return false;
            }
            std::string bytes;
            if (compression.empty()) {
                bytes = std::move(raw);
            } else if (compression == "zlib" || compression == "gzip") {
                std::string why;
                if (!inflateExact(raw, compression == "gzip", count * 4, bytes, why)) {
                    err = w + ": " + why;
                    return false;
                }
            } else {
                err = w + ": unknown compression \"" + std::string(compression) + "\"";
                return false;
            }
            // Catches plain data of the wrong length; inflated data already has exactly this size.
            // The loop below relies on it.
            if (bytes.size() != count * 4) {
                err = w + ": tile data holds " + std::to_string(bytes.size() / 4) + " tiles, the layer needs " +
                      std::to_string(count);
                return false;
            }
            for (size_t k = 0; k < count; ++k) {
                const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * k);
                // Put together byte by byte, low byte first, so the result does not depend on the
                // machine's byte order. The bytes 05 00 00 80 give 0x80000005: id 5 with the top
                // bit set as a flag.
                l.gids.push_back(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
            }
        } else {
            err = w + ": unknown encoding \"" + std::string(encoding) + "\"";
            return false;
        }
        // XML and CSV data can arrive here with too few tiles; code that finds a tile by its
        // position counts on a full list.
        if (l.gids.size() != count) {
            err = w + ": tile data holds " + std::to_string(l.gids.size()) + " tiles, the layer needs " + std::to_string(count);
            return false;
        }
        // Every id must belong to a tileset. Checked first against the ids of
        // the first tileset in one sweep without branches (maps mostly have
        // one); a layer with tiles outside those is searched tile by tile,
        // where runs of tiles from one tileset are the rule: ids inside the
        // last range found need no search.
        uint32_t lo = 1, hi = 1;
        // With no tileset at all the range stays empty, so the first tile that is not 0 is
        // reported as a fault below.
        if (!map.tilesets.empty()) idsOf(&map.tilesets.front(), lo, hi);
        // Ids and range ends are below 2^29: compared as signed numbers.
        const int32_t from = static_cast<int32_t>(lo), to = static_cast<int32_t>(hi);
        int32_t outside = 0;
        for (uint32_t g : l.gids) {
            const int32_t id = static_cast<int32_t>(g & kGidMask);
            // Plain & and | evaluate all the comparisons without jumping, and the loop has no
            // early exit; the second pass finds the tile to report.
            outside |= (id != 0) & ((id < from) | (id >= to));
        }
        if (outside)
            for (uint32_t g : l.gids) {
                const uint32_t id = g & kGidMask;
                if (id == 0 || (id >= lo && id < hi)) continue;
                const Tileset* t = map.tilesetFor(id);
                if (!t) {
                    err = w + ": tile id " + std::to_string(id) + " belongs to no tileset";
                    return false;
                }
                // The range moves along with the tiles: the next ids from the same tileset pass
                // the test above without a search.
                idsOf(t, lo, hi);
            }
        // Stores the index the layer is about to get, so it must come before the push_back.
        // `layers` keeps tile and object layers in one common order, that of the document.
        map.layers.push_back({Layer::Kind::Tiles, map.tileLayers.size()});
        map.tileLayers.push_back(std::move(l));
        return true;
    }

    bool objectGroup(const pugi::xml_node& n) {
        ObjectGroup g;
        g.name = n.attribute("name").value();
        g.visible = !is(n.attribute("visible").value(), "0");
        readProperties(n, g.properties);
        // Counted first so the list is allocated once: nearly every child of
        // the layer is an object, and no more than the objects still allowed.
        const pugi::xml_node firstObject = firstNamed(n, "object");
        int count = 0;
        // Counts siblings of any name, so the result is an upper bound. It stops one past the
        // objects still allowed, which keeps a huge file from forcing a huge allocation.
        for (pugi::xml_node o = firstObject; o && count <= kMaxObjects - objectCount; o = o.next_sibling()) ++count;
        g.objects.reserve(static_cast<size_t>(count));
        for (pugi::xml_node o = firstObject; o; o = nextNamed(o, "object")) {
            if (++objectCount > kMaxObjects) {
                err = file + ": more than " + std::to_string(kMaxObjects) + " objects";
                return false;
            }
            // The reference holds for this turn of the loop only; the next emplace_back may move
            // the list if it outgrows what was reserved.
            Object& obj = g.objects.emplace_back();
            const Where ow(*this, o, "object");
            // One pass over the attributes (the first of each name counts), then
            // each read in a fixed order so the first fault is the one reported.
            const char *id = nullptr, *name = nullptr, *type = nullptr, *cls = nullptr, *x = nullptr, *y = nullptr,
                       *w = nullptr, *h = nullptr, *rot = nullptr, *gid = nullptr, *visible = nullptr;
            for (pugi::xml_attribute a = o.first_attribute();; a = a.next_attribute()) {
                const char* an = a.name();
                if (*an == '\0') break;  // a parsed attribute always has a name
                const char** slot = nullptr;
                // The first letter picks the one name worth comparing. `slot` then points at the
                // local variable that takes the value, or stays null for attributes that are not
                // used.
                switch (an[0]) {
                case 'i': slot = is(an, "id") ? &id : nullptr; break;
                case 'n': slot = is(an, "name") ? &name : nullptr; break;
                case 't': slot = is(an, "type") ? &type : nullptr; break;
                case 'c': slot = is(an, "class") ? &cls : nullptr; break;
                case 'x': slot = an[1] == '\0' ? &x : nullptr; break;
                case 'y': slot = an[1] == '\0' ? &y : nullptr; break;
                case 'w': slot = is(an, "width") ? &w : nullptr; break;
                case 'h': slot = is(an, "height") ? &h : nullptr; break;
                case 'r': slot = is(an, "rotation") ? &rot : nullptr; break;
                case 'g': slot = is(an, "gid") ? &gid : nullptr; break;
                case 'v': slot = is(an, "visible") ? &visible : nullptr; break;
                default: break;
                }
                // Filled only while still null, which is what makes the first attribute of a name
                // count.
                if (slot && !*slot) *slot = a.value();
            }
            // Plain ids of up to nine digits are taken directly. A missing id, a sign or a tenth
            // digit goes to readIntAttr(), which leaves an absent id at its default and words the
            // faults.
            if (const int quick = id ? digitsOnly(id, 9) : -1; quick >= 0) obj.id = quick;
            else if (!readIntAttr(id, "id", obj.id, 0, 0x7fffffff, false, err, ow)) return false;
            if (name) obj.name = name;
            // `type` wins whenever it is present, even if empty; `class` is looked at only when
            // there is no `type`.
            if (type) obj.type = type;
            else if (cls) obj.type = cls;
            if (!readFloatAttr(x, "x", obj.x, err, ow) || !readFloatAttr(y, "y", obj.y, err, ow) ||
                !readFloatAttr(w, "width", obj.width, err, ow) || !readFloatAttr(h, "height", obj.height, err, ow) ||
                !readFloatAttr(rot, "rotation", obj.rotation, err, ow))
                return false;
            if (obj.width < 0 || obj.height < 0) {
                err = ow + ": negative size";
                return false;
            }
            if (gid) {
                int64_t v = 0;
                // A leading '-' is sent to the unsigned parse, which accepts no sign, so even "-0"
                // is refused. An empty gid is an error here too, unlike in a <tile>.
                if (*gid == '-' || !quickWhole(gid, v)) {
                    std::string_view s = gid;
                    uint64_t u = 0;
                    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), u);
                    if (ec != std::errc() || p != s.data() + s.size() || u > 0xffffffffull) {
                        err = ow + ": bad tile id \"" + std::string(s) + "\"";
                        return false;
                    }
                    v = static_cast<int64_t>(u);
                } else if (v > 0xffffffffll) {
                    err = ow + ": bad tile id \"" + std::string(gid) + "\"";
                    return false;
                }
                // Kept whole, flag bits included, as the ids of tile layers are.
                obj.gid = static_cast<uint32_t>(v);
            }
            obj.visible = !(visible && is(visible, "0"));
            readProperties(o, obj.properties);
        }
        map.layers.push_back({Layer::Kind::Objects, map.objectGroups.size()});
        map.objectGroups.push_back(std::move(g));
        return true;
    }

    bool layers(const pugi::xml_node& parent, int depth) {
        // Bounds the recursion. The map's own level is depth 0, so sixteen nested groups are
        // accepted and a seventeenth is refused.
        if (depth > 16) {
            err = file + ": layer groups nested too deeply";
            return false;
        }
        for (pugi::xml_node n : parent.children()) {
            const std::string_view tag = n.name();
            if (tag == "layer" || tag == "objectgroup") {
                // Counts both kinds of layer over all groups, since they share one list.
                if (static_cast<int>(map.layers.size()) >= kMaxLayers) {
                    err = file + ": more than " + std::to_string(kMaxLayers) + " layers";
                    return false;
                }
                if (!(tag == "layer" ? tileLayer(n) : objectGroup(n))) return false;
            } else if (tag == "group") {
                // Groups are flattened: their layers go into the same list in document order, and
                // nothing of the group itself is stored. Elements with other tags are skipped.
                if (!layers(n, depth + 1)) return false;
            }
        }
        return true;
    }

    bool run(std::string_view text) {
        // The document lives only as long as this call, and so do the nodes and attribute texts
        // read from it. Whatever the map keeps has to be copied out.
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
        if (!r) {
            const auto upTo = text.substr(0, std::min<size_t>(static_cast<size_t>(r.offset), text.size()));
            const long line = 1 + std::count(upTo.begin(), upTo.end(), '\n');
            err = file + ":" + std::to_string(line) + ": not valid XML: " + r.description();
            return false;
        }
        pugi::xml_node m = doc.child("map");
        if (!m) {
            err = file + ": no <map> element";
            return false;
        }
        map.file = file;
        map.orientation = m.attribute("orientation") ? m.attribute("orientation").value() : "orthogonal";
        if (map.orientation != "orthogonal") {
            err = file + ": only orthogonal maps are supported, not \"" + map.orientation + "\"";
            return false;
        }
        if (std::string_view(m.attribute("infinite").value()) == "1") {
            err = file + ": infinite maps are not supported";
            return false;
        }
        const std::string w = file + ": map";
        if (!readInt(m, "width", map.width, 1, kMaxMapSide, true, err, w)) return false;
        if (!readInt(m, "height", map.height, 1, kMaxMapSide, true, err, w)) return false;
        if (!readInt(m, "tilewidth", map.tileWidth, 1, kMaxTileSize, true, err, w)) return false;
        if (!readInt(m, "tileheight", map.tileHeight, 1, kMaxTileSize, true, err, w)) return false;
        if (static_cast<int64_t>(map.width) * map.height > kMaxMapTiles) {
            err = w + " of " + std::to_string(map.width) + "x" + std::to_string(map.height) + " tiles is too large";
            return false;
        }
        readProperties(m, map.properties);
        for (pugi::xml_node ts : m.children("tileset"))
            if (!tileset(ts)) return false;
        // tilesetFor() stops at the first tileset whose first id is too high, and idsOf() takes
        // the next entry for the next range. Both go wrong on an unsorted list, so this must come
        // before layers().
        std::sort(map.tilesets.begin(), map.tilesets.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
        return layers(m, 0);
    }
};

std::string Where::str() const {
    // Exactly one form is set by the constructors; the element form comes last because it is the
    // one left when neither string is given.
    if (text) return *text;
    if (tilesetFile) return reader->file + ": tileset file \"" + *tilesetFile + "\"";
    return reader->where(node, what);
}

} // namespace

namespace {
// Writes a length seven bits at a time, lowest first, with the high bit of a byte saying that more
// follow. 300 becomes 0xAC 0x02; anything under 128 takes one byte.
void putLength(char*& out, size_t n) {
    while (n >= 0x80) {
        *out++ = static_cast<char>(0x80 | (n & 0x7f));
        n >>= 7;
    }
    *out++ = static_cast<char>(n);
}
// Must agree with putLength() for every n, since add() makes room by this count: 0 and 127 take
// one byte, 128 takes two.
size_t lengthSize(size_t n) {
    size_t bytes = 1;
    for (; n >= 0x80; n >>= 7) ++bytes;
    return bytes;
}
// Reads one length and leaves `in` just after it. It knows no end of buffer, so `in` must stand
// where putLength() has written.
size_t getLength(const char*& in) {
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*in++);
        n |= static_cast<size_t>(b & 0x7f) << shift;
        if (b < 0x80) return n;
    }
}
} // namespace

// Appends one record: the three lengths, then the bytes of name, type and value. The type "string"
// is stored as code 0 without text, any other as its size plus one, so an empty type (code 1)
// stays distinct. Name "hp", type "int", value "5" gives the lengths 2, 4, 1 and then "hpint5", 9
// bytes in all.
void Properties::add(std::string_view name, std::string_view type, std::string_view value) {
    const size_t typeCode = type == "string" ? 0 : type.size() + 1;
    const size_t typeBytes = typeCode ? type.size() : 0;
    const size_t at = data_.size();
    // May move the buffer, so the arguments must not be views into it, and iterators and views
    // handed out earlier are no longer valid.
    data_.resize(at + lengthSize(name.size()) + lengthSize(typeCode) + lengthSize(value.size()) + name.size() + typeBytes +
                 value.size());
    char* out = data_.data() + at;
    putLength(out, name.size());
    putLength(out, typeCode);
    putLength(out, value.size());
    out = std::copy(name.begin(), name.end(), out);
    out = std::copy(type.begin(), type.begin() + static_cast<std::ptrdiff_t>(typeBytes), out);
    std::copy(value.begin(), value.end(), out);
    ++count_;
}

// Starts with next_ on the first record, so the increment loads it instead of skipping it. When
// `at` is already the end, nothing is read.
Properties::iterator::iterator(const char* at, const char* end) : at_(at), next_(at), end_(end) { ++*this; }

Properties::iterator& Properties::iterator::operator++() {
    // Steps to the record that next_ found earlier, reads it and notes where the following one
    // begins. The views in current_ point straight into the buffer, without copying.
    at_ = next_;
    if (at_ == end_) return *this;
    const char* in = at_;
    const size_t nameSize = getLength(in);
    const size_t typeCode = getLength(in);
    const size_t valueSize = getLength(in);
    current_.name = {in, nameSize};
    in += nameSize;
    if (typeCode == 0) {
        current_.type = "string";
    } else {
        current_.type = {in, typeCode - 1};
        in += typeCode - 1;
    }
    current_.value = {in, valueSize};
    next_ = in + valueSize;
    return *this;
}

// Ignores the case of letters, and the first match in document order wins. A missing property and
// one with an empty value both give an empty view.
std::string_view Properties::find(std::string_view name) const {
    // std::tolower is undefined for negative values, which a plain char may have, hence the cast
    // to unsigned char.
    auto low = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (const Property& p : *this) {
        if (p.name.size() != name.size()) continue;
        size_t i = 0;
        while (i < name.size() && (p.name[i] == name[i] || low(p.name[i]) == low(name[i]))) ++i;
        if (i == name.size()) return p.value;
    }
    return {};
}

// Gives a copy of its own, which stays usable after the properties change or go away, unlike the
// view from find().
std::string findProperty(const Properties& props, std::string_view name) { return std::string(props.find(name)); }

// `localId` counts from 0 within the tileset. With margin 1, spacing 2, 32-pixel tiles and 3
// columns, tile 4 is in column 1 of row 1, so x = y = 1 + 34 = 35. `x` and `y` are untouched on
// failure.
bool Tileset::tileRect(int localId, int& x, int& y) const {
    if (localId < 0 || localId >= tileCount || columns <= 0) return false;
    x = margin + (localId % columns) * (tileWidth + spacing);
    y = margin + (localId / columns) * (tileHeight + spacing);
    return true;
}

// Names must match exactly, case included, and the first of several equal ones is given. The
// pointer leads into this map and lasts only while its list is unchanged.
const ObjectGroup* Map::objectLayer(std::string_view name) const {
    for (auto& g : objectGroups)
        if (g.name == name) return &g;
    return nullptr;
}

const TileLayer* Map::tileLayer(std::string_view name) const {
    for (auto& l : tileLayers)
        if (l.name == name) return &l;
    return nullptr;
}

// Turns pixels into tile units: with 32-pixel tiles an object at x = 48 lies at 1.5. The object's
// rotation plays no part.
Rect Map::objectRect(const Object& o) const {
    return {o.x / tileWidth, o.y / tileHeight, o.width / tileWidth, o.height / tileHeight};
}

// Takes the last tileset whose first id is not above the id, which relies on the list being
// sorted. With tilesets starting at 1 and 101, id 150 finds the second. Flag bits may be left in
// `gid`.
const Tileset* Map::tilesetFor(uint32_t gid) const {
    const uint32_t id = gid & kGidMask;
    const Tileset* found = nullptr;
    for (auto& t : tilesets) {
        if (static_cast<uint32_t>(t.firstGid) <= id) found = &t;
        else break;
    }
    // An id in a gap after the tileset's last tile belongs to nobody. Id 0 ends here as well,
    // since first ids read from a map start at 1 and nothing was found.
    if (!found || id >= static_cast<uint32_t>(found->firstGid) + static_cast<uint32_t>(found->tileCount)) return nullptr;
    return found;
}

std::string Map::description() const {
    size_t objects = 0;
    for (auto& g : objectGroups) objects += g.objects.size();
    return file + ": " + std::to_string(width) + "x" + std::to_string(height) + " tiles of " + std::to_string(tileWidth) +
           "x" + std::to_string(tileHeight) + " px, " + std::to_string(tileLayers.size()) + " tile layers, " +
           std::to_string(objectGroups.size()) + " object layers, " + std::to_string(objects) + " objects";
}

std::optional<Map> parse(std::string_view text, const std::string& file, const std::string& baseDir,
                         const std::string& rootDir, std::string& error) {
    return parse(text, file, std::vector<Folder>{{baseDir, rootDir}}, error);
}

std::optional<Map> parse(std::string_view text, const std::string& file, const std::vector<Folder>& folders,
                         std::string& error) {
    Reader r;
    // The folders below keep the order of their first mention, because an earlier one wins. With
    // repeats gone, a list of one really means one folder, which the shortcut in Reader::tileset()
    // counts on.
    r.file = file;
    // A folder named twice is searched once.
    for (const Folder& f : folders)
        if (std::none_of(r.folders.begin(), r.folders.end(),
                         [&](const Folder& g) { return g.base == f.base && g.root == f.root; }))
            r.folders.push_back(f);
    if (!r.run(text)) {
        error = r.err;
        return std::nullopt;
    }
    // The explicit move is needed: a member of a local object would otherwise be copied, tile
    // lists and all.
    return std::move(r.map);
}

std::optional<Map> load(const std::string& rootDir, const std::string& relativePath, std::string& error) {
    // The root serves as base as well, so `relativePath` starts from the maps folder.
    auto path = Files::resolveInside(rootDir, rootDir, relativePath);
    if (!path) {
        error = relativePath + ": path leaves the maps folder or is malformed";
        return std::nullopt;
    }
    auto text = Files::read(*path, 64u << 20);
    if (!text) {
        error = relativePath + ": missing, unreadable or too large";
        return std::nullopt;
    }
    // From here on, paths named by the map are relative to the map file's own directory but must
    // still stay inside `rootDir`. Messages call the map by `relativePath`.
    return parse(*text, relativePath, Files::dirname(*path), rootDir, error);
}

} // namespace eng::tmx
