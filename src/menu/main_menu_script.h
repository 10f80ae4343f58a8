#pragma once
// The main menu controller: owns the menu panels (main menu, chapter menu, settings, the
// in-story view), the splash overlay and the scene-change transition, the back key, the
// rate and exit prompts, the gem wallet, the chapter catalogue with its unlock timers, the
// rewarded-video offers and the main menu's social controls. Its operations are split over
// source files by concern: main_menu_shell.cpp, main_menu_wallet.cpp,
// main_menu_catalogue.cpp, main_menu_video.cpp, main_menu_community.cpp.

#include <functional>
#include <string>
#include <vector>

#include "menu/scroll_rect_snap.h"
#include "model/chapter_catalogue.h"
#include "model/progress.h"
#include "model/wallet.h"
#include "platform/animator.h"
#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"
#include "stage/scene_change_cover.h"
#include "story/story_menus.h"

namespace menu {

// It is the story's menus (StoryMenus) and the stage's cover of a scene change
// (SceneChangeCover).
class MainMenuScript : public platform::ComponentOf<MainMenuScript>,
                       public story::StoryMenus,
                       public stage::SceneChangeCover {
  public:
    // Shared for the whole run.
    static inline platform::Ref<MainMenuScript> Instance;
    static inline bool isDebug = false;
    // The wallet's balance (model::Wallet holds it; spend and credit through the wallet).
    static inline const int& totalGems = model::Wallet::balanceRef();
    static inline bool firstEntry = true;
    static inline bool showingAd = false;
    static inline platform::TimeSpan fiveHours;

    bool _isDebug = false;
    platform::Ref<platform::SceneObject> debugMenu;
    platform::Ref<platform::TextLabel> debugText;
    platform::Ref<platform::SceneObject> mainMenu;
    platform::Ref<platform::SceneObject> settingsMenu;
    platform::Ref<platform::SceneObject> chapterMenu;
    platform::Ref<platform::SceneObject> gameMenu;
    platform::Ref<platform::SceneObject> rateMenu;
    platform::Ref<platform::SceneObject> optionsPanel;
    platform::Ref<platform::SceneObject> shopPanel;
    platform::Ref<platform::SceneObject> exitMenu;
    platform::Ref<platform::TextLabel> gemDisplay;
    platform::Ref<platform::SceneObject> GemDisplayHolder;
    platform::Ref<platform::SceneObject> watchVideoButtonShop;
    platform::Ref<platform::SceneObject> videoFinished;
    platform::Ref<platform::SceneObject> videoNotFinished;
    platform::Ref<platform::SceneObject> chapterDoneMenu;
    platform::Ref<platform::SceneObject> timerPanel;
    platform::Ref<platform::Image> timerPanelChapterDisplay;
    platform::Ref<platform::TextLabel> chapterPriceDisplay;
    platform::Ref<platform::TextLabel> chapterUnlockTimeDisplay;
    platform::Ref<platform::Image> chapIconDisplay;
    platform::Ref<platform::SceneObject> dailyRewardPanel;  // may be unset
    platform::Ref<platform::SceneObject> facebookGemIndicator;
    platform::Ref<platform::SceneObject> instaGemIndicator;
    platform::Ref<platform::SceneObject> afterRateOrLikeReward;
    platform::Ref<platform::SceneObject> dropdownMenu;
    platform::Ref<platform::SceneObject> languagesMenu;
    platform::Ref<platform::SceneObject> infoMenu;
    platform::Ref<platform::SceneObject> changeroomButton;
    platform::Ref<platform::SceneObject> mainMenuEffect;
    platform::Ref<platform::SceneObject> flareEffect;
    platform::Ref<platform::Animator> splashAnimator;  // its object is the splash overlay
    std::vector<platform::Ref<platform::SceneObject>> chapterButtons;
    platform::Ref<platform::SceneObject> animatedGem;
    platform::Ref<platform::SceneObject> askToWatchVideo;
    platform::Ref<platform::SceneObject> Chapterholdeer;
    int vrednostmax = 0;
    bool slide = false;
    platform::DateTime unlockTime;
    platform::Ref<platform::TextLabel> timerDisplayToUpdate;
    int chapterOnTimerId = 0;
    int currentChapterIndex = 0;
    platform::TimeSpan tmpSpan;
    bool refresh = false;
    int tmpChapterPrice = 0;
    platform::WaitForSeconds oneSecond{1.0};
    platform::WaitForEndOfFrame oneFrame;
    bool wasButtonActive = false;
    platform::Ref<platform::Image> watchVideoButton;
    platform::Ref<platform::SceneObject> videoButtonGO;
    platform::Ref<platform::SceneObject> gemsBoughtPopup;
    platform::Ref<platform::TextLabel> amountBoughtDisplay;

    // The chapter row's swipes (its page snapper) and its two arrows; scene references the
    // layout may leave unset.
    platform::Ref<ScrollRectSnap> rowSnap;
    platform::Ref<platform::SceneObject> previousArrow;
    platform::Ref<platform::SceneObject> nextArrow;

    // Configuration: the studio's pages opened by the main menu's two social controls.
    std::string facebookPageAddress;
    std::string instagramPageAddress;

    // Shell (main_menu_shell.cpp).
    void StartStory() override;
    void GoHome() override;
    void ShowSplashForAd() override;
    void ShowAd();
    void HideSplashForAd();
    void ShowSplash(bool fromStart);
    void DeactivateSplash();
    void ShowChaptersMenu();
    void CloseChaptersMenu();
    void ShowSettingsMenu();
    void CloseSettingsMenu();
    void ToggleDropdownMenu();
    void PlayClickAudio();
    void checkMusic();
    void CheckInternet();
    void DontRateEverEverEverAgain();
    void Quit();
    void AddGemsSpecialyForMorvel();
    void FinishChapter();

    // Wallet (main_menu_wallet.cpp).
    void loadWallet();
    void RefreshGemDisplay(int amoutToDeduce);
    // A purchase: takes the price from the wallet and stores what it bought (written by
    // recordPurchase) in the same save as the lower wallet. False, with nothing taken or
    // stored, when the wallet cannot pay (the caller opens the shop).
    bool spendGems(int price, const std::function<void(model::Progress&)>& recordPurchase);
    void ShowChapterDoneMenu() override;
    void ShowChapterDoneDelay();
    void ShowGemsBoughtPopup(int amount);
    void AnimateGem();

    // Catalogue (main_menu_catalogue.cpp).
    void CheckUnlockedChapters();
    void ProcessChapterIndex(int index);
    // A tap on a chapter's card: an open chapter starts, a waiting one opens the timer
    // panel (both through ChapterControl::StartChapter), a locked one only shakes its lock.
    void TapChapterEntry(int index);
    void SetChapterUnlockTime(int chapterID) override;
    void ShowTimerPanel(int price);
    void BuyChapter();
    void NextChapter();
    void PreviousChapter();
    void MoveLeft();
    void MoveRight();
    platform::Routine RefreshTimer();
    platform::Routine RefreshTimerPanel();
    platform::Routine waitLeft();
    platform::Routine waitRight();
    // A swipe's end chose a card (bound to the row's page snapper).
    void ChapterRowSwiped();

    // Video offers (main_menu_video.cpp).
    void CheckForVideo();
    void CheckForVideoAndActivateButton() override;
    void DeactivateWatchVideoButtonAndStopAnims();
    void AskToWatchViedeo();
    void ShowVideo();
    void AwardPlayerAfterVideo();
    void HideVideoButtonDelay();
    void EnableVideoButtonAgain();
    void ShowShopPanel() override;
    void ActivateShopVideoButton();
    void CloseShopPanel();
    platform::Routine ShowVideoButton();
    platform::Routine HideVideoButton();

    // Community (main_menu_community.cpp).
    void OpenFacebook();
    void OpenInstagram();
    void ShowAfterLikeOrRateReward();
    void ShowAfterInstaReward();
    // The gem of a social action (flight, stored wallet, reward popup), badges aside.
    void PaySocialReward();
    // The Facebook and Instagram badges as their keys say.
    void ShowSocialBadges();

    // For the story (StoryMenus).
    void ShowPassageInDebug(const std::string& passage) override;
    bool SceneChangeRunning() const override { return showingAd; }
    void ShowTimerPanelFor(const platform::SpriteRef* icon, int price) override;
    void OfferContinue(const platform::SpriteRef* icon) override;
    bool IsComingSoon(int index) const override;

    // The story view's "Dress up" control: opens the change room over the passage on screen;
    // closing the room leaves the story where it was.
    void ShowChangeRoomFromStory();

    // The countdown text of a remaining span: "HH:MM:SS" from its hours, minutes and
    // seconds parts.
    static std::string FormatCountdown(const platform::TimeSpan& span);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;  // the back key
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;

  private:
    static bool showing(const platform::Ref<platform::SceneObject>& o) { return o && o->activeSelf(); }
    static void setShown(const platform::Ref<platform::SceneObject>& o, bool on) {
        if (o) o->setActive(on);
    }
    platform::SceneObject* splashOverlay() const;
    void backKey();

    // Wallet.
    void addGems(int amount);  // never past the largest wallet
    void storeAndShowWallet();
    void showWallet();

    // Catalogue.
    platform::SceneObject* entry(int index) const;
    platform::SceneObject* entryPart(int index, const char* part) const;
    platform::TextLabel* countdownLabel(int index) const;
    // The state of a chapter from the model (sets unlockTime for a chapter with an unlock
    // flag). An entry once open stays open, also when the clock goes back.
    model::ChapterState chapterState(int index);
    model::ChapterState refreshEntry(int index);
    void shakeLock(int index);
    platform::Routine lockShake(platform::Ref<platform::SceneObject> icon, platform::Vec2 rest);
    void startCountdown();
    void placeRow(int index);
    void showRowArrows();
    platform::Routine waitSnap();
    int chosenWaitingChapter() const;

    bool catalogueRefreshed = false;  // the entries were refreshed since this start
    // The running countdown per waiting entry (a refresh replaces the entry's old one).
    std::vector<std::pair<int, platform::RoutineId>> countdowns;
    platform::RoutineId timerPanelRoutine = 0;
    // The lock icon shaking after a tap on a locked card, and where it rests.
    platform::RoutineId lockShakeRoutine = 0;
    platform::Ref<platform::SceneObject> shakingLock;
    platform::Vec2 shakingLockRest;
};

}  // namespace menu
