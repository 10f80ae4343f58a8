// Scene loading, resources, fetches, addresses, the animator and pointer drags.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/animator.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/file_fetcher.h"
#include "platform/image.h"
#include "platform/pointer_handler.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/time.h"
#include "support/log_capture.h"
#include "support/test_app.h"

using namespace platform;

namespace {

// Checks the services around the scene: loading scenes in the background, reading resources and
// files, fetching, opening web addresses, animating and dragging. Probe is the witness where a
// component is needed. It lists its creation, the pointer events it receives and calls to its one
// named operation, so a test can compare the whole sequence. Work that is begun by a call and
// finished by the frame loop is checked on both sides of the frame that completes it.
class Probe : public ComponentOf<Probe>, public PointerHandler {
  public:
    std::vector<std::string> seen;
    void onCreate() override { seen.push_back("create"); }
    bool wantsPointerDown() const override { return true; }
    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent&) override { seen.push_back("down"); }
    void onBeginDrag(const PointerEvent&) override { seen.push_back("begin"); }
    void onEndDrag(const PointerEvent& e) override {
        // Only the horizontal positions of press and release are compared, and a release at the
        // same x counts as left.
        seen.push_back(e.position.x > e.pressPosition.x ? "end-right" : "end-left");
    }
    void Hello() { seen.push_back("hello"); }
    const OperationTable* operations() const override {
        static const OperationTable t = OperationTable::Builder<Probe>().add("Hello", &Probe::Hello).build();
        return &t;
    }
};

}  // namespace

TEST(SceneLoading, BackgroundLoadIsHeldBackUntilAllowedAndKeptObjectsSurvive) {
    auto app = makeTestApp();
    // Counts runs of the second scene's builder. It is already 1 when loadSceneAsync returns, so
    // the objects are built inside that call and only their entry into the scene is held back.
    int built = 0;
    app->registerScene("first", [&](auto& roots) {
        roots.push_back(std::make_unique<SceneObject>("FirstThing"));
        auto keeper = std::make_unique<SceneObject>("Keeper");
        keeper->add<Probe>();
        roots.push_back(std::move(keeper));
    });
    app->registerScene("second", [&](auto& roots) {
        ++built;
        auto o = std::make_unique<SceneObject>("SecondThing");
        o->add<Probe>();
        roots.push_back(std::move(o));
    });
    app->loadScene("first");
    // The object must be marked after it is in the scene and before the next scene takes over, or
    // it would go with FirstThing.
    app->scene().keepAcrossLoads(*app->scene().find("Keeper"));
    auto load = app->loadSceneAsync("second");
    EXPECT_EQ(built, 1);
    // Progress rests at 0.9 while activation is not allowed, however many frames pass, so code
    // waiting for 1.0 before allowing it would wait forever.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    app->runFrames(5);
    EXPECT_TRUE(app->scene().find("FirstThing"));
    EXPECT_FALSE(app->scene().findAny("SecondThing"));  // built, not yet in the scene
    // The flag alone changes nothing at once; the next frame swaps the scenes and marks the load
    // done.
    load->allowActivation = true;
    app->runFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(app->scene().findAny("FirstThing"));
    ASSERT_TRUE(app->scene().find("SecondThing"));
    // A single "create" shows that the component did not run while its scene was held back and was
    // created once on entry.
    EXPECT_EQ(app->scene().find("SecondThing")->get<Probe>()->seen, std::vector<std::string>{"create"});
    EXPECT_TRUE(app->scene().find("Keeper"));
    EXPECT_EQ(app->activeSceneName(), "second");
}

TEST(Resources, MissingIsNoneAndPathsNeverLeaveTheRoot) {
    auto app = makeTestApp();
    LogCapture log;
    // A missing sprite gives null and a log line naming its path, not a failure.
    EXPECT_EQ(Resources::loadSprite("BGS/NO_SUCH_PLACE"), nullptr);
    EXPECT_TRUE(log.containsSubstring("BGS/NO_SUCH_PLACE"));
    // A step to the parent at the start, an absolute path, a parent step in the middle, a
    // backslash and an empty path. Each is refused by the check and also by the loader itself.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "a/../../b", "a\\b", ""}) {
        EXPECT_FALSE(Resources::isSafePath(bad)) << bad;
        EXPECT_FALSE(Resources::loadText(bad).has_value()) << bad;
    }
    EXPECT_TRUE(Resources::isSafePath("Chapters/local_en/enChapter1"));
}

// A whole file or nothing: what is not a readable regular file of at most the size allowed
// gives none, and a pipe where a file belongs is refused at once rather than waited on.
TEST(Resources, ReadFileGivesTheWholeFileOrNone) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder, and the
    // removal clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("story-read-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    // The length is given because the text holds a zero byte, where a plain C string would end: 7
    // + 1 + 5 + 1 = 14 bytes.
    const std::string bytes("chapter\0bytes\xff", 14);
    std::ofstream(dir / "file", std::ios::binary) << bytes;
    std::ofstream(dir / "empty", std::ios::binary);
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::size_t maxBytes;
        std::optional<std::string> expected;
    };
    // One byte too few allowed gives none, not a shortened text. An empty file gives an empty
    // string even with a limit of 0, which differs from none.
    const Case cases[] = {
        {"file", bytes.size(), bytes},  // exactly the size allowed
        {"file", bytes.size() - 1, std::nullopt},
        {"empty", 0, std::string()},
        {"missing", 100, std::nullopt},
        {"folder", 100, std::nullopt},
        {"pipe", 100, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readFile(dir / c.name, c.maxBytes), c.expected) << c.name << " " << c.maxBytes;
    fs::remove_all(dir);
}

