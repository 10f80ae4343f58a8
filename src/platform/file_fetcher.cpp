/*
 * Reads a local file at once inside fetch, yet lets the request count as done only from the next
 * frame; refusals and read failures travel in its error text.
 */
#include "platform/file_fetcher.h"

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace platform {

bool FetchRequest::isDone() const {
    return Time::frameCount() >= readyFrame;
}

SpriteRef FetchRequest::texture() const {
    if (!error.empty()) return nullptr;
    return Sprite::fromPngBytes(text, url);
}

std::shared_ptr<FetchRequest> FileFetcher::fetch(const std::string& url) {
    auto r = std::make_shared<FetchRequest>();
    r->url = url;
    // Set before the checks, so a refused request also waits: fetched in frame 10, done from frame
    // 11.
    r->readyFrame = Time::frameCount() + 1;
    const std::string scheme = "file://";
    if (url.rfind(scheme, 0) != 0) {
        r->error = "unsupported address";
        return r;
    }
    std::string path = url.substr(scheme.size());
    if (path.empty() || path.find('\0') != std::string::npos) {
        r->error = "empty path";
        return r;
    }
    auto data = readFile(path, 64u << 20);
    if (!data) {
        r->error = "cannot read " + path;
        return r;
    }
    r->text = std::move(*data);
    return r;
}

}  // namespace platform
