/*
 * Fills a text label from the catalogue by its key, both when its object becomes active and when
 * TextManager asks after a language change, so hidden labels catch up at their next showing.
 */
#include "localisation/tx_loc.h"

#include "localisation/text_manager.h"
#include "model/language.h"
#include "platform/arabic_shaper.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"

namespace localisation {

void tx_LOC::onEnable() {
    Refresh();
}

void tx_LOC::Refresh() {
    // Until a catalogue is in force the label keeps the text it was authored with.
    if (!TextManager::setLng) return;
    platform::TextLabel* label = object().get<platform::TextLabel>();
    if (!label) {
        platform::Log::write("tx_LOC: " + describe() + " has no text label for \"" + STRING + "\"");
        return;
    }
    std::string text = TextManager::GetText(STRING).value_or(STRING);
    if (model::Language::rightToLeft()) {
        platform::ShapeOptions options;
        options.rightToLeft = true;
        label->text = platform::ArabicShaper::Shape(text, options);
        label->lineSpacing = -1.f;
    } else {
        label->text = std::move(text);
        // Set back explicitly, because the same label may have been given -1 under a right-to-left
        // language.
        label->lineSpacing = 1.f;
    }
}

}  // namespace localisation
