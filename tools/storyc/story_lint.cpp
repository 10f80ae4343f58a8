/*
 * Checks imported chapters for mistakes and words each as a finding with a fix. lintChapter runs a
 * ChapterLint over one file: import issues first, then names, then each passage by itself, and
 * last a walk along the links that tracks who is on stage. lintLanguage compares the priced choice
 * labels of several files, which no single chapter can show. formatFinding makes the one-line text
 * of a finding and escapes control characters in it.
 */
#include "story_lint.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "model/progress.h"
#include "platform/text.h"
#include "stage/background_words.h"
#include "story_rules.h"

using stage::findBackgroundWord;
using stage::kBackgroundWords;
using story::JsonParserScript;

namespace text = platform::text;
using Issue = JsonParserScript::ImportIssue;

namespace {

// The authors' table, as the fix of every emotion finding.
std::string emotionFix() {
    std::string words;
    const auto& table = authorEmotionWords();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The last word is joined with "or", the others with commas: three words give "a, b or c",
        // and a single word stands alone.
        if (i) words += i + 1 == table.size() ? " or " : ", ";
        words += table[i];
    }
    return "write one of " + words + " (content/AUTHORING.md says which fits which line)";
}

// Settings keys of the game: a bought choice is stored under its label, so a priced label
// must never be one of them.
bool isGameSettingsKey(const std::string& label) {
    return model::isGameKey(label);  // the game's own keys, as the model holds them
}

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

std::string backgroundList() {
    std::string out;
    for (const auto& b : kBackgroundWords) {
        if (!out.empty()) out += ", ";
        out += b.word;
    }
    return out;
}

// Holds references to the file name, the chapter and the vocabulary, so all three must outlive it.
// An object is good for one run, because run() moves the findings out and leaves byName_ filled.
class ChapterLint {
  public:
    ChapterLint(const std::string& file, const ImportedChapter& ch, const LintVocabulary& v)
        : file_(file), ch_(ch), vocab_(v) {
        // Upper-cased once here, so isCast has to convert only the name it is asked about.
        for (const std::string& n : v.cast) castUpper_.push_back(text::toUpper(n));
    }

    // An unreadable file or one without passages ends the run with a single finding, since the
    // later checks would only add follow-on errors such as a missing START. After that the order
    // matters: byName_ must be complete before passage() and reachability() look up link targets.
    std::vector<LintFinding> run() {
        if (!ch_.built) {
            add("", true, "the file is not a chapter the game can read: " + ch_.error,
                "write valid JSON: one object with a \"passages\" array of passage objects");
            // out_ is a member, so a plain return would copy the findings instead of moving them.
            return std::move(out_);
        }
        if (!ch_.hasPassages) {
            add("", true, "the file has no \"passages\" array, so the chapter is empty",
                "put the passages in an array under the key \"passages\"");
            return std::move(out_);
        }
        importIssues();
        // emplace keeps the first index of a repeated name, the one that links reach.
        for (std::size_t i = 0; i < ch_.passages.size(); ++i) byName_.emplace(ch_.passages[i].name, i);
        names();
        for (const ImportedPassage& p : ch_.passages) passage(p);
        reachability();
        return std::move(out_);
    }

  private:
    void add(const std::string& passage, bool error, std::string what, std::string fix) {
        out_.push_back({file_, passage, error, std::move(what), std::move(fix)});
    }

    // The whole name must match, but case does not count: "duza" and "Duza" are the same cast
    // member.
    bool isCast(const std::string& name) const {
        const std::string u = text::toUpper(name);
        return std::find(castUpper_.begin(), castUpper_.end(), u) != castUpper_.end();
    }

