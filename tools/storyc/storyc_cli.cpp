/*
 * Runs the storyc command line: runStoryc picks the command, parseArgs sorts its arguments by the
 * options that command allows, and a cmd function does the work and returns the exit code.
 * Commands that import a chapter build a ToolApp for it and pass the chapter on to the dump, lint,
 * graph or bake code. Results go to out and complaints to err, both given by the caller. In the
 * cmd functions here, exit code 2 means wrong usage, and 1 means that the work failed or found
 * errors.
 */
#include "storyc_cli.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "catalogue_command.h"
#include "platform/application.h"
#include "platform/arabic_shaper.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "stage/ref_script.h"
#include "story_bake.h"
#include "story_dump.h"
#include "story_graph.h"
#include "story_lint.h"
#include "story_parity.h"

namespace fs = std::filesystem;

#ifndef STORYC_DEFAULT_CONTENT
// Both default folders can be set by the build; the fallbacks are relative to the working
// directory.
#define STORYC_DEFAULT_CONTENT "content/stories"
#endif
#ifndef STORYC_DEFAULT_OUT
#define STORYC_DEFAULT_OUT "resources"
#endif

namespace {

constexpr const char* kUsage =
    "usage: storyc COMMAND ...\n"
    "  storyc dump FILE [--lang SHORT]       print the imported chapter as JSON (default language en)\n"
    "  storyc bake [--content DIR] [--out DIR]\n"
    "                                        bake every language's chapters into stored chapter trees\n"
    "  storyc lint [--lang SHORT] FILE|DIR...\n"
    "                                        report what would make a chapter misbehave (exit 1 on errors)\n"
    "  storyc graph FILE [--lang SHORT] [-o OUT.dot]\n"
    "                                        the passage graph as Graphviz DOT (and OUT.svg when dot is "
    "there)\n"
    "  storyc shape [--rtl] [--no-diacritics] [--hindu-digits] TEXT\n"
    "                                        the Arabic shaper's display form of TEXT\n"
    "  storyc catalogue FILE                 the table of an interface text catalogue as JSON\n"
    "  storyc parity [DIR]                   check that every language tells the English passage graph\n"
    "                                        (default DIR: the story sources; exit 1 on any difference)\n"
    "Options for every command: --verbose (show the importer's log lines).\n";

constexpr std::size_t kMaxFileBytes = 64u << 20;  // as the game's file fetcher

// Arguments after the command, split into options with values, flags and plain words.
struct Args {
    // Keyed by the option as typed, dashes included ("--lang"); an option given twice keeps its
    // last value.
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    std::vector<std::string> words;
    // When not empty, parsing stopped early and the other fields are incomplete.
    std::string error;

