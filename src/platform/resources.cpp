/*
 * Finds text, picture, sound and font files under one root folder and builds records for them,
 * taking picture sizes and sound lengths from file headers without decoding pixels or samples. A
 * sprite, clip or font load looks in its map first, then checks the path, tries the extensions in
 * order and stores the outcome, found or not, in one process-wide state; text is read afresh on
 * each call. The picture readers share a JPEG segment walker and a PNG chunk walker, and run in a
 * fixed order: plain size, stored size, then canvas. Changing the root empties the maps.
 */
#include "platform/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/log.h"

namespace platform {
namespace {

// How much of a picture file is read for its size and canvas: the header and what comes
// before the pixels (a JPEG's tables come before its frame header).
constexpr std::size_t kHeadBytes = 4096;

// The maps are keyed by the path as the caller gave it, without root or extension. An empty
// reference is a valid entry: it records that a load failed. The transparent comparison lets a
// string_view be looked up without building a string first.
struct ResourceState {
    std::string root = "resources";
    std::map<std::string, SpriteRef, std::less<>> sprites;
    std::map<std::string, AudioClipRef, std::less<>> clips;
    std::map<std::string, FontRef, std::less<>> fonts;
    bool logMissing = true;
};

// Built on first use, so it is ready even when another static initialiser loads something. No lock
// guards it: loads, setRoot and clearCache must not overlap on different threads.
ResourceState& state() {
    static ResourceState s;
    return s;
}

void missing(std::string_view what, std::string_view path) {
    if (state().logMissing) Log::write("resource not found: " + std::string(what) + " " + std::string(path));
}

// Each byte is widened before its shift, since a plain byte would become a signed int and a high
// first byte would reach the sign bit. The bytes 00 00 04 00 give 1024.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // One open, one status of the open file (so the size read is that of the file read) and
    // reads straight into a string of its size: no stream and no name looked up twice. Not
    // blocking on open: a pipe put where a file belongs is refused, not waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> data;
    struct stat status {};
    // Checked on the open descriptor: folders, devices and pipes are refused, and a file above
    // maxBytes is refused whole, not cut short. An empty file passes and yields an empty string,
    // which differs from nullopt.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
        static_cast<std::uint64_t>(status.st_size) <= maxBytes) {
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // A read may return fewer bytes than asked or be interrupted by a signal; neither is a
            // failure, so the loop goes on from where it stopped.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank while it was read is not handed on half read.
        if (got == bytes.size()) data = std::move(bytes);
    }
    ::close(fd);
    return data;
}

bool Sprite::readPngSize(const std::string& head, int& width, int& height) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the signature (8), the first chunk's length (4) and type (4), then width and
    // height (4 each), which is why the type is compared at 12 and the numbers are read at 16 and
    // 20.
    if (head.size() < 24) return false;
    auto* p = reinterpret_cast<const unsigned char*>(head.data());
    for (int i = 0; i < 8; ++i)
        if (p[i] != sig[i]) return false;
    if (head.compare(12, 4, "IHDR") != 0) return false;
    std::uint32_t w = be32(p + 16), h = be32(p + 20);
    // The limits are tested while the values are unsigned, so the casts to int below cannot
    // overflow. The outputs are written only on success.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {

constexpr int kMaxPictureSide = 16384;
constexpr int kMaxStoredShrink = 8;

// The size a smaller copy stands for, checked against the size it is stored at.
void takeStoredSize(std::uint32_t w, std::uint32_t h, int& width, int& height) {
    // A rejected size leaves width and height as they were, so the picture then counts as stored
    // at its full size.
    if (w < static_cast<std::uint32_t>(width) || h < static_cast<std::uint32_t>(height)) return;
    if (w > kMaxPictureSide || h > kMaxPictureSide) return;
    // For a file stored at 512 x 256, a claimed 1024 x 512 is taken, while 5000 x 256 is refused
    // because 5000 is more than 512 * 8 = 4096.
    if (w > static_cast<std::uint32_t>(width) * kMaxStoredShrink ||
        h > static_cast<std::uint32_t>(height) * kMaxStoredShrink)
        return;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

std::uint32_t be16(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 8) | p[1];
}

