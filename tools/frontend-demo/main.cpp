// frontend_demo: a scene that exercises the window frontend (sprites, fills, buttons,
// labels in Latin, Cyrillic and Arabic). Buttons at the bottom switch the language; the
// bars and the ring fill and empty over time.
//
//   frontend_demo [--lang en|ru|tr|pl|sr|ar] [frontend options]

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/frame_pixels.h"
#include "frontend/window_frontend.h"
#include "platform/application.h"
#include "platform/arabic_shaper.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sprite_renderer.h"
#include "platform/system.h"
#include "platform/text_label.h"
#include "platform/time.h"

using namespace platform;
using frontend::FramePixels;

namespace {

// Each row of kTexts is one language. SetLanguage finds a row by its code, but buildScene pairs
// rows with button captions by position, so a new or moved row needs the same change in its names
// array.
struct Texts {
    const char* code;
    const char* title;
    const char* speaker;
    const char* passage;
    const char* offer;
    const char* extra;
};

// Arabic is written here in logical order and shaped for display when shown.
const Texts kTexts[] = {
    {"en", "Summer at Willow Lake", "Duza",
     "The lake was still that morning. Duza walked down to the old willow and found a letter tucked between "
     "its "
     "roots, sealed with blue wax.",
     "Watch a short video\nto get free gems", "Chapter 2 opens in 03:59:12"},
    {"ru", "Лето на Ивовом озере", "Дуза",
     "В то утро озеро было спокойным. Дуза спустилась к старой иве и нашла между её корнями письмо, "
     "запечатанное "
     "синим сургучом.",
     "Посмотрите короткое видео\nи получите самоцветы", "Глава 2 откроется через 03:59:12"},
    {"tr", "Söğütlü Gölde Yaz", "Duza",
     "Göl o sabah durgundu. Duza yaşlı söğüde doğru yürüdü ve köklerinin arasına sıkıştırılmış, mavi mühürlü "
     "bir "
     "mektup buldu. İçinde ğ, ş, ı, İ, ç, ö ve ü vardı.",
     "Kısa bir video izle,\nücretsiz mücevher kazan", "2. bölüm 03:59:12 sonra açılıyor"},
    {"pl", "Lato nad Wierzbowym Jeziorem", "Duza",
     "Tego ranka jezioro było spokojne. Duza zeszła do starej wierzby i znalazła list wciśnięty między "
     "korzenie, "
     "zapieczętowany niebieskim woskiem. Źdźbło, żółć, gęś.",
     "Obejrzyj krótki film\ni zdobądź klejnoty", "Rozdział 2 za 03:59:12"},
    {"sr", "Leto na Vrbovom jezeru", "Duza",
     "Tog jutra jezero je bilo mirno. Duza je sišla do stare vrbe i pronašla pismo zataknuto među korenje, "
     "zapečaćeno plavim voskom. Đak, čaša, ćup, žaba, šuma.",
     "Pogledaj kratak video\ni osvoji dragulje", "Poglavlje 2 za 03:59:12"},
    {"ar", "صيف في بحيرة الصفصاف", "دوزا",
     "كانت البحيرة هادئة في ذلك الصباح. نزلت دوزا إلى شجرة الصفصاف القديمة ووجدت رسالة مخبأة بين جذورها، "
     "مختومة بشمع أزرق، فقرأتها مرتين قبل أن تعود إلى البيت.",
     "شاهد فيديو قصيرًا واحصل على جواهر مجانية", "مَرْحَبًا بِكِ فِي الْبُحَيْرَةِ يَا دُوزَا"},
};

// Pictures made by code, so the demo needs no art: a sky-and-lake background, a figure,
// a ring and a rounded panel.
SpriteRef picture(const std::string& dir, const std::string& name, int w, int h,
                  uint32_t (*shade)(int x, int y, int w, int h)) {
    // Runs shade once per pixel and goes through a PNG because the sprite refers to its picture by
    // file path. When the file cannot be saved the result is null, and callers assign that to
    // their sprite as it is.
    FramePixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.set(x, y, shade(x, y, w, h));
    std::string file = dir + "/" + name + ".png";
    if (!p.savePng(file)) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->file = file;
    s->width = w;
    s->height = h;
    return s;
}

// Rows above 55% of the height are sky, the rest lake: at h = 1920 the lake starts at y = 1056.
// The cast matters, since y / h in integers would be 0 for every row. In the lake the sine is
// scaled to 0..1, which keeps green within 110..140 and blue within 150..190.
uint32_t sky(int x, int y, int, int h) {
    float t = static_cast<float>(y) / h;
    if (t < 0.55f) return FramePixels::argb(120 + int(80 * t), 170 + int(60 * t), 230, 255);
    float ripple = 0.5f + 0.5f * std::sin(x * 0.05f + y * 0.3f);
    return FramePixels::argb(40, 110 + int(30 * ripple), 150 + int(40 * ripple), 255);
}

// Sizes are fractions of the picture. At 400 x 900 the head is a circle of radius 88 centred at
// (200, 144), and the body starts below y = 270, widening from 100 to 180 pixels either side of
// the centre.
uint32_t figure(int x, int y, int w, int h) {
    float cx = w / 2.f;
    float headR = w * 0.22f, headY = h * 0.16f;
    float dx = x - cx, dy = y - headY;
    if (dx * dx + dy * dy < headR * headR) return FramePixels::argb(240, 200, 170, 255);
    float bodyTop = h * 0.3f;
    if (y > bodyTop) {
        float half = w * (0.25f + 0.2f * (y - bodyTop) / (h - bodyTop));
        if (std::fabs(dx) < half) return FramePixels::argb(200, 70, 110, 255);
    }
    // Fully transparent, so the background shows around the figure and through the gap between
    // head and body.
    return 0;
}

// Keeps the pixels whose distance from the centre lies between 30% and 50% of the width, 60 to 100
// pixels for a 200-pixel picture; the others are transparent. The radial fill in onUpdate then
// sweeps over this band.
uint32_t ring(int x, int y, int w, int h) {
    float dx = x - w / 2.f, dy = y - h / 2.f, r = std::sqrt(dx * dx + dy * dy);
    return r < w / 2.f && r > w * 0.3f ? FramePixels::argb(255, 210, 60, 255) : 0;
}

// Drives the scene from the Stage object through plain pointers to labels and images that belong
// to the UI tree. Nothing here checks them for null: buildScene must set the five labels before it
// calls SetLanguage, and both images before the first onUpdate.
class DemoScript : public ComponentOf<DemoScript> {
  public:
    TextLabel* title = nullptr;
    TextLabel* speaker = nullptr;
    TextLabel* passage = nullptr;
    TextLabel* offer = nullptr;
    TextLabel* extra = nullptr;
    Image* bar = nullptr;
    Image* ringImage = nullptr;

