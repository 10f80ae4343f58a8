// What the browser answers for System in the web build (system.cpp has the desktop's).
//   openWithDesktop  a new tab of the browser, which cannot reach back into the game's page
//   browserOnline    whether the browser says it is online (navigator.onLine)
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include "platform/log.h"
#include "platform/system.h"

namespace platform {
namespace {

// EM_JS bodies are JavaScript: clang-format would split "===" into "== =".
// clang-format off
EM_JS(int, story_web_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    // With noopener the browser hands back no window; a blocked pop-up is not told apart.
    return 1;
});

EM_JS(int, story_web_online, (), {
    return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});
// clang-format on

}  // namespace

namespace detail {
bool browserOnline() {
    return story_web_online() != 0;
}
}  // namespace detail

bool System::openWithDesktop(const std::string& url) {
    // Checked here too, whoever calls it: only web addresses reach the browser.
    if (!isWebAddress(url)) {
        Log::write("not opening \"" + url.substr(0, 200) + "\": only http and https addresses are opened");
        return false;
    }
    return story_web_open_tab(url.c_str()) != 0;
}

}  // namespace platform

#endif
