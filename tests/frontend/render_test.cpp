// End to end: a small scene drawn headless in software, written as a PNG, read back and
// checked where a real fault would show (not against a golden picture): the sprite where
// the camera puts it, the fill boundary and the part of the picture it shows, glyphs
// inside each label's box and nowhere around it, Arabic flush right, the letterbox bars.

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/frame_pixels.h"
#include "frontend/window_frontend.h"
#include "platform/arabic_shaper.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using namespace platform;
using frontend::FramePixels;
using frontend::FrontendOptions;
using frontend::WindowFrontend;

namespace {

const Color kBackground = Color::rgba(40, 40, 60);

std::string tempFile(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "frontend-render";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A picture written by the test: top half one colour, bottom half another.
SpriteRef twoColourSprite(const std::string& name, std::uint32_t top, std::uint32_t bottom, int size = 200) {
    FramePixels p(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) p.set(x, y, y < size / 2 ? top : bottom);
    std::string file = tempFile(name + ".png");
    EXPECT_TRUE(p.savePng(file));
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->file = file;
    s->width = s->height = size;
    return s;
}

// A box on the canvas, in reference pixels with the origin at the top left (as the checks
// read the picture).
struct Box {
    int x, y, w, h;
};

SceneObject& addBox(SceneObject& canvas, const std::string& name, Box b) {
    SceneObject& o = canvas.createChild(name);
    o.setRect(RectLayout::box({0, 1}, {static_cast<float>(b.x), static_cast<float>(-b.y)},
                              {static_cast<float>(b.w), static_cast<float>(b.h)}, {0, 1}));
    return o;
}

TextLabel& addLabel(SceneObject& canvas, const std::string& name, Box b, std::string text) {
    auto& t = addBox(canvas, name, b).add<TextLabel>();
    t.text = std::move(text);
    t.color = {1, 1, 1, 1};
    t.fontSize = 48;
    return t;
}

bool bright(std::uint32_t p) {
    return FramePixels::red(p) > 160 && FramePixels::green(p) > 160 && FramePixels::blue(p) > 160;
}
bool near(std::uint32_t p, std::uint32_t want, int tolerance = 12) {
    return std::abs(FramePixels::red(p) - FramePixels::red(want)) <= tolerance &&
           std::abs(FramePixels::green(p) - FramePixels::green(want)) <= tolerance &&
           std::abs(FramePixels::blue(p) - FramePixels::blue(want)) <= tolerance;
}
const std::uint32_t kBg = FramePixels::argb(40, 40, 60);

struct Ink {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Ink inkIn(const FramePixels& p, Box b) {
    Ink ink;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            if (bright(p.at(x, y))) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}
// Rows of the box that hold ink, as runs: one run per line of text.
std::vector<std::pair<int, int>> inkRows(const FramePixels& p, Box b) {
    std::vector<std::pair<int, int>> runs;
    bool in = false;
    for (int y = b.y; y < b.y + b.h; ++y) {
        bool any = inkIn(p, {b.x, y, b.w, 1}).count > 0;
        if (any && !in) runs.push_back({y, y});
        if (any) runs.back().second = y;
        in = any;
    }
    return runs;
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = makeTestApp();
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->add<Camera>().background = kBackground;
        app->scene().addRoot(std::move(cam));
        auto canvasRoot = std::make_unique<SceneObject>("UI");
        canvasRoot->rect();
        canvasRoot->add<Canvas>();
        canvas = canvasRoot.get();
        app->scene().addRoot(std::move(canvasRoot));
    }
    FramePixels shot(WindowFrontend& fe, const std::string& name) {
        std::string file = tempFile(name);
        EXPECT_TRUE(fe.saveScreenshot(file));
        auto p = FramePixels::loadPng(file);
        EXPECT_TRUE(p.has_value());
        return p ? *p : FramePixels{};
    }
    std::unique_ptr<Application> app;
    SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(RenderTest, SmallSceneDrawsWhereTheModelSays) {
    const auto red = FramePixels::argb(220, 30, 30), blue = FramePixels::argb(30, 60, 220),
               yellow = FramePixels::argb(240, 220, 40), green = FramePixels::argb(40, 200, 90);
    // A world sprite 2 x 2 units at (-3, 5): 100 screen pixels per unit at the reference
    // size, so its box is x 140..340, y 360..560 from the top left.
    auto& stage = app->scene().createRoot("Stage");
    stage.setLocalPosition({-3, 5, 0});
    stage.add<SpriteRenderer>().sprite = twoColourSprite("red", red, red);

    // A plain rectangle filled half from the left, and a picture filled half from the
    // bottom: the bottom (yellow) half of the picture shows at the bottom of its box.
    auto& bar = addBox(*canvas, "Bar", {240, 610, 600, 100}).add<Image>();
    bar.color = Color::rgba(40, 200, 90);
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    auto& pic = addBox(*canvas, "Picture", {700, 340, 200, 200}).add<Image>();
    pic.sprite = twoColourSprite("blue-yellow", blue, yellow);
    pic.fillMethod = FillMethod::Vertical;
    pic.fillAmount = 0.5f;

    // Keep-aspect fits the square picture in the middle of a wide box; a clip rectangle
    // cuts a child that is larger than its parent.
    auto& fitted = addBox(*canvas, "Fitted", {40, 1650, 400, 200}).add<Image>();
    fitted.sprite = twoColourSprite("red", red, red);
    fitted.preserveAspect = true;
    SceneObject& window = addBox(*canvas, "Window", {600, 1650, 200, 200});
    window.add<ClipRect>();
    SceneObject& content = window.createChild("Content");
    content.setRect(RectLayout::stretch(-100, -100, -100, -100));
    content.add<Image>().color = Color::rgba(40, 200, 90);

    const Box latin{90, 800, 900, 200}, cyrillic{90, 1050, 900, 150}, arabic{90, 1300, 900, 300};
    addLabel(*canvas, "Latin", latin,
             "The quick brown fox jumps over the lazy dog while Duza reads Göl, Źdźbło and Đak.");
    auto& ru =
        addLabel(*canvas, "Cyrillic", cyrillic, "Съешь же ещё этих мягких французских булок, да выпей чаю.");
    ru.autoSize = true;
    ru.minSize = 10;
    ru.maxSize = 120;  // far too big for the box: the size has to come down
    auto& ar =
        addLabel(*canvas, "Arabic", arabic,
                 ArabicShaper::Shape("كانت البحيرة هادئة في ذلك الصباح ونزلت دوزا إلى الشجرة القديمة لترى",
                                     ShapeOptions{.rightToLeft = true}));
    ar.lineSpacing = 0.65f;

    FrontendOptions o;
    o.headless = true;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*app, o));
    app->runFrame();
    FramePixels p = shot(fe, "scene.png");
    ASSERT_EQ(p.width, 1080);
    ASSERT_EQ(p.height, 1920);

    EXPECT_TRUE(near(p.at(240, 460), red)) << "sprite centre";
    EXPECT_TRUE(near(p.at(145, 365), red) && near(p.at(335, 555), red)) << "sprite corners";
    EXPECT_TRUE(near(p.at(130, 460), kBg) && near(p.at(350, 460), kBg)) << "outside the sprite";

    EXPECT_TRUE(near(p.at(245, 660), green) && near(p.at(530, 660), green)) << "filled half";
    EXPECT_TRUE(near(p.at(550, 660), kBg) && near(p.at(830, 660), kBg)) << "empty half";
    EXPECT_TRUE(near(p.at(800, 450), yellow) && near(p.at(800, 530), yellow))
        << "the picture's bottom half, at the bottom, not the whole picture squeezed";
    EXPECT_TRUE(near(p.at(800, 380), kBg)) << "the top half is not filled";

    EXPECT_TRUE(near(p.at(240, 1750), red) && near(p.at(145, 1750), red)) << "the fitted picture";
    EXPECT_TRUE(near(p.at(120, 1750), kBg) && near(p.at(360, 1750), kBg)) << "beside the fitted picture";
    EXPECT_TRUE(near(p.at(605, 1655), green) && near(p.at(795, 1845), green)) << "inside the clip";
    EXPECT_TRUE(near(p.at(590, 1750), kBg) && near(p.at(700, 1640), kBg) && near(p.at(810, 1860), kBg))
        << "the clip cuts what lies outside";

    for (auto [name, box] : {std::pair{"Latin", latin}, {"Cyrillic", cyrillic}, {"Arabic", arabic}}) {
        Ink ink = inkIn(p, box);
        EXPECT_GT(ink.count, 2000) << name << ": no glyphs in the label";
        Box around{box.x - 60, box.y - 40, box.w + 120, box.h + 80};
        EXPECT_EQ(inkIn(p, around).count, ink.count) << name << ": glyphs outside the label";
    }
    EXPECT_GE(inkRows(p, latin).size(), 2u) << "the Latin text wraps";
    EXPECT_GE(inkRows(p, cyrillic).size(), 2u) << "automatic size fits the text by wrapping and shrinking";

    // Arabic: several lines, each flush right; the last (short) line leaves the left free.
    auto rows = inkRows(p, arabic);
    ASSERT_GE(rows.size(), 2u);
    for (auto [top, bottom] : rows) {
        Ink line = inkIn(p, {arabic.x, top, arabic.w, bottom - top + 1});
        EXPECT_GT(line.x1, arabic.x + arabic.w - 12) << "line at " << top << " is not flush right";
    }
    Ink last = inkIn(p, {arabic.x, rows.back().first, arabic.w, rows.back().second - rows.back().first + 1});
    Ink first =
        inkIn(p, {arabic.x, rows.front().first, arabic.w, rows.front().second - rows.front().first + 1});
    EXPECT_GT(last.x0, first.x0 + 100) << "the last line should be the short one";
}

TEST_F(RenderTest, BarsWhereTheWindowIsWiderThanThePicture) {
    addBox(*canvas, "Panel", {0, 0, 1080, 1920}).add<Image>().color = Color::rgba(200, 200, 200);
    FrontendOptions o;
    o.headless = true;
    o.width = 800;
    o.height = 960;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*app, o));
    EXPECT_EQ(app->screenSize(), (Vec2{540, 960})) << "the game's screen is the area inside the bars";
    app->runFrame();
    FramePixels w = fe.captureWindow();
    ASSERT_EQ(w.width, 800);
    for (int y : {0, 480, 959}) {
        EXPECT_EQ(w.at(0, y), FramePixels::argb(0, 0, 0)) << y;
        EXPECT_EQ(w.at(129, y), FramePixels::argb(0, 0, 0)) << y;
        EXPECT_EQ(w.at(670, y), FramePixels::argb(0, 0, 0)) << y;
        EXPECT_TRUE(near(w.at(130, y), FramePixels::argb(200, 200, 200))) << y;
        EXPECT_TRUE(near(w.at(669, y), FramePixels::argb(200, 200, 200))) << y;
    }
    // A shot is the game area alone, at the reference size.
    FramePixels s = fe.captureReference(0.5);
    EXPECT_EQ(s.width, 540);
    EXPECT_TRUE(near(s.at(0, 0), FramePixels::argb(200, 200, 200)));
    EXPECT_EQ(app->screenSize(), (Vec2{540, 960})) << "a shot leaves the screen size as it was";
}

