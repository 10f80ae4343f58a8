/*
 * Builds one JSON document from an imported chapter and returns it as text with a two-space
 * indent. The ordered JSON type keeps keys in the order they are assigned, so dumps of two imports
 * can be compared line by line.
 */
#include "story_dump.h"

#include <nlohmann/json.hpp>

std::string dumpChapter(const ImportedChapter& chapter) {
    nlohmann::ordered_json doc;
    // A chapter without a first passage gets an explicit null, so the key is present either way
    // and differs from an empty name.
    doc["firstPassage"] = chapter.firstPassage ? nlohmann::ordered_json(*chapter.firstPassage) : nullptr;
    doc["passages"] = nlohmann::ordered_json::array();
    for (const ImportedPassage& p : chapter.passages) {
        nlohmann::ordered_json j;
        j["name"] = p.name;
        j["charName"] = p.charName;
        j["text"] = p.text;
        j["emotion"] = p.emotion;
        j["links"] = p.links;
        j["itemsToActivate"] = p.itemsToActivate;
        j["isChangeScene"] = p.isChangeScene;
        j["isChangeRoom"] = p.isChangeRoom;
        j["isChangeCharsDefaultClothes"] = p.isChangeCharsDefaultClothes;
        j["hasSms"] = p.cues.hasSms;
        j["hasCall"] = p.cues.hasCall;
        j["callTag"] = p.cues.callTag;
        j["isThinking"] = p.cues.isThinking;
        j["suspenseMusic"] = p.cues.suspenseMusic;
        j["active"] = p.active;
        doc["passages"].push_back(std::move(j));
    }
    // The importer's strings are valid UTF-8 (broken input was replaced on the way in).
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
