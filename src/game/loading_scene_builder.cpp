// The loading scene: the night lake, the title, a bar with the percentage, the continue
// button and a black cover for the hand-over to the main scene.
//
//   Main Camera
//   LoadingCanvas/Background, Title, LoadingBar (Fill, Caption), Percent, ContinueButton,
//                 BlackScreen
//   LoadScene (the component that counts and hands over)
//
// The count is frame-driven (329 frames); the bar's fill is animated over the same time
// as scene data, so bar and percentage agree at 60 frames per second.

#include "game/load_scene.h"
#include "game/main_scene_parts.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "ui/ui_kit.h"

namespace game {

using namespace platform;

namespace {

constexpr float kCountSeconds = 329.f / 60.f;

void playOnEnable(SceneObject& o, const std::string& state, AnimationClipRef c) {
    Animator& a = o.add<Animator>();
    a.addState(state, std::move(c));
    a.defaultState = state;
}

}  // namespace

void buildLoadingScene(std::vector<std::unique_ptr<SceneObject>>& roots) {
    auto cameraObject = std::make_unique<SceneObject>("Main Camera");
    Camera& camera = cameraObject->add<Camera>();
    camera.background = ui::palette::dusk;

    auto canvas = ui::canvasRoot("LoadingCanvas", 0);
    canvas->get<Canvas>()->bindToCamera(&camera);
    SceneObject& root = *canvas;

    ui::image(root, "Background", RectLayout::stretch(), ui::sprite("UI/loading_bg"), ui::palette::white,
              false);
    ui::image(root, "Title", RectLayout::box({0.5f, 1}, {0, -170}, {900, 420}, {0.5f, 1}),
              ui::sprite("UI/title"), ui::palette::white, false);

    // The bar (its object is hidden with the percentage when the count is through).
    SceneObject& bar = ui::image(root, "LoadingBar", RectLayout::box({0.5f, 0}, {0, 470}, {800, 60}),
                                 ui::sprite("UI/loading_bar_bg"), ui::palette::white, false);
    SceneObject& fill = ui::image(bar, "Fill", RectLayout::stretch(), ui::sprite("UI/loading_bar_fill"),
                                  ui::palette::coral, false);
    Image& fillImage = *fill.get<Image>();
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    playOnEnable(
        bar, "Filling",
        makeClip("Filling", kCountSeconds, false,
                 {numberTrack("Fill", AnimProperty::FillAmount, {{0.f, 0.f}, {kCountSeconds, 1.f}})}));
    ui::LabelStyle caption;
    caption.size = 48;
    caption.color = ui::palette::white;
    caption.outline = ui::palette::dusk;
    ui::label(bar, "Caption", RectLayout::box({0.5f, 1}, {0, 20}, {800, 70}, {0.5f, 0}), "Loading", caption,
              "LOADING");

    ui::LabelStyle percent;
    percent.size = 56;
    percent.bold = true;
    percent.color = ui::palette::white;
    percent.outline = ui::palette::dusk;
    SceneObject& percentLabel =
        ui::label(root, "Percent", RectLayout::box({0.5f, 0}, {0, 380}, {400, 80}), "1%", percent);

    auto loaderObject = std::make_unique<SceneObject>("LoadScene");
    LoadScene& loader = loaderObject->add<LoadScene>();

    ui::LabelStyle buttonText;
    buttonText.size = 52;
    buttonText.bold = true;
    buttonText.color = ui::palette::white;
    SceneObject& continueButton = ui::textButton(
        root, "ContinueButton", RectLayout::box({0.5f, 0}, {0, 470}, {600, 150}), ui::sprite("UI/button"),
        "Tap to continue", "TAP_TO_CONTINUE", &loader, "showAd", {}, buttonText);
    continueButton.setActive(false);
    playOnEnable(continueButton, "Pulse",
                 makeClip("Pulse", 1.2f, true,
                          {numberTrack("", AnimProperty::ScaleX, {{0.f, 1.f}, {0.6f, 1.06f}, {1.2f, 1.f}}),
                           numberTrack("", AnimProperty::ScaleY, {{0.f, 1.f}, {0.6f, 1.06f}, {1.2f, 1.f}})}));

    // Covers the screen (and takes every tap) until the main scene replaces this one.
    SceneObject& cover = ui::rect(root, "BlackScreen", RectLayout::stretch(), Color{0, 0, 0, 1}, true);
    cover.setActive(false);
    playOnEnable(
        cover, "FadeIn",
        makeClip("FadeIn", 0.4f, false, {numberTrack("", AnimProperty::Alpha, {{0.f, 0.f}, {0.4f, 1.f}})}));

    loader.ContinueBtn = &continueButton;
    loader.loadingBar = bar.get<Image>();
    loader.BlackScreen = &cover;
    loader.text = percentLabel.get<TextLabel>();

    roots.push_back(std::move(cameraObject));
    roots.push_back(std::move(canvas));
    roots.push_back(std::move(loaderObject));
}

}  // namespace game