    // Translates what the importer reported into findings. An issue that costs the passage its
    // line, links or scene change is mostly an error; a missing "text" is only a warning.
    void importIssues() {
        for (const Issue& i : ch_.issues) {
            const std::string& where = i.passageName;
            switch (i.kind) {
                case Issue::Kind::StoppedImport:
                    // The passage that stopped the import has no name to show, so its number
                    // stands in.
                    add("#" + std::to_string(i.passage), true,
                        i.what +
                            ", so the passages after it are missing and the chapter has no first passage",
                        "give every passage a \"name\" string");
                    break;
                case Issue::Kind::MissingKey:
                    if (i.key == "tags" || i.key == "links") break;  // absent means none
                    if (i.key == "text")
                        add(where, false,
                            "the passage has no \"text\": no speaker, no line and no links are read",
                            "add its text: Speaker: (emotion) The line., a blank line and the link block");
                    else
                        add(where, true,
                            "a link without \"name\": this link and the ones after it are not read",
                            "give every link object a \"name\": \"Display text|target\" or \"target\"");
                    break;
                case Issue::Kind::WrongType:
                    add(where, true, i.what + ": the " + i.step + " of this passage are not read",
                        "write \"text\" and link names as strings, \"tags\" and \"links\" as arrays");
                    break;
                case Issue::Kind::NoLineFeed:
                    add(where, true,
                        "a CHANGE passage whose text has no line feed: the scene does not change and the "
                        "tags "
                        "after CHANGE are not read",
                        "write the scene line, a blank line and the link block: "
                        "SCHOOLYARD-Duza-Chloe\\n\\n[[next]]");
                    break;
                case Issue::Kind::UnclosedMark:
                    add(where, true, i.what + ", so the line, its emotion and its links are not read",
                        "write the mark as (happy) right after the speaker's colon, and use no other round "
                        "brackets in the line");
                    break;
            }
        }
    }

    void names() {
        std::map<std::string, int> seen;
        int starts = 0;
        int ends = 0;
        for (const ImportedPassage& p : ch_.passages) {
            // Comparing with exactly 2 reports each repeated name once, at its second use; a third
            // or fourth copy adds nothing.
            if (++seen[p.name] == 2)
                add(p.name, true,
                    "two passages have this name: links and saved progress reach only the first",
                    "give each passage its own name");
            // Starts and ends are counted apart from the name check, so differently written starts
            // such as START and Start are not duplicates but still add up to two.
            if (isStartPassage(p.name)) ++starts;
            if (isEndPassage(p.name)) ++ends;
        }
        if (starts == 0)
            add("", true, "no passage is named START, so the chapter has no first passage and cannot start",
                "name the first passage START");
        if (starts > 1)
            add(ch_.firstPassage.value_or(""), true,
                "several passages are named START (any case); the last of them is the first passage",
                "name only the first passage START");
        if (ends == 0)
            add("", true, "the chapter has no end passage, so it can never be finished",
                "name the last passage chapterend (no link block, an empty \"links\" array)");
    }

    // Checks that need no other passage than a link's target. Scene changes and change rooms skip
    // the speaker check, since they have no spoken line to judge, and the Arabic check runs for
    // "ar" files only.
    void passage(const ImportedPassage& p) {
        const bool choice = isChoicePassage(p);
        const bool change = p.isChangeScene || p.isChangeRoom;

        // Links.
        for (std::size_t j = 0; j < p.links.size(); ++j) {
            const std::string& target = p.links[j];
            if (byName_.count(target)) continue;
            std::string fix = "write the name of a passage of this file as the link's target";
            // The fix follows the likeliest slip. A target such as "Go home->home" gets the advice
            // on the bar syntax. If instead the file writes "Go home" as name and "home" as link,
            // the advice is to write "Go home|home". The arrow is tested first, so it wins when
            // both apply.
            if (target.find("->") != std::string::npos)
                fix = "links written label->target are not split by the game: write \"label|target\"";
            else if (j < p.linkKeys.size() && !p.linkKeys[j].empty() && p.linkKeys[j] != target)
                fix = "the game reads only the link's \"name\", not its \"link\" " + inQuotes(p.linkKeys[j]) +
                      ": write the name as " + inQuotes(target + "|" + p.linkKeys[j]);
            add(p.name, true,
                "link " + std::to_string(j) + " leads to " + inQuotes(target) + ", which names no passage",
                fix);
        }
        // The further links are reported here because neither the bake nor choices() looks past
        // the third.
        if (choice && p.links.size() > 3)
            add(p.name, true,
                "a choice passage with " + std::to_string(p.links.size()) +
                    " links: only the first three can be chosen",
                "offer at most three choices");
        if (change && p.links.size() > 1)
            add(p.name, false,
                std::string(p.isChangeScene ? "a scene change" : "a change room") +
                    " with several links: only the first is followed",
                "give it one link");
        // A passage without links is legal only as the chapter end, where having none is expected.
        if (p.links.empty() && !isEndPassage(p.name))
            add(p.name, true,
                "the passage has no link and is not the chapter end: the game cannot move on from it",
                "link it to the passage that follows, or name it chapterend");

        if (p.isChangeScene) sceneLine(p);
        if (!change) speaker(p, choice);
        if (choice) choices(p);
        if (p.isChangeRoom) changeRoom(p);
        if (ch_.lang == "ar") arabicTokens(p);
    }

