#include "story/passag_script.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "model/progress.h"
#include "model/wallet.h"
#include "platform/animator.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "platform/text.h"
#include "platform/text_metrics.h"
#include "stage/character_script.h"
#include "stage/ref_script.h"
#include "story/chapter_control.h"
#include "story/chapter_script.h"
#include "story/story_menus.h"
#include "story/wardrobe.h"

namespace story {

using audio::AudioManager;
using stage::CharacterScript;
using stage::RefScript;

using platform::Ref;
using platform::SceneObject;
using platform::TextLabel;

namespace {

platform::StaticState::Registration resetShared([] {
    PassagScript::Instance = nullptr;
    PassagScript::topLimit = 0;
    PassagScript::shopPanel = nullptr;
    PassagScript::videoFinished = nullptr;
    PassagScript::videoNotFinished = nullptr;
    PassagScript::askTowatchVideo = nullptr;
    PassagScript::dropDownMenu = nullptr;
    PassagScript::changeroom = nullptr;
    PassagScript::oneFrame = {};
    PassagScript::activationObserver = nullptr;
});

bool showing(const Ref<SceneObject>& panel) {
    SceneObject* o = panel.get();
    return o && o->activeSelf();
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xd800 && c <= 0xdbff;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xdc00 && c <= 0xdfff;
}

}  // namespace

void PassagScript::Init(bool, bool, std::string, bool, int) {
    // The cue values reach the player through the event lists the stored chapter holds.
}

// ---- activation, taps, deactivation ----

void PassagScript::onCreate() {
    Instance = this;
}

void PassagScript::onEnable() {
    RefScript* stage = RefScript::Instance.get();
    if (TextLabel* content = contentDisplay.get()) {
        content->autoSize = true;
        content->minSize = kLineMinSize;
        content->maxSize = kLineMaxSize;
        content->lineSpacing = 0.65f;
    }
    if (!OnStartEvent.empty()) OnStartEvent.run();
    ChapterScript::currentPassage = this;
    if (activationObserver) activationObserver(*this);
    if (isChangeCharsDefaultClothes == -1) {
        if (Wardrobe* room = Wardrobe::Instance.get()) room->EquipDefaultClothes();
    }
    const std::string speakerName = charNameReplaced ? storedCharName : charName;
    if (speakerName != "Narrator") {
        myChar = stage ? Ref<CharacterScript>(stage->GetCharScript(speakerName)) : nullptr;
        StopTalking();
    }
    if (isArabic && stage) text = stage->ReplaceArabicNames(text, "");

    if (isChangeScene || isChangeRoom) {
        if (stage) stage->CenterCamera();
        if (isChangeScene) {
            ActivateItems();
        } else if (Wardrobe* room = Wardrobe::Instance.get()) {
            room->OpenForPassage(*this);
        } else {
            platform::Log::write("Passage " + object().name() + " opens the change room, but there is none");
        }
    } else if (!optionsHolder) {
        animateText = true;
        checkForInput = true;
        fitSpeechBox();
        startRoutine(isArabic ? AnimateTextArabic() : AnimateText());
        if (stage) stage->FocusCamera(speakerName);
    } else {
        animateText = false;
        if (stage) {
            stage->ActivateItem(speakerName);
            stage->FocusCamera(speakerName);
        }
        if (TextLabel* content = contentDisplay.get()) content->text = text;
        fitSpeechBox();
        for (std::size_t k = 0; k < 3 && k < options.size(); ++k) {
            TextLabel* label = options[k].get();
            if (!label) continue;
            if (SceneObject* tag = priceTag(*label); tag && isBought(k)) tag->destroy();
        }
        optionsHolder->setActive(true);
    }

    // A scene-change passage that moved on has handed the screen to its successor, whose
    // own activation has already done the rest (a second video offer, or the debug label
    // naming this passage instead of the one on screen, would be wrong).
    if (!object().activeInScene()) return;

    if (isArabic) {
        if (TextLabel* speakerLabel = charNameDisplay.get()) {
            if (stage && !charNameReplaced) {
                storedCharName = charName;
                charNameReplaced = true;
                charName = stage->ReplaceArabicNames(charName, charName);
            }
            speakerLabel->text = charName;
        }
    }
    topLimit = platform::Input::screenSize().y * 0.8f;
    if (StoryMenus* menus = StoryMenus::Instance.get()) {
        menus->ShowPassageInDebug(object().name());
        menus->CheckForVideoAndActivateButton();
    }
}

void PassagScript::fitSpeechBox() {
    TextLabel* content = contentDisplay.get();
    platform::TextMetrics* metrics = platform::TextMetrics::current();
    if (!content || !metrics) return;
    SceneObject* box = content->object().parent();
    if (!box || !box->hasRect() || !content->object().hasRect()) return;
    // The line's own rectangle stretches over the box with insets: what the box is more
    // than the line's room.
    const platform::Vec2 insets = content->object().rect().sizeDelta * -1.f;
    platform::RectLayout& r = box->rect();
    const float width = r.sizeDelta.x - insets.x;
    const platform::TextMetrics::Fit fit =
        metrics->fit(*content, text, width, kMaxSpeechBoxHeight - insets.y);
    // The reveal keeps the line at one size; a screen whose pixels wrap it a little
    // differently may still take it down to the least size.
    content->maxSize = std::max(content->minSize, fit.size);
    const float height = std::min(kMaxSpeechBoxHeight, insets.y + fit.height);
    const float grow = height - r.sizeDelta.y;
    r.sizeDelta.y = height;
    // The choices stand above the box, however tall it is now.
    if (SceneObject* holder = optionsHolder.get(); holder && holder->hasRect())
        holder->rect().anchoredPosition.y += grow;
}

void PassagScript::onUpdate() {
    if (!platform::Input::pointerPressed()) return;
    if (platform::Input::pointerPosition().y >= topLimit) return;
    if (showing(shopPanel) || showing(videoFinished) || showing(videoNotFinished) ||
        showing(askTowatchVideo) || showing(dropDownMenu) || showing(changeroom))
        return;
    if (!checkForInput) return;
    if (animateText) {
        // The reveal sees the flag at its next step and ends without touching the label.
        animateText = false;
        if (TextLabel* content = contentDisplay.get()) content->text = text;
        if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayTextClickSound();
    } else if (SceneObject* holder = optionsHolder.get()) {
        checkForInput = false;
        holder->setActive(true);
    } else {
        SelectOption0();
    }
}

void PassagScript::onDisable() {
    if (!OnDisableEvent.empty()) OnDisableEvent.run();
}

// ---- selections ----

SceneObject* PassagScript::priceTag(const TextLabel& label) {
    SceneObject* parent = label.object().parent();
    if (!parent || parent->childCount() < 2) return nullptr;
    SceneObject* tag = parent->child(1);
    // A tag already taken away this frame no longer prices the choice.
    return tag && !tag->isDestroyed() ? tag : nullptr;
}

bool PassagScript::showsPricedChoice() const {
    for (const auto& label : options) {
        const TextLabel* l = label.get();
        const SceneObject* tag = l ? priceTag(*l) : nullptr;
        if (tag && tag->activeInScene()) return true;
    }
    return false;
}

SceneObject* PassagScript::linkTarget(std::size_t k) const {
    return k < linkRefs.size() ? linkRefs[k].get() : nullptr;
}

bool PassagScript::payForChoice(std::size_t k) {
    TextLabel* label = k < options.size() ? options[k].get() : nullptr;
    if (!label) return true;
    SceneObject* tag = priceTag(*label);
    if (!tag) return true;
    // Bought already (in another language, say, whose label text differs): free.
    if (isBought(k)) return true;
    SceneObject* priceHolder = tag->child(0);
    TextLabel* priceLabel = priceHolder ? priceHolder->get<TextLabel>() : nullptr;
    int price = 0;
    if (!priceLabel || !platform::text::parseInt(platform::text::trim(priceLabel->text), price) ||
        price < 0) {
        platform::Log::write("Passage " + object().name() + ": the price of choice " + std::to_string(k) +
                             " is not a number of gems: \"" +
                             (priceLabel ? priceLabel->text : std::string()) + "\"");
        return false;
    }
    if (model::Wallet::balance() < price) {
        if (StoryMenus* menus = StoryMenus::Instance.get()) menus->ShowShopPanel();
        return false;
    }
    // Remembered under the label's text, as stored games hold it, and under a key no
    // language changes (passage names and link order are the same in every language of a
    // chapter); both in the save that takes the gems.
    const std::string textKey = label->text;
    const int chapter = ChapterControl::currentChapterID;
    const std::string passage = object().name();
    return model::Wallet::purchase(price, [&](model::Progress& progress) {
        progress.setChoiceLabelBought(textKey);
        progress.setChoiceBought(chapter, passage, k);
    });
}

// A priced choice is bought when the store holds its label's text (games stored before the
// second key, and the same language) or its language-free key. A purchase found only under
// the label's text gets the second key as well, so it stays bought in every language.
bool PassagScript::isBought(std::size_t k) {
    TextLabel* label = k < options.size() ? options[k].get() : nullptr;
    if (!label) return false;
    model::Progress progress = model::progress();
    const int chapter = ChapterControl::currentChapterID;
    if (progress.choiceBought(chapter, object().name(), k)) return true;
    if (!progress.choiceLabelBought(label->text)) return false;
    progress.setChoiceBought(chapter, object().name(), k);
    progress.save();
    return true;
}

bool PassagScript::isChapterEnd() const {
    // Upper-cased, the name is CHAPTEREND or CHAPTEREND1. No letter outside ASCII upper-cases
    // to one of those letters, so only an ASCII name can be one, and it is compared as it is
    // (this runs at every tap that moves on).
    const std::string& name = object().name();
    if (name.size() != 10 && name.size() != 11) return false;
    static constexpr char kEnd[] = "CHAPTEREND1";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const char up = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        if (up != kEnd[i]) return false;
    }
    return true;
}

