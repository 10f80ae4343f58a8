#pragma once
// A passage node: one passage of a chapter as a live object, a full-screen panel under the
// chapter root with its line label, its speaker label and, for choice passages, a holder of
// up to three choice buttons. At most one node of the playing chapter is active at a time.
//
// Kinds, in the order activation tests them: scene change (isChangeScene), change room
// (isChangeRoom), line passage (no optionsHolder), choice passage (optionsHolder present).
// A priced choice has a price tag: the second child of its label's parent; the first child
// of the tag carries the price label.

#include <functional>
#include <string>
#include <vector>

#include "model/language.h"
#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"

namespace stage {
class CharacterScript;
}  // namespace stage

namespace story {

class PassagScript : public platform::ComponentOf<PassagScript> {
  public:
    bool isChangeScene = false;
    bool isChangeRoom = false;
    int isChangeCharsDefaultClothes = 0;  // -1: default clothes for the main character
    std::vector<std::string> itemsToActivate;
    platform::Ref<platform::TextLabel> contentDisplay;
    platform::Ref<platform::TextLabel> charNameDisplay;
    platform::Ref<platform::SceneObject> optionsHolder;
    std::vector<platform::Ref<platform::TextLabel>> options;  // three slots when optionsHolder is set
    std::string charName;
    std::string text;
    std::vector<platform::Ref<platform::SceneObject>> linkRefs;
    std::vector<std::string> links;
    std::string emotion;
    platform::EventList OnStartEvent;
    platform::EventList OnDisableEvent;

    // Shared by every node.
    static inline platform::Ref<PassagScript>
        Instance;                      // the node most recently activated for the first time
    static inline float topLimit = 0;  // taps at or above this height are ignored
    // Text runs right to left (the language in force is Arabic): model::Language decides it.
    static inline const bool& isArabic = model::Language::rightToLeftRef();
    static inline platform::Ref<platform::SceneObject> shopPanel;
    static inline platform::Ref<platform::SceneObject> videoFinished;
    static inline platform::Ref<platform::SceneObject> videoNotFinished;
    static inline platform::Ref<platform::SceneObject> askTowatchVideo;
    static inline platform::Ref<platform::SceneObject> dropDownMenu;
    static inline platform::Ref<platform::SceneObject> changeroom;
    static inline platform::WaitForEndOfFrame oneFrame;

    // Called by the importer with the passage's cue values; does nothing.
    void Init(bool hasSms, bool hasCall, std::string callTag, bool isThinking, int suspenseMusic);
    void SelectOption0();
    void SelectOption1();
    void SelectOption2();
    void ActivateItems();
    void StopTalking();
    platform::Routine AnimateText();
    platform::Routine AnimateTextArabic();

    // Cue handlers, run through the event lists.
    void IncomingCall();
    void OutgoingCall();
    void SchoolRing();
    void Knocking();
    void StopRinging();
    void SuspensfulMusic();
    void StopSuspensfulMusic();

    // The line's size range (canvas units of the reference screen): read at arm's length on
    // a phone, so never smaller than the menu buttons' captions (48).
    static constexpr float kLineMinSize = 48;
    static constexpr float kLineMaxSize = 52;
    // The speech box grows with its line up to this height (canvas units).
    static constexpr float kMaxSpeechBoxHeight = 760;

    // The animation state an incoming-call passage plays when its phone rings.
    static constexpr const char* kIncomingCallState = "IncomingCall";
    // The start list rings the phone, the school bell or the door.
    bool startsCallSound() const;

    // For tests and tools.
    // Called at every activation, when the node has become the current passage (a tool
    // that prints the passages shown reads the node once the activation has finished).
    static inline std::function<void(PassagScript&)> activationObserver;
    bool isAnimatingText() const { return animateText; }
    bool isCheckingInput() const { return checkForInput; }
    stage::CharacterScript* speaker() const;

    void onCreate() override;   // first activation
    void onEnable() override;   // activation
    void onUpdate() override;   // tap handling
    void onDisable() override;  // deactivation
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;

    // Whether one of the choices on show still has its price tag up (a choice to buy).
    bool showsPricedChoice() const;

  private:
    // The price tag of a choice label (the second child of the label's parent), if any.
    static platform::SceneObject* priceTag(const platform::TextLabel& label);
    platform::SceneObject* linkTarget(std::size_t k) const;
    // The price step of a selection: false when the selection must not go on.
    bool payForChoice(std::size_t k);
    bool isBought(std::size_t k);
    bool isChapterEnd() const;
    static bool sceneChangeRunning();
    void selectChoice(std::size_t k);
    // Shows the next passage and hides this one.
    void moveTo(platform::SceneObject& target);
    void clearLine();
    // The speech box as tall as the line needs at the largest size that fits it (measured
    // with the window's fonts; without them the box keeps its built height), and the
    // choices above it.
    void fitSpeechBox();

    platform::Ref<stage::CharacterScript> myChar;
    bool animateText = false;
    bool checkForInput = false;
    // In Arabic the first activation puts the speaker's Arabic name into charName (for the
    // speaker label); a later visit of the node still looks the speaker up, puts it on stage
    // and turns the camera by the name as stored.
    std::string storedCharName;
    bool charNameReplaced = false;
};

}  // namespace story