bool isJpeg(const std::string& head) {
    return head.size() >= 4 && static_cast<unsigned char>(head[0]) == 0xFF &&
           static_cast<unsigned char>(head[1]) == 0xD8;
}

// Walks the segments of a JPEG head up to its scan: calls visit(marker, data, length) for
// each one with a length; stops when visit returns false, at the scan or where the head
// ends or stops making sense.
template <typename Visit>
void jpegSegments(const std::string& head, Visit visit) {
    if (!isJpeg(head)) return;
    auto* p = reinterpret_cast<const unsigned char*>(head.data());
    // Skips the two-byte start marker that isJpeg has just checked.
    std::size_t at = 2;
    while (at + 4 <= head.size()) {
        if (p[at] != 0xFF) return;
        const unsigned char marker = p[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return;  // the end, or the scan
        const std::uint32_t length = be16(p + at + 2);
        // The length counts its own two bytes, so anything below 2 is invalid and would make
        // length - 2 wrap around. A segment that runs past the head is not visited, so visitors
        // may read all the bytes they are told of.
        if (length < 2 || at + 2 + length > head.size()) return;
        if (!visit(marker, p + at + 4, length - 2)) return;
        // The marker's two bytes are not part of the length: a segment at 2 with length 16 hands
        // over 14 bytes of data and the next marker is expected at 20.
        at += 2 + length;
    }
}

// Walks the chunks of a PNG head before its pixels (after the signature: length, type, data,
// check sum): calls visit(type, data, length) for each; stops when visit returns false, at
// the pixels or where the head ends or stops making sense.
template <typename Visit>
void pngChunks(const std::string& head, Visit visit) {
    auto* p = reinterpret_cast<const unsigned char*>(head.data());
    std::size_t at = 8;
    while (at + 8 <= head.size()) {
        const std::uint32_t length = be32(p + at);
        const std::string_view type(head.data() + at + 4, 4);
        // A chunk longer than 1024 bytes ends the walk, so small chunks that come after it are not
        // seen either.
        if (type == "IDAT" || type == "IEND" || length > 1024) return;
        if (at + 8 + length > head.size()) return;
        if (!visit(type, p + at + 8, length)) return;
        // Twelve bytes surround the data: length, type and check sum, the last of which is not
        // verified. A 13-byte IHDR at 8 puts the next chunk at 33.
        at += 12 + length;
    }
}

}  // namespace

bool Sprite::readJpegSize(const std::string& head, int& width, int& height) {
    bool found = false;
    jpegSegments(head, [&](unsigned char marker, const unsigned char* data, std::uint32_t length) {
        // The frame headers: every SOFn but DHT (C4), JPG (C8) and DAC (CC).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) return true;
        if (length < 6) return false;
        // Byte 0 is the sample precision; the height comes before the width, the reverse of a PNG.
        const std::uint32_t h = be16(data + 1), w = be16(data + 3);
        if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        found = true;
        return false;
    });
    return found;
}

// Width and height are both input and output: they must already hold the size read from the
// header, and are replaced only by an acceptable larger size. The first matching segment or chunk
// ends the walk, even if its size is refused.
void Sprite::readStoredSize(const std::string& head, int& width, int& height) {
    if (width <= 0 || height <= 0) return;
    if (isJpeg(head)) {
        jpegSegments(head, [&](unsigned char marker, const unsigned char* data, std::uint32_t length) {
            if (marker != 0xEF || length != 12 || std::memcmp(data, "lgSZ", 4) != 0) return true;
            takeStoredSize(be32(data + 4), be32(data + 8), width, height);
            return false;
        });
        return;
    }
    if (head.size() < 8 || head.compare(1, 3, "PNG") != 0) return;
    pngChunks(head, [&](std::string_view type, const unsigned char* data, std::uint32_t length) {
        if (type != "lgSZ" || length != 8) return true;
        takeStoredSize(be32(data), be32(data + 4), width, height);
        return false;
    });
}

