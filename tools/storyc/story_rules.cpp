/*
 * Turns the imported form of a passage into answers about play: price and label of a choice, links
 * that can be taken, handlers to run, and whether an emotion word is usable. The functions keep no
 * state between calls. Link questions build on each other: followedLinks asks isChoicePassage,
 * which reads the price through choiceLabelOf and parseChoiceLabel.
 */
#include "story_rules.h"

#include "platform/text.h"

using story::JsonParserScript;

namespace text = platform::text;

// "{12} Stay" gives price 12 and label "Stay". A malformed price such as "{0} Stay" keeps the
// whole text as label and price 0, so callers have to look at malformedPrice to tell it from a
// free choice.
ChoiceLabel parseChoiceLabel(std::string_view display) {
    ChoiceLabel out;
    const std::string d = text::trim(display);
    out.label = d;
    if (d.empty() || d[0] != '{') return out;
    const std::size_t close = d.find('}');
    int price = 0;
    if (close == std::string::npos ||
        !text::parseInt(text::trim(std::string_view(d).substr(1, close - 1)), price) || price < 1) {
        out.malformedPrice = true;
        return out;
    }
    out.price = price;
    out.label = text::trim(std::string_view(d).substr(close + 1));
    return out;
}

// An index past the link names gives an empty, free label instead of reading out of range.
ChoiceLabel choiceLabelOf(const ImportedPassage& p, std::size_t j) {
    if (j >= p.linkNames.size()) return {};
    return parseChoiceLabel(JsonParserScript::splitLinkName(p.linkNames[j]).display);
}

bool isChoicePassage(const ImportedPassage& p) {
    if (p.isChangeScene || p.isChangeRoom) return false;
    if (p.links.size() >= 2) return true;
    return p.links.size() == 1 && choiceLabelOf(p, 0).price > 0;
}

bool isEndPassage(const std::string& name) {
    const std::string u = text::toUpper(name);
    return u == "CHAPTEREND" || u == "CHAPTEREND1";
}

bool isStartPassage(const std::string& name) {
    return text::toUpper(name) == "START";
}

// Four links on an ordinary choice give 0, 1, 2; three links on a chapter end give 1, 2. A chapter
// end whose single link is priced gives none, as the loop starts at 1.
std::vector<std::size_t> followedLinks(const ImportedPassage& p) {
    std::vector<std::size_t> out;
    const std::size_t n = p.links.size();
    if (p.isChangeScene || p.isChangeRoom) {
        if (n > 0) out.push_back(0);
    } else if (isChoicePassage(p)) {
        for (std::size_t k = isEndPassage(p.name) ? 1 : 0; k < std::min<std::size_t>(n, 3); ++k)
            out.push_back(k);
    } else if (n > 0 && !isEndPassage(p.name)) {
        out.push_back(0);
    }
    return out;
}

// Music comes before the call sound. callTag holds one value, so at most two handlers result.
std::vector<std::string> startHandlers(const JsonParserScript::PassageCues& cues) {
    std::vector<std::string> out;
    if (cues.suspenseMusic == -1) out.push_back("SuspensfulMusic");
    if (cues.suspenseMusic == 1) out.push_back("StopSuspensfulMusic");
    if (cues.callTag == "INCOMING") out.push_back("IncomingCall");
    if (cues.callTag == "OUTGOING") out.push_back("OutgoingCall");
    if (cues.callTag == "SCHOOLRINGING") out.push_back("SchoolRing");
    if (cues.callTag == "KNOCKING") out.push_back("Knocking");
    return out;
}

std::vector<std::string> endHandlers(const JsonParserScript::PassageCues& cues) {
    // Every call sound plays on the ringing channel; it stops when the player leaves the
    // passage that started it.
    if (!cues.callTag.empty()) return {"StopRinging"};
    return {};
}

// The match is exact, so "happy" in lower case is not playable.
bool isPlayableEmotion(const std::string& emotion) {
    for (const char* state :
         {"NORMAL", "HAPPY", "SAD", "ANGRY", "THINKING", "CHEER", "BLUSH", "AFRAID", "SURPRISED", "WORRIED"})
        if (emotion == state) return true;
    return false;
}

const std::vector<std::string>& authorEmotionWords() {
    static const std::vector<std::string> words = {"normal", "happy",     "smile",   "excited",
                                                   "cheer",  "sad",       "blush",   "angry",
                                                   "afraid", "surprised", "worried", "thinking"};
    return words;
}

bool isAuthorEmotionWord(const std::string& word) {
    const std::string lower = text::toLower(text::trim(word));
    for (const std::string& w : authorEmotionWords())
        if (lower == w) return true;
    return false;
}

std::optional<std::string> emotionWordOf(std::string_view whole) {
    // The importer's rules 1 to 4, without the rest: the link block, the speaker prefix, then
    // what stands between the first "(" and the first ")".
    std::size_t cut = whole.find("\n\n[[");
    // A block at the very start leaves no line before it and counts as no block.
    if (cut == std::string_view::npos || cut == 0) {
        cut = whole.find("\n[[");
        if (cut == 0) cut = std::string_view::npos;
    }
    if (cut == std::string_view::npos) return std::nullopt;
    std::string_view line = whole.substr(0, cut);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon >= 1) line = line.substr(colon + 1);
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')');
    // "()" passes this test and gives an empty word, which is not the same as no word.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    return text::trim(line.substr(open + 1, close - open - 1));
}