TEST_F(RenderTest, PicturesAreKeptAtTheSizeTheWindowNeeds) {
    const auto top = FramePixels::argb(220, 30, 30), bottom = FramePixels::argb(30, 30, 220);
    SceneObject& box = addBox(*canvas, "Picture", {100, 100, 400, 400});
    box.add<Image>().sprite = twoColourSprite("big", top, bottom, 400);
    FrontendOptions o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*app, o));

    // Half the reference size: the 400-pixel picture is drawn 200 pixels wide and kept so.
    FramePixels w = fe.captureWindow();
    EXPECT_EQ(fe.pictureBytes(), std::size_t(200 * 200 * 4));
    for (int y : {55, 140}) EXPECT_TRUE(near(w.at(150, y), top)) << y;
    for (int y : {160, 245}) EXPECT_TRUE(near(w.at(150, y), bottom)) << y;
    EXPECT_TRUE(near(w.at(150, 30), kBg)) << "nothing drawn above the box";

    // Drawn larger than that later: decoded again at its own size, and still right.
    box.setRect(RectLayout::box({0, 1}, {100, -100}, {1000, 1000}, {0, 1}));
    w = fe.captureWindow();
    EXPECT_EQ(fe.pictureBytes(), std::size_t(400 * 400 * 4));
    for (int y : {55, 290}) EXPECT_TRUE(near(w.at(300, y), top)) << y;
    for (int y : {310, 545}) EXPECT_TRUE(near(w.at(300, y), bottom)) << y;
}

