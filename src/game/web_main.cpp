// storygame in a web page: the program of the Emscripten build (web/CMakeLists.txt). The
// page (web/index.html) provides the canvas and the host object; web/pre.js mounts the
// browser's storage at /data before this runs; the resources are packed at /resources.

#if defined(__EMSCRIPTEN__)

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "frontend/frontend_options.h"
#include "frontend/web_frontend.h"
#include "game/main_scene_parts.h"
#include "host/host_methods.h"
#include "host/native_ad_control.h"
#include "model/wallet.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/operation_table.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "platform/web_host_transport.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"

namespace game {
namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kResources = "/resources";

// The first control on screen whose click calls an operation (with an int argument when
// given), as a player looking for the button would find it.
platform::SceneObject* control(platform::Scene& scene, const std::string& operation,
                               std::optional<int> argument) {
    platform::SceneObject* found = nullptr;
    scene.visit([&](platform::SceneObject& o) {
        if (found || !o.activeInScene()) return false;
        if (auto* b = o.get<platform::Button>(); b && b->interactable && b->enabled()) {
            for (const platform::Action& a : b->onClick.actions) {
                if (a.operation != operation) continue;
                if (argument && a.argument != platform::Arg(*argument)) continue;
                found = &o;
                return false;
            }
        }
        return true;
    });
    return found;
}

// What the game adds to the page's probe: "passage", "wallet", "nativeAd",
// "control:OPERATION[:N]".
std::string probe(platform::Application& app, const std::string& query) {
    nlohmann::json out = nlohmann::json::object();
    if (query == "passage") {
        story::PassagScript* p = story::ChapterScript::currentPassage.get();
        out["exists"] = p != nullptr;
        if (!p) return out.dump();
        out["name"] = p->object().name();
        out["speaker"] = p->charName;
        out["text"] = p->text;
        out["sceneChange"] = p->isChangeScene;
        out["revealing"] = p->isAnimatingText();
        out["choice"] = p->optionsHolder && p->optionsHolder->activeInScene();
        if (platform::TextLabel* shown = p->contentDisplay.get()) {
            out["shown"] = shown->text;
            out["label"] = shown->object().path();
        }
    } else if (query == "wallet") {
        out["balance"] = model::Wallet::balance();
    } else if (query == "nativeAd") {
        out["headline"] = host::NativeADControl::headlineContent;
        out["callToAction"] = host::NativeADControl::callToActionContent;
        out["picture"] = host::NativeADControl::nativeAdTexture != nullptr;
    } else if (query.rfind("control:", 0) == 0) {
        std::string op = query.substr(8);
        std::optional<int> argument;
        if (std::size_t colon = op.find(':'); colon != std::string::npos) {
            int n = 0;
            if (!platform::text::parseInt(op.substr(colon + 1), n)) return R"({"error":"not a number"})";
            argument = n;
            op = op.substr(0, colon);
        }
        platform::SceneObject* c = control(app.scene(), op, argument);
        out["exists"] = c != nullptr;
        if (c) out["path"] = c->path();
    } else {
        return "";
    }
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace
}  // namespace game

int main() {
    platform::Application::Options options;
    options.dataDir = game::kDataDir;
    options.resourceRoot = game::kResources;
    // The log goes to the browser's console; a file in the browser's storage would only
    // grow with every session.
    options.logToFile = false;
    auto app = std::make_unique<platform::Application>(options);
    app->setHost(std::make_unique<platform::WebHostTransport>(host::HostMethods::protocol()));
    app->registerScene("loadingScene", game::buildLoadingScene);
    app->registerScene("mainScene", game::buildMainScene);
    app->loadScene("loadingScene");
    platform::Application& running = *app;
    frontend::FrontendOptions window;
    frontend::WebFrontend::start(
        std::move(app), window, [&running](const std::string& query) { return game::probe(running, query); });
    return 0;
}

#endif
