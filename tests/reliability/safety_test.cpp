// The safety rules for what comes from outside: settings keys reach SQL only as bound
// parameters, web addresses open only for http and https and never through a shell, the
// host's native-ad folder only ever names one picture file, the story tool writes only
// where it is told, and no outside address is built into code outside the configuration.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "child_process.h"
#include "host/native_ad_control.h"
#include "host/png_file.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/host_transport.h"
#include "platform/settings_store.h"
#include "platform/system.h"
#include "support/log_capture.h"
#include "support/temp_files.h"
#include "support/test_app.h"

using host::NativeADControl;
using host::PngFile;

using namespace platform;
using reliability::programPath;
using reliability::ProgramRun;
using reliability::runProgram;
namespace fs = std::filesystem;
using support::readAll;

namespace {

fs::path freshDir(const std::string& name) {
    return support::freshDir("reliability-safety", name);
}

void writeFile(const fs::path& file, const std::string& bytes,
               fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    fs::permissions(file, mode);
}

// Puts a folder first on PATH for the test's lifetime.
class PathPrefix {
  public:
    explicit PathPrefix(const fs::path& dir) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", (dir.string() + ":" + old_).c_str(), 1);
    }
    ~PathPrefix() { ::setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

}  // namespace

// A priced choice is remembered under its label's text, whatever the story author wrote
// in it: quotes, SQL, format codes, line breaks, a NUL byte.
TEST(Safety, SettingsKeysWithQuotesAndSqlRoundTripThroughTheStore) {
    const std::vector<std::string> labels = {
        "Tell her \"no\"",
        "It's Duza's turn",
        "x'); DROP TABLE kv; --",
        "\" OR 1=1; DELETE FROM kv WHERE k LIKE '%",
        "100% sure %s %n",
        "two\nlines\r\n",
        std::string("a\0b", 3),
        "\xd9\x86\xd8\xb9\xd9\x85 \xe2\x80\x94 \xf0\x9f\x92\x8e",
        "",
    };
    const fs::path file = freshDir("sql") / "settings.sqlite";
    {
        SettingsStore s(file.string());
        s.setInt("gems", 7);
        for (std::size_t i = 0; i < labels.size(); ++i) s.setInt(labels[i], 1);
        s.setString("lastPlayedPassage0", labels[2]);
        ASSERT_TRUE(s.save());
    }
    SettingsStore again(file.string());
    ASSERT_TRUE(again.setAsidePath().empty());
    EXPECT_EQ(again.values().size(), labels.size() + 2);  // nothing dropped, nothing extra
    EXPECT_EQ(again.getInt("gems"), 7);
    for (const std::string& label : labels) EXPECT_EQ(again.getInt(label), 1) << label;
    EXPECT_EQ(again.getString("lastPlayedPassage0"), labels[2]);
    // Deleting by such a key deletes that key only.
    again.deleteKey(labels[3]);
    ASSERT_TRUE(again.save());
    SettingsStore third(file.string());
    EXPECT_EQ(third.values().size(), labels.size() + 1);
    EXPECT_FALSE(third.hasKey(labels[3]));
}

TEST(Safety, OnlyHttpAndHttpsAddressesAreOpened) {
    auto app = makeTestApp();
    LogCapture log;
    std::vector<std::string> handedOn;
    System::setUrlOpener([&](const std::string& url) {
        handedOn.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://littlelantern.games/privacy", true},
        {"http://example.org/a?b=c&d=e#top", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>x</script>", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"-a", false},  // would be an option of the opener
        {"--help https://example.org", false},
        {"", false},
        {"http:/example.org", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https://example.org/a b", false},  // a blank splits arguments elsewhere
        {"https://example.org/\n--x", false},
        {std::string("https://example.org/\0x", 23), false},
        {" https://example.org/", false},
    };
    for (const Case& c : cases) {
        handedOn.clear();
        EXPECT_EQ(System::openUrl(c.url), c.opens) << c.url;
        EXPECT_EQ(handedOn.size(), c.opens ? 1u : 0u) << c.url;
        if (c.opens) {
            EXPECT_EQ(handedOn.front(), c.url);
        }
    }
    System::setUrlOpener(nullptr);
}

// The desktop opener is started with the address as its one argument, without a shell: a
// stand-in xdg-open on PATH records what it got, and shell syntax in the address stays text.
TEST(Safety, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    const fs::path dir = freshDir("opener");
    const fs::path fifo = dir / "argv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    writeFile(dir / "bin" / "xdg-open",
              "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
                  fifo.string() + "'\n",
              fs::perms::owner_all);
    PathPrefix path(dir / "bin");
    auto app = makeTestApp();
    LogCapture log;

    const std::string marker = (dir / "shell-ran").string();
    const std::string url = "https://example.org/$(touch${IFS}" + marker + ")`touch${IFS}" + marker +
                            "`;touch${IFS}" + marker + "|x&y";
    // Refused before anything starts.
    EXPECT_FALSE(System::openWithDesktop("-x"));
    EXPECT_FALSE(System::openWithDesktop("file:///etc/passwd"));

    ASSERT_TRUE(System::openWithDesktop(url));
    // Opening the pipe for reading waits for the stand-in to open it for writing.
    int fd = ::open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string got;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_EQ(got, "1\n[" + url + "]\n");
    EXPECT_FALSE(fs::exists(marker));
}

// The host may name any folder for the native ad; the game only ever reads the one
// picture file in it, whatever dots, slashes, NULs or URL syntax the folder holds.
TEST(Safety, TheNativeAdFolderFromTheHostOnlyNamesItsPictureFile) {
    const fs::path dir = fs::canonical(freshDir("native-ads"));
    writeFile(dir / "good" / "mainImageNativeAd.png", PngFile::solid(3, 3, 200, 10, 10));
    writeFile(dir / "secret.png", PngFile::solid(7, 5, 10, 200, 10));
    writeFile(dir / "mainImageNativeAd.png" / "mainImageNativeAd.png.keep", "");

    auto app = makeTestApp((dir / "data").string());
    auto transport = std::make_unique<RecordingHostTransport>();
    RecordingHostTransport* host = transport.get();
    app->setHost(std::move(transport));
    app->scene().createRoot("NativeADControl").add<NativeADControl>();
    app->runFrames(2);

    const std::string d = dir.string();
    struct Case {
        std::string folder;
        bool loads;  // the 3 x 3 picture of good/
    };
    const Case cases[] = {
        {d + "/good", true},
        {d + "/good/../good", true},
        {"../../../../../../../.." + d + "/good", true},
        {d + "/secret.png", false},
        {d + "/secret.png?", false},
        {d + "/secret.png#", false},
        {d + "/secret.png%00", false},
        {d + "/secret.png" + std::string(1, '\0'), false},
        {d + "/secret.png\n", false},
        {d + "/good/../secret.png", false},
        {d, false},
        {"", false},
        {"../../../../../../../../etc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        NativeADControl::nativeAdTexture.reset();
        LogCapture log;
        host->post({"NativeADControl", "SetNativeAdsPath", c.folder});
        host->post({"NativeADControl", "GetNativeAdContent", "Headline*Install"});
        app->runFrames(3);
        const SpriteRef& picture = NativeADControl::nativeAdTexture;
        EXPECT_EQ(picture != nullptr, c.loads);
        if (picture) {
            EXPECT_EQ(picture->width, 3);  // never secret.png's 7 x 5
        }
        for (const std::string& line : log.lines()) {
            std::smatch m;
            static const std::regex cannotRead("native ad image .*: cannot read (.*)");
            if (std::regex_match(line, m, cannotRead)) {
                const std::string path = m[1].str();
                EXPECT_TRUE(path.size() >= 22 &&
                            path.compare(path.size() - 22, 22, "/mainImageNativeAd.png") == 0)
                    << line;
            }
        }
    }
}

// The story tool writes stored chapters only as <out>/Chapters/local_<lang>/<lang>Chapter<N>.chapter
// and removes only stale .chapter files of such folders; the graph never overwrites its source.
TEST(Safety, TheStoryToolWritesOnlyWhereItIsTold) {
    const fs::path dir = freshDir("storyc");
    const fs::path content = dir / "content";
    const std::string story = readAll(fs::path(STORY_SOURCE_DIR) / "content/stories/en/CHAPTER1.txt");
    ASSERT_FALSE(story.empty());
    writeFile(content / "en" / "CHAPTER1.txt", story);
    writeFile(content / "en" / "CHAPTER99.txt", story);       // no such chapter slot
    writeFile(content / "en" / "..CHAPTER2.txt", story);      // not a chapter file name
    writeFile(content / "xx" / "CHAPTER1.txt", story);        // not a language of the game
    writeFile(content / "local_en" / "CHAPTER1.txt", story);  // nor is this
    const fs::path out = dir / "out";
    writeFile(out / "Chapters" / "local_en" / "enChapter9.chapter", "stale");
    writeFile(out / "Chapters" / "notes.chapter", "mine");
    writeFile(out / "Chapters" / "custom" / "keep.chapter", "mine");
    writeFile(out / "keep.chapter", "mine");
    writeFile(dir / "outside.chapter", "mine");

    ProgramRun r =
        runProgram(programPath("storyc"), {"bake", "--content", content.string(), "--out", out.string()});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), dir).string());
    const std::set<std::string> expected = {
        "content/en/CHAPTER1.txt",
        "content/en/CHAPTER99.txt",
        "content/en/..CHAPTER2.txt",
        "content/xx/CHAPTER1.txt",
        "content/local_en/CHAPTER1.txt",
        "out/Chapters/local_en/enChapter1.chapter",
        "out/Chapters/notes.chapter",
        "out/Chapters/custom/keep.chapter",
        "out/keep.chapter",
        "outside.chapter",
    };
    EXPECT_EQ(files, expected);

    // The graph: never over the story file, never an .svg named as its own source.
    const std::string source = (content / "en" / "CHAPTER1.txt").string();
    for (const std::string& target :
         {source, (content / "en" / "." / "CHAPTER1.txt").string(), (dir / "graph.svg").string()}) {
        ProgramRun g = runProgram(programPath("storyc"), {"graph", source, "-o", target});
        EXPECT_EQ(g.exitStatus, 2) << target << "\n" << g.err;
        EXPECT_NE(g.err.find("storyc graph: -o"), std::string::npos) << g.err;
    }
    EXPECT_EQ(readAll(source), story);
    EXPECT_FALSE(fs::exists(dir / "graph.svg"));

    // dot is handed absolute paths, so a name that starts with '-' stays a file name.
    const fs::path bin = dir / "bin";
    writeFile(bin / "dot",
              "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                  (dir / "dot-args").string() + "'\n",
              fs::perms::owner_all);
    PathPrefix path(bin);
    const fs::path work = dir / "work";
    fs::create_directories(work);
    const fs::path cwd = fs::current_path();
    fs::current_path(work);
    ProgramRun g = runProgram(programPath("storyc"), {"graph", source, "-o", "-Tps.dot"});
    fs::current_path(cwd);
    EXPECT_EQ(g.exitStatus, 0) << g.err;
    EXPECT_TRUE(fs::exists(work / "-Tps.dot"));
    EXPECT_EQ(readAll(dir / "dot-args"),
              "[-Tsvg]\n[-o" + (work / "-Tps.svg").string() + "]\n[" + (work / "-Tps.dot").string() + "]\n");
}

// Outside addresses are configuration values (src/game/config.h), not literals spread
// through the code, and no key or password is written into it.
TEST(Safety, NoOutsideAddressOrSecretIsBuiltIntoCode) {
    const std::regex address("https?://[A-Za-z0-9]");
    const std::regex secret(
        R"((api[_-]?key|secret[_-]?key|password|passwd|ca-app-pub-[0-9]|AIza[0-9A-Za-z_-]{20}))",
        std::regex::icase);
    const fs::path src = fs::path(STORY_SOURCE_DIR) / "src";
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++checked;
        const std::string rel = fs::relative(e.path(), src).string();
        std::ifstream f(e.path());
        std::string line;
        for (int n = 1; std::getline(f, line); ++n) {
            if (rel != "game/config.h") {
                EXPECT_FALSE(std::regex_search(line, address)) << "src/" << rel << ":" << n << ": " << line;
            }
            EXPECT_FALSE(std::regex_search(line, secret)) << "src/" << rel << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(checked, 0);
}

// Progress has one owner: every settings key is written through src/model (Progress, the
// wallet, the catalogue), which holds the key strings. Anywhere else in the game a call that
// writes the store, or a key spelled out, is a second owner in the making.
TEST(Safety, NoSettingsKeyIsWrittenOrSpelledOutsideTheModel) {
    const std::regex write(R"(\b(setInt|setString|deleteKey|deleteAll)\s*\()");
    std::string names;
    for (const model::KeyForm& f : model::keyForms()) names += std::string(names.empty() ? "" : "|") + f.name;
    const std::regex key("\"(" + names + ")\"");
    const fs::path src = fs::path(STORY_SOURCE_DIR) / "src";
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string rel = fs::relative(e.path(), src).generic_string();
        // The model owns the keys; the store itself defines the calls.
        if (rel.rfind("model/", 0) == 0 || rel.rfind("platform/settings_store.", 0) == 0) continue;
        ++checked;
        std::ifstream f(e.path());
        std::string line;
        for (int n = 1; std::getline(f, line); ++n) {
            // Comments may name keys (and do: they say what the code stores).
            const std::size_t first = line.find_first_not_of(" \t");
            if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
            if (const std::size_t comment = line.find(" // "); comment != std::string::npos)
                line.resize(comment);
            EXPECT_FALSE(std::regex_search(line, write)) << "src/" << rel << ":" << n << ": " << line;
            EXPECT_FALSE(std::regex_search(line, key)) << "src/" << rel << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(checked, 100);
}
