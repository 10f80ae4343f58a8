#pragma once
// Fetches local files by "file:///" address. The result arrives in a later frame, as a
// download would: a routine waits for it with `co_await WaitForFetch{request}`.
//
//   auto request = FileFetcher::fetch("file:///" + System::persistentDataPath() + "/en/CHAPTER1.txt");
//   co_await WaitForFetch{request};
//   if (request->error.empty()) use(request->text);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/routine.h"
#include "platform/sprite.h"

namespace platform {

struct FetchRequest {
    std::string url;
    std::string text;   // the file's bytes
    std::string error;  // empty on success
    std::uint64_t readyFrame = 0;

    bool isDone() const;
    // A sprite from the fetched picture (whole picture, pivot at the centre, 100 pixels per
    // unit); nullptr when the fetch failed or the bytes are not a PNG.
    SpriteRef texture() const;
};

class FileFetcher {
  public:
    // Only "file://" addresses are fetched; anything else fails. Files over 64 MB fail.
    static std::shared_ptr<FetchRequest> fetch(const std::string& url);
};

// The constructors of the awaiters that hold a resource are written out on purpose: g++ 12
// destroys an aggregate awaiter made inside a co_await expression twice, which frees the
// request twice (`co_await WaitForFetch{request}` is safe with the constructor).
struct WaitForFetch {
    explicit WaitForFetch(std::shared_ptr<FetchRequest> r) : request(std::move(r)) {}
    std::shared_ptr<FetchRequest> request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        WaitState w;
        w.kind = WaitKind::Condition;
        auto r = request;
        w.condition = [r] { return !r || r->isDone(); };
        detail::enterWait(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
