#pragma once
// The authoring rules the story tool adds to the importer's reading of a chapter: which
// passages offer choices, how a priced choice is written, which links the game can follow,
// and which handler each cue runs. Bake, lint and graph all read a chapter through these.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import_stage.h"

// A choice label as written before the bar of a link: an optional price "{N} " first.
struct ChoiceLabel {
    std::string label;            // what the button shows (the bought-choice key when priced)
    int price = 0;                // gems; 0: free
    bool malformedPrice = false;  // starts with "{" but is not "{N}" with N a whole number from 1
};
ChoiceLabel parseChoiceLabel(std::string_view display);

// The choice label of link j of a passage (the display text of its "name").
ChoiceLabel choiceLabelOf(const ImportedPassage& p, std::size_t j);

// A choice passage has two or more links, or one priced link; scene changes and change
// rooms never offer choices (the game moves on along link 0).
bool isChoicePassage(const ImportedPassage& p);
// Upper-cased name "CHAPTEREND" or "CHAPTEREND1".
bool isEndPassage(const std::string& name);
bool isStartPassage(const std::string& name);
// The links the game can take from a passage, by index: link 0 for a line passage (none on
// a chapter end, whose link 0 finishes the chapter), links 0 to 2 for a choice (1 and 2 on a
// chapter end), link 0 for a scene change or a change room.
std::vector<std::size_t> followedLinks(const ImportedPassage& p);

// The handler names of the passage node that the cue tags run when the passage becomes
// active, and when it is left.
std::vector<std::string> startHandlers(const JsonParserScript::PassageCues& cues);
std::vector<std::string> endHandlers(const JsonParserScript::PassageCues& cues);

// The emotions the characters have animations for (a stored emotion, upper case).
bool isPlayableEmotion(const std::string& emotion);

// The emotion words authors write (the table in content/AUTHORING.md), lower case: each
// plays a state whose look fits its use. The importer reads more words ("shy", "scared",
// "confused", "sleepy", ...) but shows them with a look that rarely fits, so lint warns.
const std::vector<std::string>& authorEmotionWords();
bool isAuthorEmotionWord(const std::string& word);

// The emotion word of a passage's text as written (trimmed, case kept), or none when the
// text has no link block or no closed mark (then the passage gets no word of its own).
std::optional<std::string> emotionWordOf(std::string_view text);