    bool has(const std::string& flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
};

// Starts at index from, past the program name and the command. Options and words may be mixed in
// any order. An option in neither list is an error, which is how each command rejects options of
// the others.
Args parseArgs(const std::vector<std::string>& args, std::size_t from,
               const std::vector<std::string>& valueOptions, const std::vector<std::string>& flagOptions) {
    Args a;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& s = args[i];
        // Skipped here because runStoryc looks for it in the full argument list.
        if (s == "--verbose") continue;
        if (s == "--") {  // everything after it is a plain word ("storyc shape -- -5")
            a.words.insert(a.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (std::find(valueOptions.begin(), valueOptions.end(), s) != valueOptions.end()) {
            if (i + 1 >= args.size()) {
                a.error = s + " needs a value";
                return a;
            }
            // The next argument is taken as the value whatever it looks like, even with a leading
            // dash.
            a.values[s] = args[++i];
        } else if (std::find(flagOptions.begin(), flagOptions.end(), s) != flagOptions.end()) {
            a.flags.push_back(s);
        } else if (s.size() > 1 && s[0] == '-') {
            a.error = "unknown option " + s;
            return a;
        } else {
            // A lone "-" lands here too, since only longer arguments starting with a dash count as
            // options.
            a.words.push_back(s);
        }
    }
    return a;
}

// A headless application for the importer, with in-memory settings and a data folder of
// its own that is removed again.
class ToolApp {
  public:
    ToolApp() {
        // The process id keeps tools running at the same time out of each other's folder.
        dataDir_ = (fs::temp_directory_path() / ("storyc-" + std::to_string(::getpid()))).string();
        platform::Application::Options o;
        o.dataDir = dataDir_;
        o.inMemorySettings = true;
        o.logToFile = false;
        // A fixed seed, so that runs do not differ by it.
        o.seed = 1;
        app_ = std::make_unique<platform::Application>(o);
        // The stage is built on the application, so the application has to exist first.
        stage_ = std::make_unique<ImportStage>(*app_);
    }
    ~ToolApp() {
        // The stage goes before the application it was built on. Both are reset by hand because
        // the members would otherwise be destroyed only after this body, when the folder is
        // already removed.
        stage_.reset();
        app_.reset();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    ImportStage& stage() { return *stage_; }

  private:
    std::string dataDir_;
    std::unique_ptr<platform::Application> app_;
    std::unique_ptr<ImportStage> stage_;
};

// Sends the diagnostic log to a list (printed with --verbose) instead of stderr.
class QuietLog {
  public:
    // The sink captures this and err, so the object must stay where it was built and the stream
    // must outlive it.
    QuietLog(bool verbose, std::ostream& err) : verbose_(verbose), err_(err) {
        sink_ = platform::Log::addSink([this](std::string_view line) {
            if (verbose_) err_ << "log: " << line << "\n";
        });
        platform::Log::setStderrEnabled(false);
    }
    ~QuietLog() {
        // The sink is taken out first, as its lambda points to this object. Logging to stderr is
        // then switched on whatever its state was before.
        platform::Log::removeSink(sink_);
        platform::Log::setStderrEnabled(true);
    }

  private:
    bool verbose_;
    std::ostream& err_;
    int sink_ = 0;
};

// Fills bytes only on success. A folder is not a regular file and gets the "no such file" message
// as well.
bool readSource(const std::string& file, std::string& bytes, std::ostream& err, const char* cmd) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        err << "storyc " << cmd << ": no such file: " << file << "\n";
        return false;
    }
    auto data = platform::readFile(file, kMaxFileBytes);
    if (!data) {
        err << "storyc " << cmd << ": cannot read " << file << " (unreadable, or larger than 64 MB)\n";
        return false;
    }
    bytes = std::move(*data);
    return true;
}

// The language of a story file: the --lang option, else its folder's name when that is a
// language code, else English.
std::string languageOf(const std::string& file, const Args& a) {
    // The option is returned unchecked, as lint and graph call checkLang first. Without it,
    // "stories/fr/CHAPTER2.txt" gives "fr", while a folder that is no language code gives "en".
    if (auto it = a.values.find("--lang"); it != a.values.end()) return it->second;
    const std::string folder = fs::path(file).parent_path().filename().string();
    return isKnownLanguage(folder) ? folder : "en";
}

// No --lang at all passes, since each command has its own default.
bool checkLang(const Args& a, std::ostream& err, const char* cmd) {
    auto it = a.values.find("--lang");
    if (it == a.values.end() || isKnownLanguage(it->second)) return true;
    err << "storyc " << cmd << ": unknown language " << it->second
        << " (use en, it, fr, tr, ru, de, pt, es, sr, pl or ar)\n";
    return false;
}

int cmdDump(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.words.size() != 1) {
        err << "storyc dump: give one story file\n" << kUsage;
        return 2;
    }
    if (!checkLang(a, err, "dump")) return 2;
    std::string bytes;
    if (!readSource(a.words[0], bytes, err, "dump")) return 1;
    // The folder name is not consulted here, unlike in lint and graph: a file in a de folder is
    // imported as English unless --lang says otherwise.
    const std::string lang = a.values.count("--lang") ? a.values.at("--lang") : "en";
    ToolApp app;
    ImportedChapter ch = app.stage().import(bytes, lang);
    if (!ch.built) {
        err << "storyc dump: " << a.words[0] << " is not valid JSON: " << ch.error << "\n";
        return 1;
    }
    out << dumpChapter(ch);
    return 0;
}

// Works in two passes: each file is linted on its own, then the chapters of each language
// together. Findings are printed as they come and counted for the summary.
int cmdLint(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.words.empty()) {
        err << "storyc lint: give story files or folders\n" << kUsage;
        return 2;
    }
    if (!checkLang(a, err, "lint")) return 2;
    std::vector<std::string> files;
    for (const std::string& w : a.words) {
        std::error_code ec;
        if (fs::is_directory(w, ec)) {
            std::vector<std::string> inFolder;
            // Takes the files directly in the folder, without going into subfolders.
            for (const auto& e : fs::directory_iterator(w, ec)) {
                const std::string ext = e.path().extension().string();
                if (e.is_regular_file() && (ext == ".txt" || ext == ".json"))
                    inFolder.push_back(e.path().string());
            }
            // Directory order is unspecified; sorting keeps the report the same from run to run.
            std::sort(inFolder.begin(), inFolder.end());
            if (inFolder.empty()) err << "storyc lint: " << w << ": no story files in this folder\n";
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            // Anything that is not a folder is listed unchecked, and readSource complains about it
            // later.
            files.push_back(w);
        }
    }