// The scene-change transition takes the story on at its end: a tap meanwhile does nothing.
bool PassagScript::sceneChangeRunning() {
    StoryMenus* menus = StoryMenus::Instance.get();
    return menus && menus->SceneChangeRunning();
}

void PassagScript::SelectOption0() {
    if (sceneChangeRunning()) return;
    bool end = isChapterEnd();
    // Check the way on before taking any gems: a choice that cannot move on must not cost.
    if (!end && !linkTarget(0)) {
        platform::Log::write("Passage " + object().name() + " has no passage to continue to");
        return;
    }
    if (!payForChoice(0)) return;
    AudioManager* audio = AudioManager::Instance.get();
    if (!end) {
        if (audio) audio->PlayTextClickSound();
        moveTo(*linkTarget(0));
        return;
    }

    // The chapter is finished: unlock the next one (the reward only the first time), store
    // the resume point and go home.
    model::Progress progress = model::progress();
    const int playing = ChapterControl::currentChapterID;
    StoryMenus* menus = StoryMenus::Instance.get();
    if (!progress.chapterUnlocked(playing + 1) && menus) menus->ShowChapterDoneMenu();
    progress.setChapterUnlocked(playing + 1);
    progress.setLastPlayedPassage(playing, "Start");
    if (menus) menus->SetChapterUnlockTime(playing + 1);
    progress.save();
    if (menus) menus->GoHome();
    if (RefScript* stage = RefScript::Instance.get()) stage->DeactivateAll();
}

