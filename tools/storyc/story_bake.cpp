/*
 * Turns imported chapters into stored chapter files, one language folder at a time. bakeAll
 * gathers the numbered source files, passes each through the import stage, bakeChapter and
 * writeStoredChapter, and puts the bytes in place through a temporary file. A target path is
 * recorded as soon as its source has been read, because the last step deletes the stored chapters
 * in local_ folders whose paths were not recorded. A file that fails sets the exit status to 1 and
 * the loop goes on with the next one.
 */
#include "story_bake.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/arabic_shaper.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "stage/ref_script.h"
#include "story_rules.h"

namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

// Compares without regard to case and returns the first match, or -1. Empty cast entries are
// passed over, so an empty speaker name cannot match a cast member who has no name. The index also
// serves for the parallel Arabic list in bakeChapter.
int castIndex(const std::vector<std::string>& cast, const std::string& name) {
    const std::string u = text::toUpper(name);
    for (std::size_t k = 0; k < cast.size(); ++k)
        if (!cast[k].empty() && text::toUpper(cast[k]) == u) return static_cast<int>(k);
    return -1;
}

// Writes through a temporary file, so a stopped bake never leaves half a chapter behind.
bool writeAtomically(const fs::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    // The result is not looked at here: if the folder could not be made, opening the temporary
    // file fails and reports it.
    fs::create_directories(file.parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays within one file system. Its
    // extension is .tmp, which the sweep in bakeAll does not match.
    const fs::path tmp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + tmp.string();
            return false;
        }
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A write may only reach the buffer; flushing brings out a full disk here, before the old
        // chapter is replaced.
        if (!f.flush()) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        // The message is built before the clean-up, which reuses ec and would overwrite the
        // reason.
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

StoredChapter bakeChapter(const ImportedChapter& chapter, const std::string& rootName,
                          const ImportStage& stage) {
    StoredChapter out;
    out.rootName = rootName;
    out.firstPassage = chapter.firstPassage.value_or("");
    out.arabic = chapter.lang == "ar";

    // For "ar" these are the default names, which are the Latin tokens that stand in the Arabic
    // files. Both lists are in cast order and share one index, so the Arabic list must have an
    // entry, if only an empty one, for each cast index.
    const std::vector<std::string> cast = stage.castNames(chapter.lang);
    const std::vector<std::string> arabic =
        out.arabic ? stage.arabicDisplayNames() : std::vector<std::string>{};
    platform::ShapeOptions rtl;
    rtl.rightToLeft = true;

    for (const ImportedPassage& p : chapter.passages) {
        StoredPassage s;
        s.name = p.name;
        s.charName = p.charName;
        s.text = p.text;
        s.emotion = p.emotion;
        s.links = p.links;
        s.itemsToActivate = p.itemsToActivate;
        s.isChangeScene = p.isChangeScene;
        s.isChangeRoom = p.isChangeRoom;
        s.isChangeCharsDefaultClothes = p.isChangeCharsDefaultClothes;

        // The speaker label: the display name, nothing for the Narrator.
        if (p.charName != "Narrator") {
            const int k = castIndex(cast, p.charName);
            // A speaker outside the cast is labelled with the name as imported, and so is an
            // Arabic one without a display name. Otherwise the label takes the cast list's
            // spelling, so a name that differs only in case comes out uniform.
            if (k < 0)
                s.speakerLabel = p.charName;
            else if (out.arabic)
                s.speakerLabel = !arabic[k].empty() ? arabic[k] : p.charName;
            else
                s.speakerLabel = cast[k];
        }

        s.isChoice = isChoicePassage(p);
        if (s.isChoice) {
            // A choice shows at most three links: with five links, only indices 0 to 2 get a
            // stored choice, while s.links keeps all five.
            for (std::size_t j = 0; j < std::min<std::size_t>(p.links.size(), 3); ++j) {
                const ChoiceLabel c = choiceLabelOf(p, j);
                StoredChoice choice;
                choice.label = c.label;
                choice.price = c.price;
                if (out.arabic) {
                    // Shaped with the Latin name tokens in place, then the tokens replaced by
                    // the display-form names, as the passage node does with its line.
                    choice.label = platform::ArabicShaper::Shape(choice.label, rtl);
                    // defaults[k] is the token to look for and arabic[k] the name already in
                    // display form. Replacing before shaping would run those names through the
                    // shaper a second time.
                    const auto defaults = stage.castNames("ar");
                    for (std::size_t k = 0; k < defaults.size() && k < arabic.size(); ++k)
                        if (!arabic[k].empty())
                            choice.label = text::replaceAll(choice.label, defaults[k], arabic[k]);
                }
                s.choices.push_back(std::move(choice));
            }
        }
        s.onStart = startHandlers(p.cues);
        s.onDisable = endHandlers(p.cues);
        out.passages.push_back(std::move(s));
    }
    return out;
}

int bakeAll(ImportStage& stage, const std::string& contentDir, const std::string& outDir, std::ostream& out,
            std::ostream& err) {
    std::error_code ec;
    // Stopping here also keeps the sweep at the end from running: with nothing recorded as
    // written, it would delete every stored chapter in the local_ folders.
    if (!fs::is_directory(contentDir, ec)) {
        err << "storyc bake: no story folder " << contentDir << "\n";
        return 1;
    }
    int status = 0;
    int baked = 0;
    int languages = 0;
    std::set<fs::path> written;
    // Used with regex_match, so the whole name must fit, in this case: CHAPTER3.txt is taken,
    // chapter3.txt and CHAPTER3.txt.bak are passed over without a message.
    const std::regex chapterFile("CHAPTER([0-9]+)\\.txt");

    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(contentDir, ec))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the messages in the same order from run
    // to run.
    std::sort(folders.begin(), folders.end());

    for (const fs::path& folder : folders) {
        const std::string lang = folder.filename().string();
        if (!isKnownLanguage(lang)) {
            err << "storyc bake: " << folder.string() << ": not a language folder of the game, skipped\n";
            continue;
        }
        std::vector<std::pair<int, fs::path>> files;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            std::smatch m;
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || !std::regex_match(name, m, chapterFile)) continue;
            int n = 0;
            if (!text::parseInt(m[1].str(), n) || n < 1 || n > 14) {
                err << "storyc bake: " << entry.path().string()
                    << ": the game has chapters 1 to 14 only, skipped\n";
                continue;
            }
            files.emplace_back(n, entry.path());
        }
        // Pairs compare by number first, so chapter 2 comes before chapter 10, which sorting by
        // file name would reverse.
        std::sort(files.begin(), files.end());
        if (files.empty()) continue;
        ++languages;
        for (const auto& [n, file] : files) {
            auto bytes = platform::readFile(file);
            if (!bytes) {
                err << "storyc bake: cannot read " << file.string() << "\n";
                status = 1;
                continue;
            }
            const std::string rootName = lang + "Chapter" + std::to_string(n);
            // For "ar" and chapter 5 this gives Chapters/local_ar/arChapter5.chapter under outDir.
            const fs::path target =
                fs::path(outDir) / "Chapters" / ("local_" + lang) / (rootName + ".chapter");
            // A source that fails keeps its earlier stored chapter (the bake fails anyway).
            written.insert(target.lexically_normal());
            ImportedChapter chapter = stage.import(*bytes, lang);
            if (!chapter.built) {
                err << "storyc bake: " << file.string() << ": " << chapter.error << "\n";
                status = 1;
                continue;
            }
            // A stopped import is reported but does not fail the bake: the passages read before
            // the stop are still stored.
            for (const auto& issue : chapter.issues)
                if (issue.kind == JsonParserScript::ImportIssue::Kind::StoppedImport)
                    err << "storyc bake: " << file.string() << ": " << issue.what << "\n";
            const StoredChapter storedChapter = bakeChapter(chapter, rootName, stage);
            const std::string stored = writeStoredChapter(storedChapter);
            if (stored.empty()) {
                err << "storyc bake: " << file.string() << ": the stored chapter writer produced nothing\n";
                status = 1;
                continue;
            }
            // The game refuses a stored chapter beyond its limits: say so now, not on a
            // player's screen.
            if (storedChapter.passages.size() > kMaxStoredChapterPassages ||
                stored.size() > kMaxStoredChapterBytes) {
                err << "storyc bake: " << file.string() << ": " << storedChapter.passages.size()
                    << " passages in " << stored.size() << " bytes; the game reads chapters of at most "
                    << kMaxStoredChapterPassages << " passages and " << kMaxStoredChapterBytes
                    << " bytes: split the chapter\n";
                status = 1;
                continue;
            }
            std::string error;
            if (!writeAtomically(target, stored, error)) {
                err << "storyc bake: " << error << "\n";
                status = 1;
                continue;
            }
            ++baked;
        }
    }

    // Stored chapters whose source is gone would still be played: remove them.
    const fs::path chapters = fs::path(outDir) / "Chapters";
    // Files are collected first and removed afterwards, so the directory tree does not change
    // under the recursive iterator.
    std::vector<fs::path> stale;
    if (fs::is_directory(chapters, ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(chapters, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".chapter") continue;
            // Both sides are normalized, so an output folder given as ./out still matches the
            // recorded paths.
            if (written.count(entry.path().lexically_normal())) continue;
            // Only files directly inside a folder whose name begins with local_ may be removed;
            // other .chapter files below Chapters stay.
            if (entry.path().parent_path().filename().string().rfind("local_", 0) != 0) continue;
            stale.push_back(entry.path());
        }
    }
    for (const fs::path& file : stale) {
        out << "removed " << file.string() << " (no source)\n";
        fs::remove(file, ec);
    }
    out << "baked " << baked << " chapters of " << languages << " languages into " << chapters.string()
        << "\n";
    return status;
}