    ToolApp app;
    int errors = 0;
    int warnings = 0;
    int missing = 0;
    // Keeps the imported chapters after their own lint, because lintLanguage needs all chapters of
    // a language at once.
    std::map<std::string, std::vector<LintedFile>> byLanguage;
    auto print = [&](const LintFinding& f) {
        out << formatFinding(f) << "\n";
        (f.error ? errors : warnings)++;
    };
    for (const std::string& file : files) {
        std::string bytes;
        // An unreadable file does not stop the run, but it is left out of the file count and makes
        // the exit code 1.
        if (!readSource(file, bytes, err, "lint")) {
            ++missing;
            continue;
        }
        const std::string lang = languageOf(file, a);
        LintVocabulary vocab;
        vocab.cast = app.stage().castNames(lang);
        // Arabic files get names from two sources, the registry and the stage's display names,
        // with empty ones dropped.
        if (lang == "ar") {
            for (const std::string* n : app.stage().registry().arabicNames.inOrder())
                if (!n->empty()) vocab.arabicNames.push_back(*n);
            for (const std::string& n : app.stage().arabicDisplayNames())
                if (!n.empty()) vocab.arabicNames.push_back(n);
        }
        ImportedChapter ch = app.stage().import(bytes, lang);
        // The chapter is linted even when the import failed, as built is not tested here. This has
        // to come before the move below, which empties ch.
        for (const LintFinding& f : lintChapter(file, ch, vocab)) print(f);
        byLanguage[lang].push_back({file, std::move(ch)});
    }
    // Each language is checked by itself, so equal keys in two languages are not compared.
    for (const auto& [lang, linted] : byLanguage)
        for (const LintFinding& f : lintLanguage(linted)) print(f);
    out << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning" : " warnings") << " in " << (files.size() - missing)
        << (files.size() - missing == 1 ? " file" : " files") << "\n";
    // Warnings alone leave the exit code at 0. With three files of which one is missing, the
    // summary says "in 2 files" and the code is 1.
    return errors > 0 || missing > 0 ? 1 : 0;
}

// Without -o the DOT text goes to out and no SVG is made.
int cmdGraph(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.words.size() != 1) {
        err << "storyc graph: give one story file\n" << kUsage;
        return 2;
    }
    if (!checkLang(a, err, "graph")) return 2;
    std::string bytes;
    if (!readSource(a.words[0], bytes, err, "graph")) return 1;
    ToolApp app;
    ImportedChapter ch = app.stage().import(bytes, languageOf(a.words[0], a));
    if (!ch.built) {
        err << "storyc graph: " << a.words[0] << " is not valid JSON: " << ch.error << "\n";
        return 1;
    }
    const std::string dot = chapterToDot(ch, fs::path(a.words[0]).stem().string());
    auto o = a.values.find("-o");
    if (o == a.values.end()) {
        out << dot;
        return 0;
    }
    const fs::path dotFile = o->second;
    // The graph goes to OUT.dot and OUT.svg only: never over the story file it was made
    // from, and never an SVG that would be written over its own source.
    std::error_code ec;
    // equivalent compares the files themselves, so another spelling of the path or a link to the
    // story file is caught too. It needs an existing file, hence the exists test first.
    if (fs::exists(dotFile, ec) && fs::equivalent(dotFile, a.words[0], ec)) {
        err << "storyc graph: -o " << dotFile.string() << " is the story file itself; give a .dot file\n";
        return 2;
    }
    // replace_extension below would turn such a name into itself, and the picture would land on
    // the DOT text.
    if (dotFile.extension() == ".svg") {
        err << "storyc graph: -o names the .dot file (the .svg is written next to it), not "
            << dotFile.string() << "\n";
        return 2;
    }
    {
        // The stream lives in its own block so that it is flushed and closed before renderSvg is
        // given the file. A failed open also shows up in the test of the write.
        std::ofstream f(dotFile, std::ios::binary | std::ios::trunc);
        if (!(f << dot)) {
            err << "storyc graph: cannot write " << dotFile.string() << "\n";
            return 1;
        }
    }
    out << "wrote " << dotFile.string() << "\n";
    fs::path svg = dotFile;
    svg.replace_extension(".svg");
    std::string why;
    // A missing picture is only mentioned: the DOT file is written by then, and the command still
    // returns 0.
    if (renderSvg(dotFile.string(), svg.string(), why))
        out << "wrote " << svg.string() << "\n";
    else
        out << "no SVG: " << why << "\n";
    return 0;
}

