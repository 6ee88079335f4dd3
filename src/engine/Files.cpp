/*
 * Resolves paths as text and reads, compares and writes whole files through stdio and POSIX calls.
 * The containment check brings root, base and result to the form normalize gives before comparing
 * them, and does not consult the disk. The asset folder is shared state that starts out empty,
 * which normalises to the working directory ".", so setAssetDir should run before assets are
 * resolved. Failures come back as nullopt or false, and only writeAtomic can give a reason.
 */
#include "engine/Files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {
// A function-local static is built on first use, so the folder can be set even while other globals
// are still being initialised.
std::string& assetDirRef() {
    static std::string dir;
    return dir;
}
} // namespace

const std::string& Files::assetDir() { return assetDirRef(); }
void Files::setAssetDir(std::string dir) { assetDirRef() = normalize(dir); }

// Keeps a stack of parts, where ".." removes the part before it. A relative path keeps its leading
// "..", but at the root of an absolute path it vanishes: "/../a" gives "/a". The result is never
// empty and ends in a slash only when it is "/".
std::string Files::normalize(std::string_view path) {
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts;
    size_t i = 0;
    // i may equal the size, as after "a/"; the part is then empty and dropped, and the next step
    // ends the loop.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        if (part.empty() || part == ".") {
        } else if (part == "..") {
            // A kept ".." must not cancel the next one, or "../.." would shrink to ".".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    out.reserve(path.size() + 1);
    if (absolute) out.push_back('/');
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out.push_back('/');
        out.append(parts[k].data(), parts[k].size());
    }
    if (out.empty()) out.push_back('.');
    return out;
}

// A bare name gives "", which join treats as no folder.
std::string Files::dirname(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string Files::join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (!b.empty() && b.front() == '/') return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

namespace {
// Whether normalised `path` lies strictly inside normalised folder `root`.
bool strictlyInside(const std::string& path, const std::string& root) {
    // The root "." offers no prefix to compare, so climbing and absolute paths are excluded by
    // hand. A normalised path is never empty, so front is valid.
    if (root == ".") return path != "." && path != ".." && path.rfind("../", 0) != 0 && path.front() != '/';
    if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) return false;
    // Without the slash test "/data2/x" would count as inside "/data". The size test above keeps
    // the index in range.
    return root == "/" || path[root.size()] == '/';
}
} // namespace

std::optional<std::string> Files::resolveInside(std::string_view root, std::string_view base,
                                                std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    if (relative.front() == '/' || relative.find('\\') != std::string_view::npos) return std::nullopt;
    if (relative.find(':') != std::string_view::npos) return std::nullopt;  // no URLs or drive letters
    const std::string r = normalize(root);
    std::string b = r;
    if (!base.empty()) {
        b = normalize(base);
        // A base given relative to the root ("maps") is taken as such.
        if (b.front() != '/' && b != r && !strictlyInside(b, r)) b = normalize(join(r, b));
    }
    // Only the final path is judged: with root "/data" and base "maps", "../img/a" gives
    // "/data/img/a" and passes, while "../../a" gives "/a" and is refused.
    const std::string full = normalize(join(b, relative));
    if (!strictlyInside(full, r)) return std::nullopt;
    return full;
}

std::optional<std::string> Files::asset(std::string_view relative) {
    return resolveInside(assetDir(), assetDir(), relative);
}

std::optional<std::string> Files::read(const std::string& path, size_t maxBytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // Tested before appending, so a file of exactly maxBytes still passes.
        if (data.size() + n > maxBytes) {
            std::fclose(f);
            return std::nullopt;
        }
        data.append(buf, n);
    }
    // fread returns 0 at the end and on an error alike; ferror tells them apart while the stream
    // is open.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return std::nullopt;
    return data;
}

std::optional<std::string> Files::readPrefix(const std::string& path, size_t bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data(bytes, '\0');
    const size_t n = std::fread(data.data(), 1, bytes, f);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return std::nullopt;
    data.resize(n);
    return data;
}

bool Files::holds(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    // A regular file of another size differs without a byte read.
    bool same = !(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) != text.size());
    char buf[16384];
    size_t at = 0;
    while (same) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            same = false;
        } else if (n == 0) {
            same = at == text.size();
            break;
        } else {
            const size_t got = static_cast<size_t>(n);
            // The length test comes first so that memcmp stays within text. at can pass the end
            // only when same turns false, which stops the loop before the subtraction could wrap.
            same = got <= text.size() - at && std::memcmp(buf, text.data() + at, got) == 0;
            at += got;
        }
    }
    ::close(fd);
    return same;
}

bool Files::exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::writeAtomic(const std::string& path, std::string_view data, std::string* error) {
    // Reads errno, so the paths below restore it after close and unlink, which may overwrite it.
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    // rename replaces a file atomically only within one file system, hence the same folder.
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create temp file");
    size_t off = 0;
    while (off < data.size()) {
        const ssize_t w = ::write(fd, data.data() + off, data.size() - off);
        if (w < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = saved;
            return fail("write failed");
        }
        off += static_cast<size_t>(w);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name with
    // incomplete contents.
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("flush failed");
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("close failed");
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return fail("rename failed");
    }
    // Make the rename itself durable.
    const std::string dir = dirname(path);
    // A failure here is not reported, since the new file is already in place.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace eng