TEST(FileFetcher, ResultArrivesInALaterFrame) {
    auto app = makeTestApp();
    std::filesystem::path file = std::filesystem::path(System::persistentDataPath()) / "fetch-me.txt";
    std::ofstream(file) << "hello";
    auto ok = FileFetcher::fetch("file://" + file.string());
    auto missing = FileFetcher::fetch("file://" + file.string() + ".missing");
    auto web = FileFetcher::fetch("https://example.com/x");
    // Even a local file is not ready in the frame that asks for it, so callers must wait for
    // isDone before reading the text or the error.
    EXPECT_FALSE(ok->isDone());
    app->runFrame();
    EXPECT_TRUE(ok->isDone());
    EXPECT_EQ(ok->text, "hello");
    EXPECT_TRUE(ok->error.empty());
    EXPECT_FALSE(missing->error.empty());
    EXPECT_FALSE(web->error.empty());
    EXPECT_EQ(ok->texture(), nullptr);  // not a picture
}

TEST(System, OnlyWebAddressesAreOpened) {
    auto app = makeTestApp();
    LogCapture log;
    // The list of opened addresses belongs to the process and may hold entries from other tests,
    // so only its growth is compared.
    std::size_t before = System::openedUrls().size();
    EXPECT_TRUE(System::openUrl("https://littlelantern.games/privacy"));
    EXPECT_TRUE(System::openUrl("HTTP://example.com"));
    // Other schemes, a missing host, and addresses with spaces, shell characters or a line feed
    // are refused, and none of them may be added to the list.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x",
                            "https://a.com/$(rm -rf ~)x y", "mailto:a@b.c", "https://a.com/\nx"})
        EXPECT_FALSE(System::openUrl(bad)) << bad;
    EXPECT_EQ(System::openedUrls().size(), before + 2);
}

TEST(Animator, CrossFadeKeepsTheOldStateNameUntilItEndsAndEventsFire) {
    auto app = makeTestApp();
    SceneObject& o = app->scene().createRoot("char");
    auto& probe = o.add<Probe>();
    auto& anim = o.add<Animator>();
    auto clip = [](std::string name, float len) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        c->length = len;
        return c;
    };
    auto happy = clip("HAPPY", 1.0f);
    // The clip is copied first, so the event is added to the copy and not to the plain HAPPY clip.
    auto withEvent = std::make_shared<AnimationClip>(*happy);
    withEvent->events.push_back({0.5f, "Hello", {}});
    anim.addState("HAPPY", withEvent);
    anim.addState("IDDLEHAPPY", clip("IDDLEHAPPY", 2.0f));
    anim.play("HAPPY");
    // 0.6 s passes the event at 0.5 s, and its name is looked up in the operation table of Probe
    // on the same object.
    app->runFor(0.6);
    EXPECT_EQ(probe.seen.back(), "hello");
    anim.crossFade("IDDLEHAPPY", 0.1f);  // a tenth of HAPPY's second: 6 frames
    // Three of the six frames leave the fade half done, still under the old name. Four more make
    // seven, one past its end.
    app->runFrames(3);
    EXPECT_EQ(anim.currentStateName(), "HAPPY");
    EXPECT_TRUE(anim.isInTransition());
    app->runFrames(4);
    EXPECT_EQ(anim.currentStateName(), "IDDLEHAPPY");
    LogCapture log;
    // An unknown state is logged by name and leaves the current one playing.
    anim.play("NOPE");
    EXPECT_EQ(anim.currentStateName(), "IDDLEHAPPY");
    EXPECT_TRUE(log.containsSubstring("NOPE"));
}

TEST(Pointer, APressNotifiesAndADragEndsWithItsDirection) {
    auto app = makeTestApp();
    auto ui = std::make_unique<SceneObject>("UI");
    ui->rect();
    ui->add<Canvas>();
    SceneObject& area = ui->createChild("Area");
    area.setRect(RectLayout::box({0.5f, 0.5f}, {0, 0}, {800, 400}));
    area.add<Image>();
    auto& probe = area.add<Probe>();
    app->scene().addRoot(std::move(ui));
    // A press without movement gives "down" alone and begins no drag.
    app->tap(540, 960);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"create", "down"}));
    // From x = 400 to 700 the release lies right of the press, giving "end-right"; the way back
    // gives "end-left". Each swipe adds three entries to the two already there.
    app->swipe({400, 960}, {700, 960});
    app->swipe({700, 960}, {400, 960});
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"create", "down", "down", "begin", "end-right", "down",
                                                    "begin", "end-left"}));
}