    void sceneLine(const ImportedPassage& p) {
        int backgrounds = 0;
        int characters = 0;
        for (const std::string& w : p.itemsToActivate) {
            if (w.empty()) {
                // An empty word is reported by itself and counts neither as background nor as
                // character.
                add(p.name, true, "an empty scene word (a dash, blanks and a dash in a row)",
                    "separate the scene words by single dashes");
            } else if (findBackgroundWord(w)) {
                // Backgrounds are tested before the cast, so a word that is both counts as a
                // background.
                ++backgrounds;
            } else if (isCast(w)) {
                ++characters;
            } else {
                add(p.name, true,
                    "the scene word " + inQuotes(w) +
                        " is neither a background nor a cast name: the stage "
                        "ignores it",
                    "use a background word (" + backgroundList() + ") or a character's name");
            }
        }
        // Only recognized cast names are counted. Three names give this warning; two names and one
        // misspelt word give only the error for that word.
        if (characters > 2)
            add(p.name, false, "more than two characters in one scene: the stage has two places",
                "name at most two characters in a scene line");
        if (backgrounds > 1)
            add(p.name, false, "several background words in one scene line: only the last one is shown",
                "name one background per scene line");
    }

    // The branches form one chain, so a line gets at most one finding about its speaker or
    // emotion, the most basic first. The emotion is judged only for a speaker in the cast: for the
    // Narrator or an unknown name it would say nothing useful.
    void speaker(const ImportedPassage& p, bool choice) {
        const std::string& s = p.charName;
        if (s.empty()) {
            add(p.name, false, "the line has no speaker prefix: it shows without a speaker",
                "start the text with Narrator: or a character's name and a colon");
        } else if (s == "Narrator") {
            if (choice)
                add(p.name, false, "a choice spoken by the Narrator: the stage cannot show the speaker",
                    "let a character on stage speak the choice");
        } else if (!isCast(s)) {
            // Arabic files get the shorter advice, because the Latin default name is not replaced
            // there during the import.
            std::string fix = "write a character's name";
            if (ch_.lang != "ar") fix += " as the file's default name (it is replaced by the display name)";
            fix += ", or Narrator exactly";
            add(p.name, true,
                "the speaker " + inQuotes(s) + " is not in the cast: nobody is animated or looked at", fix);
        } else if (!p.emotion.empty() && !isPlayableEmotion(p.emotion)) {
            // This compares the emotion after the importer's mapping, and is an error. The next
            // branch compares the word as the author wrote it, and only warns, because the mapped
            // emotion can still be played.
            add(p.name, true, "the characters cannot play the emotion " + inQuotes(p.emotion), emotionFix());
        } else if (p.emotionWord && !isAuthorEmotionWord(*p.emotionWord)) {
            // A word the importer knows but maps to a look that rarely fits it ("shy" shows
            // tears, "scared" a scowl).
            add(p.name, false,
                "the emotion word " + inQuotes(*p.emotionWord) + " is outside the authors' table: it plays " +
                    p.emotion,
                emotionFix());
        }
        // Stands outside the chain, so it can add a second finding to the same passage. An empty
        // emotion together with an opening bracket means the mark was not taken out of the line.
        if (p.emotion.empty() && p.text.find('(') != std::string::npos && !p.isChangeScene)
            add(p.name, false,
                "round brackets in a passage without a link block stay in the line as text (it gets no "
                "emotion)",
                "drop the brackets, or give the passage its link block");
    }

    void choices(const ImportedPassage& p) {
        int priced = 0;
        int shown = 0;
        // Reads the same three links as bakeChapter and through the same choiceLabelOf, so the
        // labels and prices judged here are the ones that get stored.
        for (std::size_t j = 0; j < std::min<std::size_t>(p.links.size(), 3); ++j) {
            const ChoiceLabel c = choiceLabelOf(p, j);
            ++shown;
            if (c.malformedPrice)
                add(p.name, true, "malformed priced choice " + inQuotes(c.label) + ": the price is not read",
                    "write the price first as {N}, N a whole number of gems from 1: {3} Display text|target");
            if (c.price > 0) ++priced;
            if (c.label.empty())
                add(p.name, true, "choice " + std::to_string(j) + " shows an empty label",
                    "write the display text before the bar: Display text|target");
            // Only priced labels matter here, because a free choice is not stored as bought.
            if (c.price > 0 && isGameSettingsKey(c.label))
                add(p.name, true,
                    "the priced label " + inQuotes(c.label) +
                        " is a settings key of the game: buying it would overwrite that setting",
                    "choose another label");
        }
        // With two choices at {2} and {5}, priced and shown are both 2 and the warning appears;
        // one free choice among them makes priced smaller. The test for more than zero keeps
        // passages without prices out.
        if (priced > 0 && priced == shown)
            add(p.name, false,
                "every choice of this passage has a price: a player without gems is stuck at the shop",
                "offer a free choice next to a priced one");
    }

