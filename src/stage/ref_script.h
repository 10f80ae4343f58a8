#pragma once
// The stage registry: the cast of twelve characters (objects, actors, display names per
// language), the background renderer, the two character places and the main camera. Every
// other part reaches the stage through its single instance.
//
// Items: a scene line's words are character display names (a character goes on stage) or
// one of the 24 background words (the background and its music change behind the
// scene-change transition); anything else is logged and ignored.

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "stage/name_set.h"

namespace stage {

class CharacterScript;

class RefScript : public platform::ComponentOf<RefScript> {
  public:
    // The pending background change: applies one background word.
    class MyDelegate {
      public:
        MyDelegate(std::string word, platform::Ref<RefScript> registry)
            : word_(std::move(word)), registry_(std::move(registry)) {}
        void operator()() const;
        const std::string& word() const { return word_; }

      private:
        std::string word_;
        platform::Ref<RefScript> registry_;
    };

    static inline platform::Ref<RefScript> Instance;
    platform::Ref<platform::SpriteRenderer> thisRend;
    std::vector<platform::SpriteRef> charIcons;  // 12, in the icon order (Duza at 5)
    platform::Ref<platform::SceneObject> duzaChar, chloeChar, davidChar, emilyChar, hannahChar, madisonChar,
        matthewChar, monicaChar, peterChar, sarahChar, sisterChar, tylerChar;
    static inline platform::Ref<CharacterScript> duzaCharScr, chloeCharScr, davidCharScr, emilyCharScr,
        hannahCharScr, madisonCharScr, matthewCharScr, monicaCharScr, peterCharScr, sarahCharScr,
        sisterCharScr, tylerCharScr;
    bool isLeftTaken = false;
    platform::Ref<platform::SceneObject> leftCharPos;
    bool isRightTaken = false;
    platform::Ref<platform::SceneObject> rightCharPos;
    platform::Ref<platform::SceneObject> mainCam;
    platform::WaitForEndOfFrame oneFrame;
    float camOffset = 0;
    static inline std::optional<MyDelegate> OnChangeDelegate;
    static inline std::optional<std::string> currentActiveBg;  // missing at start
    platform::Vec3 Normal{1, 1, 1};
    platform::Vec3 Flip{-1, 1, 1};
    platform::Vec3 targetPos{0, 0, 0};
    static inline NameSet currNameset;
    NameSet defaultNames, arabicNames, englishNames, frenchNames, italianNames, turkishNames, rusianNames,
        germanNames, portugeseNames, spanishNames, serbianNames, polishNames;

    // Cast registry.
    CharacterScript* GetCharScript(std::string character);
    platform::Vec3 GetChar(std::string character);
    platform::SpriteRef GetCharSmsIcon(std::string key);
    // Puts the names of a language ("local_en" .. "local_ar") in force and the language with
    // them (model::Language: the direction of text, and whoever follows the language).
    void SwapNameset(std::string lng);
    // The registry follows the language in force (from its creation on; a registry made
    // outside the scene, in a test, follows once this is called).
    void followLanguage();
    std::string ReplaceArabicNames(std::string text, std::string name);

    // Backgrounds and scene items.
    void ActivateItem(std::string s);
    static void DoChange();
    void DeactivateAll();
    void DeactivateCharacters();
    void ResetAllCharsClothes();
    void EquipAltClothes();

    // Places and camera.
    void PositionCharactersAndEnableIt(platform::SceneObject* character);
    void FocusCamera(std::string charName);
    platform::Routine FocusOn(platform::Vec3 _position);
    void CenterCamera();

    // The twelve character objects in cast order.
    std::vector<platform::SceneObject*> characters() const;

    void onCreate() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;

  private:
    void applyNameset(const std::string& lng);
    void doChangeOperation();  // DoChange by name (delayed calls, controls)
};

}  // namespace stage