TEST_F(RenderTest, StaticTextIsRenderedOnce) {
    auto& label = addLabel(*canvas, "Label", {100, 100, 800, 300}, "A line that stays the same");
    FrontendOptions o;
    o.headless = true;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*app, o));
    fe.captureWindow();
    int once = fe.textBlocksRendered();
    EXPECT_EQ(once, 1);
    fe.captureWindow();
    label.color.a = 0.5f;  // a fade does not need new glyphs
    fe.captureWindow();
    EXPECT_EQ(fe.textBlocksRendered(), once);
    label.text = "Another line";
    fe.captureWindow();
    label.color = {1, 0, 0, 1};
    fe.captureWindow();
    EXPECT_EQ(fe.textBlocksRendered(), once + 2) << "new text and a new colour";
}

TEST_F(RenderTest, BadPicturesAndFontsAreLoggedAndTheRestIsDrawn) {
    std::string junk = tempFile("junk.png");
    {
        std::FILE* f = std::fopen(junk.c_str(), "wb");
        std::fputs("\x89PNG\r\n\x1a\n but nothing after that", f);
        std::fclose(f);
    }
    auto broken = std::make_shared<Sprite>();
    broken->name = "Broken/Picture";
    broken->file = junk;
    broken->width = broken->height = 10;
    addBox(*canvas, "Broken", {0, 0, 500, 500}).add<Image>().sprite = broken;
    // Picture bytes fetched at run time (an ad's image) decode like files.
    auto bytes = readFile(
        twoColourSprite("fetched", FramePixels::argb(10, 200, 10), FramePixels::argb(10, 200, 10))->file);
    ASSERT_TRUE(bytes);
    addBox(*canvas, "Fetched", {600, 0, 200, 200}).add<Image>().sprite =
        Sprite::fromPngBytes(*bytes, "ad image");
    auto& label = addLabel(*canvas, "Label", {100, 600, 800, 300}, "Still readable");
    label.font = "NoSuchFont";
    // Nonsense values from a bad file.
    auto& odd = addBox(*canvas, "Odd", {100, 1000, 800, 100}).add<Image>();
    odd.fillMethod = FillMethod::Radial;
    odd.fillAmount = std::nanf("");
    auto& oddText =
        addLabel(*canvas, "OddText", {100, 1200, 800, 100}, std::string("bad \xff\xfe bytes\0 and", 17));
    oddText.lineSpacing = -1e30f;
    oddText.autoSize = true;
    oddText.minSize = 1e9f;

    LogCapture log;
    FrontendOptions o;
    o.headless = true;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*app, o));
    FramePixels p = fe.captureReference();
    EXPECT_TRUE(log.containsSubstring("could not decode picture Broken/Picture"));
    EXPECT_TRUE(log.contains("font NoSuchFont not found, using DejaVuSans"));
    EXPECT_TRUE(near(p.at(700, 100), FramePixels::argb(10, 200, 10))) << "the fetched picture";
    EXPECT_TRUE(near(p.at(250, 250), kBg)) << "a broken picture draws nothing";
    EXPECT_GT(inkIn(p, {100, 600, 800, 300}).count, 500) << "the label falls back to the default font";
}

