#include "story/chapter_control.h"

#include "host/ad_manager.h"
#include "host/host_bridge.h"
#include "model/chapter_catalogue.h"
#include "model/language.h"
#include "model/progress.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "stage/ref_script.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"
#include "story/story_menus.h"
#include "story/wardrobe.h"

namespace story {

using host::AdManager;
using host::HostBridge;
using stage::RefScript;
using stage::ResumePoint;

namespace {

platform::StaticState::Registration resetShared([] {
    ChapterControl::Instance = nullptr;
    ResumePoint::Instance.reset();
    ChapterControl::currentChapterID = 0;
});

constexpr double kStoryViewDelay = 1.5;

// The chapter's icon, or nullptr for an index without one.
const platform::SpriteRef* iconOf(const std::vector<platform::SpriteRef>& icons, int id) {
    return id >= 0 && id < static_cast<int>(icons.size()) ? &icons[static_cast<std::size_t>(id)] : nullptr;
}

std::string chapNoText() {
    return std::to_string(model::progress().chapNo());
}

}  // namespace

void ChapterControl::onCreate() {
    Instance = this;
    ResumePoint::Instance.set(*this);
    // The chapters follow the language: those of the stored language are loaded at every
    // language put in force (nothing is done when they already are).
    model::Language::follow(*this, [this](const std::string&) { SwapChapters(); });
}

std::string ChapterControl::chapterPath(const std::string& languageCode, int chapterNumber) {
    std::size_t bar = languageCode.find('_');
    std::string shortCode = bar == std::string::npos ? languageCode : languageCode.substr(bar + 1);
    return "Chapters/" + languageCode + "/" + shortCode + "Chapter" + std::to_string(chapterNumber);
}

void ChapterControl::StartChapter(int id) {
    currentChapterID = id;
    model::Progress progress = model::progress();
    progress.setChapNo(id + 1);
    progress.save();
    if (RefScript* stage = RefScript::Instance.get()) stage->ResetAllCharsClothes();
    if (Wardrobe* room = Wardrobe::Instance.get()) room->EquipDefaultClothes();

    StoryMenus* menus = StoryMenus::Instance.get();
    // A chapter waiting for its unlock timer opens the timer panel; the first never waits.
    // The catalogue's state decides (the model's), not what an entry shows.
    if (id > 0 && menus && model::ChapterCatalogue::state(id) == model::ChapterState::Waiting) {
        menus->ShowTimerPanelFor(iconOf(chapterIcons, id), chapterGemPrice);
        return;
    }

    lastPassage = progress.lastPlayedPassage(id);
    if (lastPassage.empty() || lastPassage == "chapterend" || lastPassage == "Start") {
        StartOverChapter();
        return;
    }
    // A saved passage: the player chooses between continuing and starting over.
    if (menus) menus->OfferContinue(iconOf(chapterIcons, id));
}

platform::SceneObject* ChapterControl::copyCurrentChapter() {
    int id = currentChapterID;
    std::shared_ptr<const platform::SceneObject> stored;
    if (id >= 0 && id < LngSet::kChapters) stored = importedChapters.chapters[static_cast<std::size_t>(id)];
    if (!stored) {
        platform::Log::write("Chapter " + std::to_string(id + 1) + " is not loaded");
        return nullptr;
    }
    platform::Scene* scene = object().scene();
    if (!scene) return nullptr;
    // Only one chapter plays at a time: a copy left from an earlier start (a double tap on
    // start, or a continue that found no passage) would otherwise keep taking taps.
    if (platform::SceneObject* old = currentChapter.get()) old->destroy();
    platform::SceneObject& copy = scene->instantiate(*stored);
    currentChapter = &copy;
    if (auto* canvas = copy.get<platform::Canvas>()) canvas->bindToCamera(scene->mainCamera());
    return &copy;
}

void ChapterControl::StartOverChapter() {
    // A failing analytics host must not keep the player out of the chapter.
    HostBridge::Ask("ChapterStart", [] { AdManager::FlurryStackedEvent("ChapterStart", chapNoText()); });
    platform::SceneObject* copy = copyCurrentChapter();
    if (!copy) return;
    ChapterScript* root = copy->get<ChapterScript>();
    if (!root) {
        platform::Log::write("Chapter " + copy->name() + " has no chapter root");
        return;
    }
    root->StartOver();
    // A chapter without a first passage shows nothing: the menus stay, as for a continue
    // from a passage the chapter does not have.
    if (root->firstPassage) invoke(&ChapterControl::StartOverWithDelay, kStoryViewDelay);
}

void ChapterControl::ContinueChapter() {
    HostBridge::Ask("ChapterContinue",
                    [] { AdManager::FlurryStackedEvent("ChapterContinue", chapNoText()); });
    platform::SceneObject* copy = copyCurrentChapter();
    if (!copy) return;
    ChapterScript* root = copy->get<ChapterScript>();
    if (!root) {
        platform::Log::write("Chapter " + copy->name() + " has no chapter root");
        return;
    }
    root->ContinueChapter(lastPassage);
    // A saved passage the chapter no longer has shows nothing: the menus stay. One it has
    // may already have handed on (a scene change moves on as it starts, and the saved
    // passage usually is one): the story view takes over all the same.
    if (copy->findChild(lastPassage)) invoke(&ChapterControl::ContinueWithDelay, kStoryViewDelay);
}

void ChapterControl::StartOverWithDelay() {
    if (StoryMenus* menus = StoryMenus::Instance.get()) menus->StartStory();
}

void ChapterControl::ContinueWithDelay() {
    if (StoryMenus* menus = StoryMenus::Instance.get()) menus->StartStory();
}

void ChapterControl::CloseChapter() {
    if (platform::SceneObject* copy = currentChapter.get()) copy->destroy();
}

void ChapterControl::KeepResumePoint(const std::string& backgroundWord) {
    PassagScript* passage = ChapterScript::currentPassage.get();
    if (!passage) {
        platform::Log::write("RefScript: no current passage to resume from for " + backgroundWord);
        return;
    }
    model::Progress progress = model::progress();
    progress.setLastPlayedPassage(currentChapterID, passage->object().name());
    progress.save();
}

void ChapterControl::SwapChapters() {
    std::string language = model::progress().usedLanguage();
    // Before a language was chosen (a scene without the text catalogue) there are no chapters
    // to load yet.
    if (language.empty()) return;
    if (currentLngForChapters && *currentLngForChapters == language) return;
    currentLngForChapters = language;
    importedChapters = LngSet{};
    // The catalogue shows the slots that have no chapter yet as "ComingSoon": their files
    // are not there by design, and a start should not log ten failures for them. A
    // missing file of a slot that does have a chapter is still reported.
    StoryMenus* menus = StoryMenus::Instance.get();
    for (int number = 1; number <= LngSet::kChapters; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        const bool comingSoon = menus && menus->IsComingSoon(number - 1);
        importedChapters.chapters[index] = loadChapterResource(chapterPath(language, number), comingSoon);
    }
}

const platform::OperationTable* ChapterControl::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<ChapterControl>()
            .add("StartChapter", &ChapterControl::StartChapter)
            .add("StartOverChapter", &ChapterControl::StartOverChapter)
            .add("ContinueChapter", &ChapterControl::ContinueChapter)
            .add("StartOverWithDelay", &ChapterControl::StartOverWithDelay)
            .add("ContinueWithDelay", &ChapterControl::ContinueWithDelay)
            .add("CloseChapter", &ChapterControl::CloseChapter)
            .add("SwapChapters", &ChapterControl::SwapChapters)
            .build();
    return &table;
}

}  // namespace story