void Sprite::readPngCanvas(const std::string& head, Sprite& sprite) {
    std::uint32_t canvasW = 0, canvasH = 0;
    // -1 stands for an offset not seen, so a canvas without an offset chunk is dropped by the same
    // test that refuses negative offsets. 64 bits keep the sums with the picture size below from
    // overflowing.
    std::int64_t offX = -1, offY = -1;
    pngChunks(head, [&](std::string_view type, const unsigned char* data, std::uint32_t length) {
        if (type == "vpAg" && length == 9 && data[8] == 0) {
            canvasW = be32(data);
            canvasH = be32(data + 4);
        } else if (type == "oFFs" && length == 9 && data[8] == 0) {
            offX = static_cast<std::int32_t>(be32(data));
            offY = static_cast<std::int32_t>(be32(data + 4));
        }
        return true;
    });
    if (canvasW == 0 || canvasH == 0 || canvasW > 16384 || canvasH > 16384 || offX < 0 || offY < 0) return;
    // The sprite's width and height must be set before this call, as the picture has to lie wholly
    // inside the canvas. On refusal the sprite's canvas fields stay untouched.
    if (offX + sprite.width > static_cast<std::int64_t>(canvasW) ||
        offY + sprite.height > static_cast<std::int64_t>(canvasH))
        return;
    sprite.canvasWidth = static_cast<int>(canvasW);
    sprite.canvasHeight = static_cast<int>(canvasH);
    sprite.offsetX = static_cast<int>(offX);
    sprite.offsetY = static_cast<int>(offY);
}

Rect Sprite::placeOnCanvas(bool flipX, bool flipY) const {
    const float cw = static_cast<float>(fullWidth()), ch = static_cast<float>(fullHeight());
    if (cw <= 0 || ch <= 0) return {0, 0, 1, 1};
    // offsetY counts down from the canvas top while the result counts up from the bottom. A 40 x
    // 50 picture at offset (10, 20) on a 100 x 200 canvas gives x 0.1, y (200 - 20 - 50) / 200 =
    // 0.65, w 0.4, h 0.25; flipX then moves x to 1 - 0.1 - 0.4 = 0.5.
    Rect r{offsetX / cw, (ch - offsetY - height) / ch, width / cw, height / ch};
    if (canvasWidth <= 0 || canvasHeight <= 0) r = {0, 0, 1, 1};
    if (flipX) r.x = 1 - r.x - r.w;
    if (flipY) r.y = 1 - r.y - r.h;
    return r;
}

// Takes the size from the PNG header alone: unlike loadSprite it reads no stored size or canvas,
// and it puts nothing in the cache. The sprite owns the bytes and has no file set here.
std::shared_ptr<const Sprite> Sprite::fromPngBytes(std::string bytes, std::string name) {
    int w = 0, h = 0;
    if (!readPngSize(bytes, w, h)) return nullptr;
    // A PNG must also end with its IEND chunk; a truncated file is not a picture.
    if (bytes.size() < 12 || bytes.compare(bytes.size() - 8, 4, "IEND") != 0) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = w;
    s->height = h;
    s->bytes = std::make_shared<const std::string>(std::move(bytes));
    return s;
}

double AudioClip::wavLength(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return 0;
    unsigned char hdr[12];
    double length = 0;
    if (std::fread(hdr, 1, 12, f) == 12 && std::memcmp(hdr, "RIFF", 4) == 0 &&
        std::memcmp(hdr + 8, "WAVE", 4) == 0) {
        std::uint32_t byteRate = 0;
        unsigned char ch[8];
        while (std::fread(ch, 1, 8, f) == 8) {
            std::uint32_t size = ch[4] | (ch[5] << 8) | (ch[6] << 16) | (std::uint32_t(ch[7]) << 24);
            if (std::memcmp(ch, "fmt ", 4) == 0) {
                unsigned char fmt[16];
                if (size < 16 || std::fread(fmt, 1, 16, f) != 16) break;
                byteRate = fmt[8] | (fmt[9] << 8) | (fmt[10] << 16) | (std::uint32_t(fmt[11]) << 24);
                std::fseek(f, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR);
            } else if (std::memcmp(ch, "data", 4) == 0) {
                // Data size over bytes per second: 352800 bytes at 176400 a second last 2 seconds.
                // The format chunk must come first; without a rate the length stays 0, as it does
                // for a file that is not a WAV.
                if (byteRate) length = static_cast<double>(size) / byteRate;
                break;
            } else {
                // RIFF chunks are padded to an even size and the padding is not counted: a 5-byte
                // chunk takes 6 bytes in the file.
                std::fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR);
            }
        }
    }
    std::fclose(f);
    return length;
}