void PassagScript::selectChoice(std::size_t k) {
    if (k >= options.size() || !options[k]) {
        platform::Log::write("Passage " + object().name() + " has no choice " + std::to_string(k));
        return;
    }
    SceneObject* target = linkTarget(k);
    if (!target) {
        platform::Log::write("Passage " + object().name() + " has no passage for choice " +
                             std::to_string(k));
        return;
    }
    if (!payForChoice(k)) return;
    moveTo(*target);
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayClickSound();
}

void PassagScript::SelectOption1() {
    selectChoice(1);
}
void PassagScript::SelectOption2() {
    selectChoice(2);
}

void PassagScript::ActivateItems() {
    if (RefScript* stage = RefScript::Instance.get()) {
        stage->DeactivateAll();
        for (const std::string& word : itemsToActivate) stage->ActivateItem(word);
    }
    // A new background started the scene-change transition, whose end takes the story on.
    if (sceneChangeRunning()) return;
    SceneObject* target = linkTarget(0);
    if (!target) {
        platform::Log::write("Passage " + object().name() + " has no passage to continue to");
        return;
    }
    // Showing itself again would run this step again, for ever.
    if (target == &object()) {
        platform::Log::write("Passage " + object().name() + " changes the scene and leads to itself");
        return;
    }
    moveTo(*target);
}

void PassagScript::moveTo(SceneObject& target) {
    if (&target == &object()) {
        // A passage that leads to itself is shown again (activating it first and then
        // hiding it would leave the screen empty with nothing to tap).
        object().setActive(false);
        object().setActive(true);
        return;
    }
    target.setActive(true);
    object().setActive(false);
}

// ---- the speaker ----

void PassagScript::StopTalking() {
    if (CharacterScript* c = myChar.get()) c->StopTalking(emotion);
}

CharacterScript* PassagScript::speaker() const {
    return myChar.get();
}

// ---- the text reveal ----
//
// Two frame ends per 16-bit unit. A character outside the basic plane takes two units and
// so two steps; it is shown whole at its second step, so the label never holds half of it.

// Each reveal types its line into an empty label: a passage shown again (a story that loops
// back) must not type its line after the one it showed last time.
void PassagScript::clearLine() {
    if (TextLabel* content = contentDisplay.get()) content->text.clear();
}