    // Called directly by buildScene for the starting language and by name from the language
    // buttons. A code without a row in kTexts runs off the end of the loop and leaves the labels
    // as they were.
    void SetLanguage(std::string code) {
        for (const Texts& t : kTexts) {
            if (code != t.code) continue;
            bool ar = code == "ar";
            // Only Arabic goes through the shaper; other languages are copied unchanged. The
            // spacings below are set on both branches, so leaving Arabic restores them to 1.
            auto text = [&](const char* s) {
                return ar ? ArabicShaper::Shape(s, ShapeOptions{.rightToLeft = true}) : std::string(s);
            };
            title->text = text(t.title);
            speaker->text = text(t.speaker);
            passage->text = text(t.passage);
            offer->text = text(t.offer);
            extra->text = text(t.extra);
            // The line spacings the game gives Arabic labels.
            passage->lineSpacing = ar ? 0.65f : 1.f;
            offer->lineSpacing = ar ? -1.f : 1.f;
            Log::write("language " + code);
            return;
        }
    }
    // Both amounts stay within 0..1. The bar swings smoothly, one cycle per 2π of time, while the
    // ring climbs steadily and drops back to empty every 4 units: at t = 6 it stands at 6 / 4 mod
    // 1 = 0.5.
    void onUpdate() override {
        float t = static_cast<float>(Time::time());
        bar->fillAmount = 0.5f + 0.5f * std::sin(t);
        ringImage->fillAmount = std::fmod(t / 4, 1.f);
    }
    // Makes SetLanguage callable by its name. The string here has to match the one given to
    // onClick.add in buildScene. The table is static, so it is built once and the returned pointer
    // stays valid.
    const OperationTable* operations() const override {
        static const OperationTable table =
            OperationTable::Builder<DemoScript>().add("SetLanguage", &DemoScript::SetLanguage).build();
        return &table;
    }
};

// The child belongs to parent; the reference is for adding components and further children.
SceneObject& uiChild(SceneObject& parent, const std::string& name, RectLayout layout) {
    SceneObject& o = parent.createChild(name);
    o.setRect(layout);
    return o;
}

// Leaves the text empty; SetLanguage or the caller fills it in.
TextLabel& label(SceneObject& o, float size, Color color, HAlign align = HAlign::Left) {
    TextLabel& t = o.add<TextLabel>();
    t.fontSize = size;
    t.color = color;
    t.align = align;
    return t;
}

// Builds three roots: camera, stage and UI. References taken from a root stay good after it is
// moved into roots, because the move hands over the pointer and the object itself stays where it
// is on the heap. The later use of demo depends on that.
void buildScene(std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& artDir,
                const std::string& lang) {
    auto camera = std::make_unique<SceneObject>("Main Camera");
    camera->setLocalPosition({0, 0, -10});
    camera->add<Camera>().background = Color::rgba(30, 30, 40);
    roots.push_back(std::move(camera));

    auto stage = std::make_unique<SceneObject>("Stage");
    stage->add<SpriteRenderer>().sprite = picture(artDir, "background", 1080, 1920, sky);
    SpriteRef fig = picture(artDir, "figure", 400, 900, figure);
    // One figure sprite serves both sides. The right one, at x = 2.6, is mirrored, and
    // sortingOrder 1 puts both in front of the background.
    for (float x : {-2.6f, 2.6f}) {
        SceneObject& f = stage->createChild(x < 0 ? "Left" : "Right");
        f.setLocalPosition({x, -1.5f, 0});
        auto& r = f.add<SpriteRenderer>();
        r.sprite = fig;
        r.flipX = x > 0;
        r.sortingOrder = 1;
    }
    auto& demo = stage->add<DemoScript>();
    roots.push_back(std::move(stage));

    auto ui = std::make_unique<SceneObject>("UI");
    ui->rect();
    ui->add<Canvas>();
    SceneObject& top = uiChild(*ui, "Top", RectLayout::box({0.5f, 1}, {0, -20}, {1040, 300}, {0.5f, 1}));
    top.add<Image>().color = {0, 0, 0, 0.45f};
    SceneObject& title = uiChild(top, "Title", RectLayout::stretch(30, 150, 30, 20));
    auto& tl = label(title, 70, {1, 1, 1, 1}, HAlign::Center);
    // Titles differ in length between languages, so the size is fitted between 30 and 90 instead
    // of staying at the 70 passed above.
    tl.autoSize = true;
    tl.minSize = 30;
    tl.maxSize = 90;
    tl.valign = VAlign::Middle;
    tl.outline = {0.1f, 0.2f, 0.4f, 1};
    demo.title = &tl;
    SceneObject& extra = uiChild(top, "Extra", RectLayout::stretch(30, 20, 30, 160));
    demo.extra = &label(extra, 46, {1, 0.95f, 0.7f, 1}, HAlign::Center);
    demo.extra->valign = VAlign::Middle;

    // Offsets are measured from the top edge: the panel above ends at 20 + 300 = 320, the bar
    // covers 350 to 410, and the offer box further down starts at 440. Changing one height means
    // moving what lies below it.
    SceneObject& barBack = uiChild(*ui, "Bar", RectLayout::box({0, 1}, {40, -350}, {620, 60}, {0, 1}));
    barBack.add<Image>().color = {0.1f, 0.1f, 0.1f, 0.7f};
    SceneObject& barFill = uiChild(barBack, "Fill", RectLayout::stretch(6, 6, 6, 6));
    auto& bar = barFill.add<Image>();
    bar.color = Color::rgba(90, 200, 120);
    // The fill method decides how fillAmount, updated each frame, cuts the image: along its width
    // here, around its centre for the ring.
    bar.fillMethod = FillMethod::Horizontal;
    demo.bar = &bar;
    SceneObject& ringObj = uiChild(*ui, "Ring", RectLayout::box({1, 1}, {-40, -330}, {200, 200}, {1, 1}));
    auto& ringImage = ringObj.add<Image>();
    ringImage.sprite = picture(artDir, "ring", 200, 200, ring);
    ringImage.fillMethod = FillMethod::Radial;
    demo.ringImage = &ringImage;

    SceneObject& offer = uiChild(*ui, "Offer", RectLayout::box({0, 1}, {40, -440}, {620, 180}, {0, 1}));
    offer.add<Image>().color = {1, 1, 1, 0.85f};
    SceneObject& offerText = uiChild(offer, "Text", RectLayout::stretch(20, 10, 20, 10));
    demo.offer = &label(offerText, 48, {0.1f, 0.1f, 0.2f, 1}, HAlign::Center);
    demo.offer->valign = VAlign::Middle;

    SceneObject& box = uiChild(*ui, "Passage", RectLayout::box({0.5f, 0}, {0, 170}, {1040, 560}, {0.5f, 0}));
    box.add<Image>().color = {1, 1, 1, 0.92f};
    SceneObject& speaker = uiChild(box, "Speaker", RectLayout::box({0, 1}, {30, -20}, {980, 70}, {0, 1}));
    demo.speaker = &label(speaker, 54, Color::rgba(150, 40, 90));
    demo.speaker->bold = true;
    // The top inset of 110 clears the speaker line, which takes 20 + 70 = 90 from the top of the
    // box.
    SceneObject& text = uiChild(box, "Text", RectLayout::stretch(30, 30, 30, 110));
    demo.passage = &label(text, 50, {0.1f, 0.1f, 0.1f, 1});

    const char* names[] = {"EN", "RU", "TR", "PL", "SR", "AR"};
    // Buttons are 150 wide at a step of 170, leaving gaps of 20; the last starts at 40 + 5 * 170 =
    // 890 and ends at 1040. The count of 6 has to agree with both names and kTexts.
    for (int i = 0; i < 6; ++i) {
        SceneObject& b =
            uiChild(*ui, names[i], RectLayout::box({0, 0}, {40 + i * 170.f, 30}, {150, 110}, {0, 0}));
        b.add<Image>().color = Color::rgba(60, 90, 160);
        // The language code is stored with the click as its argument, so one operation serves all
        // six buttons.
        b.add<Button>().onClick.add(demo, "SetLanguage", std::string(kTexts[i].code));
        SceneObject& l = uiChild(b, "Label", RectLayout::stretch());
        auto& t = label(l, 48, {1, 1, 1, 1}, HAlign::Center);
        t.text = names[i];
        t.valign = VAlign::Middle;
    }
    roots.push_back(std::move(ui));
    // Has to come last, as it writes through all five label pointers set above.
    demo.SetLanguage(lang);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    frontend::FrontendOptions options;
    std::string error;
    // The loop below accepts only --lang and --resources, so the frontend's own options must be
    // out of args by the time it runs.
    if (!frontend::FrontendOptions::parse(args, options, error)) {
        std::cerr << "frontend_demo: " << error << "\n";
        return 2;
    }
    std::string lang = "en";
    std::string resources = STORY_DEFAULT_RESOURCES;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--lang" && i + 1 < args.size()) {
            lang = args[++i];
        } else if (args[i] == "--resources" && i + 1 < args.size()) {
            resources = args[++i];
        } else {
            std::cerr << "usage: frontend_demo [--lang en|ru|tr|pl|sr|ar] [--resources DIR]\n"
                      << frontend::FrontendOptions::usage();
            // Reached for any other word, and also for --lang or --resources without a value. Only
            // --help counts as success.
            return args[i] == "--help" ? 0 : 2;
        }
    }
    Application::Options ao;
    ao.dataDir = options.dataDir;
    ao.resourceRoot = resources;
    Application app(ao);
    std::string artDir = System::persistentDataPath() + "/demo-art";
    // The lambda holds artDir and lang by reference, so both must stay alive for as long as the
    // scene can be built; as locals of main they do.
    app.registerScene("Demo", [&](auto& roots) { buildScene(roots, artDir, lang); });
    app.loadScene("Demo");
    frontend::WindowFrontend window;
    if (!window.open(app, options)) return 1;
    // The exit status is that of the window loop, or of the script run when a script file was
    // given.
    return options.scriptFile.empty() ? window.run(app) : window.runScript(app, options.scriptFile);
}