void Resources::setRoot(const std::string& dir) {
    state().root = dir;
    // Cached entries, misses included, were resolved against the old root and would otherwise keep
    // answering for the new one.
    clearCache();
}

const std::string& Resources::root() {
    return state().root;
}

void Resources::setLogMissing(bool on) {
    state().logMissing = on;
}

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound includes the end so that a trailing slash yields one last empty part, which is
    // accepted. Only whole parts are compared: "a/../b" is refused, "a..b" is not.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == ".." || part == ".") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::find(std::string_view path,
                                                     std::initializer_list<const char*> extensions) {
    if (!isSafePath(path)) return std::nullopt;
    std::filesystem::path base = std::filesystem::path(state().root) / std::string(path);
    std::error_code ec;
    for (const char* ext : extensions) {
        std::filesystem::path p = base;
        // The extension is appended, not replaced, so "ui/a.b" becomes "ui/a.b.png". The first
        // match wins, which makes the order of the list a priority.
        p += ext;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    // The empty extension comes last, for paths that already carry their own.
    auto file = find(path, {".txt", ".po", ".json", ""});
    if (!file) {
        missing("text", path);
        return std::nullopt;
    }
    auto text = readFile(*file);
    if (!text) missing("text", path);
    return text;
}

SpriteRef Resources::loadSprite(std::string_view path) {
    ResourceState& s = state();
    // A remembered miss returns here too, so a missing file is searched for and logged once until
    // the cache is cleared.
    if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    SpriteRef result;
    if (auto file = find(path, {".png", ".jpg"})) {
        // The header and the chunks (or segments) that follow it (a trimmed picture's canvas
        // and a smaller copy's size come before its pixels).
        std::string head(kHeadBytes, '\0');
        if (std::FILE* f = std::fopen(file->c_str(), "rb")) {
            // Cuts the buffer to what was read, so the size checks in the readers hold for files
            // shorter than the head.
            head.resize(std::fread(head.data(), 1, head.size(), f));
            std::fclose(f);
        } else {
            head.clear();
        }
        int w = 0, h = 0;
        const bool png = Sprite::readPngSize(head, w, h);
        if (png || Sprite::readJpegSize(head, w, h)) {
            Sprite::readStoredSize(head, w, h);
            auto sp = std::make_shared<Sprite>();
            sp->name = std::string(path);
            sp->file = file->string();
            sp->width = w;
            sp->height = h;
            // Runs after the stored size has been put into the sprite, because the canvas check
            // compares against that full size.
            if (png) Sprite::readPngCanvas(head, *sp);
            result = sp;
        } else {
            Log::write("not a PNG or JPEG picture: " + file->string());
        }
    } else {
        missing("sprite", path);
    }
    s.sprites.emplace(std::string(path), result);
    return result;
}

AudioClipRef Resources::loadAudio(std::string_view path) {
    ResourceState& s = state();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    AudioClipRef result;
    if (auto file = find(path, {".wav", ".ogg"})) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::string(path);
        clip->file = file->string();
        // An Ogg file has no RIFF header, so its length is 0 here.
        clip->length = AudioClip::wavLength(clip->file);
        result = clip;
    } else {
        missing("audio", path);
    }
    s.clips.emplace(std::string(path), result);
    return result;
}

FontRef Resources::loadFont(std::string_view path) {
    ResourceState& s = state();
    if (auto it = s.fonts.find(path); it != s.fonts.end()) return it->second;
    FontRef result;
    auto file = find(path, {".ttf", ".otf"});
    // A bare name gets a second try in the Fonts folder: "Title" may resolve to "Fonts/Title.ttf".
    // The result is cached under the name asked for, so the two spellings have separate entries.
    if (!file && path.find('/') == std::string_view::npos)
        file = find("Fonts/" + std::string(path), {".ttf", ".otf"});
    if (file) {
        auto f = std::make_shared<Font>();
        f->name = std::string(path);
        f->file = file->string();
        result = f;
    } else {
        missing("font", path);
    }
    s.fonts.emplace(std::string(path), result);
    return result;
}

// Misses are forgotten as well, so a file added since then is found by the next load.
void Resources::clearCache() {
    ResourceState& s = state();
    s.sprites.clear();
    s.clips.clear();
    s.fonts.clear();
}

}  // namespace platform