platform::Routine PassagScript::AnimateText() {
    clearLine();
    if (CharacterScript* c = myChar.get()) c->StartTalking(emotion);
    const std::u16string units = platform::text::toUtf16(text);
    const std::size_t count = units.size();
    std::size_t position = 0;
    std::u16string pending;
    for (;;) {
        if (position >= count || !animateText) {
            animateText = false;
            StopTalking();
            co_return;
        }
        char16_t unit = units[position];
        pending.push_back(unit);
        bool holdsHalf = isHighSurrogate(unit) && position + 1 < count && isLowSurrogate(units[position + 1]);
        if (!holdsHalf) {
            if (TextLabel* content = contentDisplay.get()) content->text += platform::text::toUtf8(pending);
            pending.clear();
        }
        ++position;
        co_await oneFrame;
        co_await oneFrame;
    }
}

platform::Routine PassagScript::AnimateTextArabic() {
    clearLine();
    if (CharacterScript* c = myChar.get()) c->StartTalking(emotion);
    // The line is stored in display order: it grows from its last character backwards.
    const std::u16string units = platform::text::toUtf16(text);
    long index = static_cast<long>(units.size()) - 1;
    std::u16string pending;
    for (;;) {
        if (index < 0 || !animateText) {
            animateText = false;
            StopTalking();
            co_return;
        }
        char16_t unit = units[static_cast<std::size_t>(index)];
        pending.insert(pending.begin(), unit);
        bool holdsHalf =
            isLowSurrogate(unit) && index > 0 && isHighSurrogate(units[static_cast<std::size_t>(index - 1)]);
        if (!holdsHalf) {
            if (TextLabel* content = contentDisplay.get())
                content->text.insert(0, platform::text::toUtf8(pending));
            pending.clear();
        }
        --index;
        co_await oneFrame;
        co_await oneFrame;
    }
}

// ---- cue handlers ----

void PassagScript::IncomingCall() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayRingingSound();
    // The phone buzzes: the stored chapter gives an incoming-call passage an animation whose
    // event asks the host to vibrate. It starts afresh at every showing of the passage.
    if (auto* anim = object().get<platform::Animator>(); anim && anim->hasState(kIncomingCallState))
        anim->play(kIncomingCallState);
}
void PassagScript::OutgoingCall() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayOutgoingSound();
}
void PassagScript::SchoolRing() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySchoolRingSound();
}
void PassagScript::Knocking() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayKnockingSound();
}
// The end list of a call passage runs when the passage is left, which is after the next
// passage has become active and run its own start list: when that passage rings itself (a
// second call right after the first), stopping here would silence its ring.
void PassagScript::StopRinging() {
    PassagScript* shown = ChapterScript::currentPassage.get();
    if (shown && shown != this && shown->object().activeInScene() && shown->startsCallSound()) return;
    if (AudioManager* audio = AudioManager::Instance.get()) audio->StopRinging();
}

bool PassagScript::startsCallSound() const {
    for (const platform::Action& a : OnStartEvent.actions)
        if (a.operation == "IncomingCall" || a.operation == "OutgoingCall" || a.operation == "SchoolRing" ||
            a.operation == "Knocking")
            return true;
    return false;
}
void PassagScript::SuspensfulMusic() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySuspensfulMusic();
}
void PassagScript::StopSuspensfulMusic() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->StopSuspensfulMusic();
}

// ---- engine hooks ----

const platform::OperationTable* PassagScript::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<PassagScript>()
            .add("SelectOption0", &PassagScript::SelectOption0)
            .add("SelectOption1", &PassagScript::SelectOption1)
            .add("SelectOption2", &PassagScript::SelectOption2)
            .add("ActivateItems", &PassagScript::ActivateItems)
            .add("StopTalking", &PassagScript::StopTalking)
            .add("IncomingCall", &PassagScript::IncomingCall)
            .add("OutgoingCall", &PassagScript::OutgoingCall)
            .add("SchoolRing", &PassagScript::SchoolRing)
            .add("Knocking", &PassagScript::Knocking)
            .add("StopRinging", &PassagScript::StopRinging)
            .add("SuspensfulMusic", &PassagScript::SuspensfulMusic)
            .add("StopSuspensfulMusic", &PassagScript::StopSuspensfulMusic)
            .build();
    return &table;
}

void PassagScript::visitRefs(platform::RefVisitor& v) {
    v(contentDisplay);
    v(charNameDisplay);
    v(optionsHolder);
    v(options);
    v(linkRefs);
    v(OnStartEvent);
    v(OnDisableEvent);
    v(myChar);
}

}  // namespace story