// Needs no ToolApp, since the shaper is called without an application.
int cmdShape(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.words.size() != 1) {
        err << "storyc shape: give one text (quote it)\n" << kUsage;
        return 2;
    }
    platform::ShapeOptions o;
    o.rightToLeft = a.has("--rtl");
    // The option is a negative one: diacritics stay unless it is given.
    o.keepDiacritics = !a.has("--no-diacritics");
    o.hinduDigits = a.has("--hindu-digits");
    out << platform::ArabicShaper::Shape(a.words[0], o) << "\n";
    return 0;
}

int cmdParity(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.words.size() > 1) {
        err << "storyc parity: give at most one folder\n" << kUsage;
        return 2;
    }
    const std::string content = a.words.empty() ? STORYC_DEFAULT_CONTENT : a.words[0];
    std::string error;
    const std::vector<ParityFinding> found = checkParity(content, error);
    // A set error means that no comparison took place, so it must be tested before the count,
    // which would read as 0 differences.
    if (!error.empty()) {
        err << "storyc parity: " << error << "\n";
        return 1;
    }
    for (const ParityFinding& f : found) out << formatParityFinding(f) << "\n";
    out << found.size() << (found.size() == 1 ? " difference" : " differences")
        << " from the English chapters\n";
    // Any difference gives exit code 1, so a script can use the command as a check.
    return found.empty() ? 0 : 1;
}

int cmdBake(const Args& a, std::ostream& out, std::ostream& err) {
    if (!a.words.empty()) {
        err << "storyc bake: unexpected argument " << a.words[0] << "\n" << kUsage;
        return 2;
    }
    const std::string content =
        a.values.count("--content") ? a.values.at("--content") : STORYC_DEFAULT_CONTENT;
    const std::string outDir = a.values.count("--out") ? a.values.at("--out") : STORYC_DEFAULT_OUT;
    ToolApp app;
    // The exit code is the one bakeAll returns.
    return bakeAll(app.stage(), content, outDir, out, err);
}

}  // namespace

// args[0] is the program name and args[1] the command. Asking for help prints the usage to out
// with code 0; giving no command prints the same text to err with code 2.
int runStoryc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2 || args[1] == "help" || args[1] == "--help" || args[1] == "-h") {
        (args.size() < 2 ? err : out) << kUsage;
        return args.size() < 2 ? 2 : 0;
    }
    const std::string& cmd = args[1];
    const bool verbose = std::find(args.begin(), args.end(), "--verbose") != args.end();
    // Created before any command runs, so it outlives the ToolApp inside and also catches what is
    // logged while that shuts down.
    QuietLog log(verbose, err);

    Args a;
    if (cmd == "dump" || cmd == "lint") {
        // The first list names options that take a value, the second plain flags.
        a = parseArgs(args, 2, {"--lang"}, {});
    } else if (cmd == "graph") {
        a = parseArgs(args, 2, {"--lang", "-o"}, {});
    } else if (cmd == "bake") {
        a = parseArgs(args, 2, {"--content", "--out"}, {});
    } else if (cmd == "catalogue" || cmd == "parity") {
        a = parseArgs(args, 2, {}, {});
    } else if (cmd == "shape") {
        a = parseArgs(args, 2, {}, {"--rtl", "--no-diacritics", "--hindu-digits"});
    } else {
        err << "storyc: unknown command " << cmd << "\n" << kUsage;
        return 2;
    }
    if (!a.error.empty()) {
        err << "storyc " << cmd << ": " << a.error << "\n" << kUsage;
        return 2;
    }
    if (cmd == "dump") return cmdDump(a, out, err);
    if (cmd == "lint") return cmdLint(a, out, err);
    if (cmd == "graph") return cmdGraph(a, out, err);
    if (cmd == "bake") return cmdBake(a, out, err);
    if (cmd == "catalogue") return runCatalogueCommand(a.words, out, err);
    if (cmd == "parity") return cmdParity(a, out, err);
    // Unknown commands were turned away above, so only "shape" is left here.
    return cmdShape(a, out, err);
}