    void changeRoom(const ImportedPassage& p) {
        if (p.links.empty()) return;
        // Only the first link counts, since a change room follows no other. A target that does not
        // exist is left alone here, because passage() has already reported it.
        auto it = byName_.find(p.links[0]);
        if (it != byName_.end() && !ch_.passages[it->second].isChangeScene)
            add(p.name, false,
                "the passage after a change room is not a scene change: the stage is not set again",
                "follow the change room with a CHANGE passage");
    }

    void arabicTokens(const ImportedPassage& p) {
        for (const std::string& name : vocab_.arabicNames) {
            // Searching for an empty string succeeds at position 0, so without this skip a cast
            // member with no Arabic name would raise a warning in every passage.
            if (name.empty()) continue;
            bool found = p.text.find(name) != std::string::npos || p.charName.find(name) != std::string::npos;
            // The link names are searched as the file writes them, because they carry the display
            // text; the split targets in p.links do not.
            for (const std::string& l : p.linkNames) found = found || l.find(name) != std::string::npos;
            // One finding per name and passage, however many times and in however many places the
            // name appears.
            if (found)
                add(p.name, false,
                    "an Arabic display name is written out: Arabic files keep the Latin name tokens",
                    "write the character's default name (for example Duza); the game puts in the Arabic "
                    "name");
        }
    }

    // Reachability from the first passage along the links the game can take, and whether
    // every speaker stands on stage on every path to their line.
    void reachability() {
        // Without a first passage there is nothing to start from, and names() has already reported
        // the missing START.
        if (!ch_.firstPassage) return;
        const std::size_t n = ch_.passages.size();
        auto start = byName_.find(*ch_.firstPassage);
        if (start == byName_.end()) return;
        // The first passage is the last START: find its index among the duplicates.
        std::size_t first = start->second;
        // byName_ holds the first passage of the name, while the game starts at the last one. If
        // passages 0 and 7 are both called START, byName_ gives 0 and this loop ends with 7.
        for (std::size_t i = 0; i < n; ++i)
            if (isStartPassage(ch_.passages[i].name) && ch_.passages[i].name == *ch_.firstPassage) first = i;

        std::vector<std::vector<std::size_t>> next(n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t k : followedLinks(ch_.passages[i])) {
                auto it = byName_.find(ch_.passages[i].links[k]);
                // Links to unknown names are dropped from the graph; passage() has reported them.
                if (it != byName_.end()) next[i].push_back(it->second);
            }

        // Who is on stage for sure when a passage shows: the characters of the last scene
        // line on every path, plus speakers of choice passages (a choice puts its speaker on
        // stage). A must-analysis: the sets only shrink, so it ends.
        using Cast = std::set<std::string>;
        // No value means the passage has not been reached; an empty set means it has been reached
        // with nobody sure to be on stage. The two must stay apart, as the first drives the
        // unreachable warning.
        std::vector<std::optional<Cast>> onStage(n);
        onStage[first] = Cast{};
        std::deque<std::size_t> work{first};
        while (!work.empty()) {
            const std::size_t i = work.front();
            work.pop_front();
            const ImportedPassage& p = ch_.passages[i];
            // A copy, because the passage's own effect applies to its successors: onStage[i] stays
            // the state on arrival, whatever the passage changes in out.
            Cast out = *onStage[i];
            if (p.isChangeScene) {
                // A scene line replaces the whole cast on stage, so the names from the previous
                // scene do not carry over.
                out.clear();
                for (const std::string& w : p.itemsToActivate)
                    if (isCast(w)) out.insert(text::toUpper(w));
            } else if (isChoicePassage(p) && isCast(p.charName)) {
                out.insert(text::toUpper(p.charName));
            }
            for (std::size_t s : next[i]) {
                // The first arrival takes over the set as it is. Intersecting with an assumed
                // empty set instead would leave nobody on stage anywhere.
                if (!onStage[s]) {
                    onStage[s] = out;
                    work.push_back(s);
                    continue;
                }
                // Where paths join, only characters present on each of them remain: {CHLOE, DUZA}
                // from one side and {DUZA} from the other give {DUZA}.
                Cast meet;
                std::set_intersection(onStage[s]->begin(), onStage[s]->end(), out.begin(), out.end(),
                                      std::inserter(meet, meet.begin()));
                // The intersection is a subset of the old set, so an equal size means nothing
                // changed. Only a smaller set puts the passage back in the queue, to carry the
                // loss on to its successors.
                if (meet.size() != onStage[s]->size()) {
                    onStage[s] = std::move(meet);
                    work.push_back(s);
                }
            }
        }

        for (std::size_t i = 0; i < n; ++i) {
            const ImportedPassage& p = ch_.passages[i];
            // The walk began at the first passage and followed each usable link, so a passage
            // still without a value cannot be reached.
            if (!onStage[i]) {
                add(p.name, false, "no link from START reaches this passage: players never see it",
                    "link to it from the passage before it, or remove it");
                continue;
            }
            // Only cast members can be missing from the stage; a speaker outside the cast is the
            // business of speaker().
            if (p.isChangeScene || p.isChangeRoom || !isCast(p.charName)) continue;
            if (!onStage[i]->count(text::toUpper(p.charName)))
                add(p.name, false,
                    inQuotes(p.charName) + " speaks but is not on stage on some path to this passage",
                    "name " + p.charName + " in the scene line of the scene change before it");
        }
    }

