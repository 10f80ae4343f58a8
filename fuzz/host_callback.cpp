// Host callbacks carry a receiver, a method and one string from the host app: any of them,
// with any string, goes through the frame loop's message step into the real main scene and
// must be delivered or refused with a log line, never crash.
//
// Input: records of [receiver byte][method byte][length byte][argument bytes...].

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "game/main_scene_parts.h"
#include "host/ad_manager.h"
#include "host/native_ad_control.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "platform/log.h"

using game::buildMainScene;
using host::AdManager;
using host::NativeADControl;

namespace {

const char* const kReceivers[] = {"AdManager", "NativeADControl", "", "NoSuchObject"};
const char* const kMethods[] = {"IzAS_statusRewardVideo",
                                "IzAS_OdgledaoVideo",
                                "GetNativeAdContent",
                                "SetNativeAdsPath",
                                "RefreshAd",
                                "DeleteNativeAdContentFromMemory",
                                "noSuchMethod"};

struct Harness {
    Harness() {
        platform::Log::setStderrEnabled(false);
        platform::Application::Options o;
        dataDir = std::filesystem::temp_directory_path() / ("fuzz-host-callback-" + std::to_string(getpid()));
        o.dataDir = dataDir.string();
        o.inMemorySettings = true;
        o.logToFile = false;
        o.seed = 1;
        app = std::make_unique<platform::Application>(o);
        auto transport = std::make_unique<platform::RecordingHostTransport>();
        host = transport.get();
        app->setHost(std::move(transport));
        app->registerScene("mainScene", buildMainScene);
        app->loadScene("mainScene");
        app->runFrames(5);
        if (NativeADControl* ads = NativeADControl::Instance.get()) folder = ads->nativeAdsPath;
    }
    ~Harness() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Application> app;
    platform::RecordingHostTransport* host = nullptr;
    std::string folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    // Each input starts from the same host state.
    if (NativeADControl* ads = NativeADControl::Instance.get()) ads->nativeAdsPath = h.folder;
    AdManager::isVideoAvailable = false;
    AdManager::didFinishWatchingVideo = false;
    h.host->calls.clear();
    h.host->answers.clear();
    if (size > 0 && (data[0] & 0x80)) h.host->setAnswer("IsNativeAdLoaded", true);

    std::size_t i = 0;
    while (i + 3 <= size) {
        const char* receiver = kReceivers[data[i] % std::size(kReceivers)];
        const char* method = kMethods[data[i + 1] % std::size(kMethods)];
        std::size_t length = std::min<std::size_t>(data[i + 2], size - i - 3);
        std::string argument(reinterpret_cast<const char*>(data) + i + 3, length);
        i += 3 + length;
        h.host->post({receiver, method, std::move(argument)});
        h.app->runFrames(2);  // delivered, then what it started (an image fetch) ends
    }
    return 0;
}