// A trimmed picture (only the drawn part of a 400 x 400 canvas is stored, 100 x 50 of it,
// its top left at 60, 250) draws where the whole canvas would have put it: on a sprite at
// the world's origin, in a mirrored one, and on an interface panel.
TEST_F(RenderTest, ATrimmedPictureDrawsWhereItsCanvasPutsIt) {
    const auto red = FramePixels::argb(220, 30, 30);
    SpriteRef part = twoColourSprite("trimmed", red, red, 50);
    auto trimmed = std::make_shared<Sprite>(*part);
    trimmed->width = 100;  // drawn stretched to its size: any picture fills the place it is given
    trimmed->height = 50;
    trimmed->canvasWidth = trimmed->canvasHeight = 400;
    trimmed->offsetX = 60;
    trimmed->offsetY = 250;

    // At 100 pixels per unit the canvas at (0, 0) covers screen x 340..740 and y 760..1160
    // from the top: the part covers x 400..500, y 1010..1060.
    auto& plain = app->scene().createRoot("Plain");
    plain.add<SpriteRenderer>().sprite = trimmed;
    // Mirrored, the canvas at (0, 5) covers y 260..660 and the part x 580..680, y 510..560.
    auto& mirrored = app->scene().createRoot("Mirrored");
    mirrored.setLocalPosition({0, 5, 0});
    mirrored.setLocalScale({-1, 1, 1});
    mirrored.add<SpriteRenderer>().sprite = trimmed;
    // On the panel, one canvas unit per picture pixel, the canvas centred on (240, 1500) from
    // the top: the part covers x 100..200, y 1550..1600.
    SceneObject& panelFigure = addBox(*canvas, "Figure", {40, 1300, 400, 400}).createChild("Part");
    panelFigure.setLocalPosition({200, -200, 0});  // from the box's top left to its middle
    panelFigure.add<SpriteRenderer>().sprite = trimmed;

    FrontendOptions o;
    o.headless = true;
    WindowFrontend fe;
    ASSERT_TRUE(fe.open(*app, o));
    app->runFrame();
    FramePixels p = shot(fe, "trimmed.png");
    struct Place {
        const char* what;
        Box box;
    };
    for (const Place& c : {Place{"plain", {400, 1010, 100, 50}}, Place{"mirrored", {580, 510, 100, 50}},
                           Place{"on the panel", {100, 1550, 100, 50}}}) {
        EXPECT_TRUE(near(p.at(c.box.x + 4, c.box.y + 4), red)) << c.what;
        EXPECT_TRUE(near(p.at(c.box.x + c.box.w - 5, c.box.y + c.box.h - 5), red)) << c.what;
        EXPECT_TRUE(near(p.at(c.box.x - 6, c.box.y + 20), kBg)) << c.what << ": left of the part";
        EXPECT_TRUE(near(p.at(c.box.x + c.box.w + 6, c.box.y + 20), kBg)) << c.what << ": right of the part";
        EXPECT_TRUE(near(p.at(c.box.x + 50, c.box.y - 6), kBg)) << c.what << ": above the part";
    }
}