    const std::string& file_;
    const ImportedChapter& ch_;
    const LintVocabulary& vocab_;
    std::vector<std::string> castUpper_;
    std::map<std::string, std::size_t> byName_;  // the first passage of each name
    std::vector<LintFinding> out_;
};

}  // namespace

// The temporary lives until the end of the full expression, so the references it holds stay valid
// during the run.
std::vector<LintFinding> lintChapter(const std::string& file, const ImportedChapter& chapter,
                                     const LintVocabulary& vocabulary) {
    return ChapterLint(file, chapter, vocabulary).run();
}

// Expects the files of one language together, since labels are compared across everything passed
// in. The order of the files decides which use counts as the first.
std::vector<LintFinding> lintLanguage(const std::vector<LintedFile>& files) {
    std::vector<LintFinding> out;
    std::map<std::string, std::pair<std::string, std::string>> seen;  // label -> file, passage
    for (const LintedFile& f : files) {
        for (const ImportedPassage& p : f.chapter.passages) {
            if (!isChoicePassage(p)) continue;
            for (std::size_t j = 0; j < std::min<std::size_t>(p.links.size(), 3); ++j) {
                const ChoiceLabel c = choiceLabelOf(p, j);
                if (c.price <= 0) continue;
                // emplace leaves an existing entry alone, so the second and each later use are
                // reported against the first one. Labels are compared exactly, so a difference in
                // case makes them distinct.
                auto [it, fresh] = seen.emplace(c.label, std::make_pair(f.file, p.name));
                if (!fresh)
                    out.push_back(
                        {f.file, p.name, true,
                         "the priced label " + inQuotes(c.label) + " is also used in " + it->second.first +
                             ", passage " + inQuotes(it->second.second) +
                             ": the game remembers a bought choice by its label, so buying one buys both",
                         "make every priced label unique across the chapters of a language"});
            }
        }
    }
    return out;
}

// Names come from the story file, where JSON escapes can put any character into them: a
// NUL or an escape sequence printed raw would garble the author's terminal, or hide or
// fake findings. Control characters (C0, DEL and C1) are written as escapes instead.
std::string printable(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    char buf[8];
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Plain char may be signed; without the cast the bytes of non-ASCII letters could be
        // negative and pass the test for values below 0x20.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else if (c == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 1]) <= 0x9f) {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(s[i + 1]));
            out += buf;
            // The second byte is already part of the escape and must not be written again.
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string formatFinding(const LintFinding& f) {
    std::string s = f.file + ": ";
    // Findings about the whole file carry an empty passage name and leave this part out.
    if (!f.passage.empty()) s += "passage " + inQuotes(f.passage) + ": ";
    s += f.error ? "error: " : "warning: ";
    s += f.what + ". Fix: " + f.fix;
    // Escaping the finished line covers the file name, the passage name and all quoted text at
    // once. A line feed would be escaped too, so the caller has to add its own after this call.
    return printable(s);
}
