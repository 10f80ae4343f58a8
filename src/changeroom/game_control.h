#pragma once
// The change room: a preview of Duza with tabs of item carousels (outfit, hair, lips).
// Picks show on the preview at once; continuing puts them on the stage's Duza, saves them
// and takes the story on. The saved picks are put on Duza again at every chapter start
// and at passages that ask for the default clothes.

#include <string>
#include <vector>

#include "changeroom/eyes_sprites.h"
#include "host/vibrator.h"
#include "model/progress.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "stage/set_sprites.h"
#include "story/wardrobe.h"

namespace stage {
class CharacterScript;
}  // namespace stage

namespace story {
class PassagScript;
}  // namespace story

namespace changeroom {

// It is the story's wardrobe (Wardrobe) and what vibrates the phone for an animation (Vibrator).
class GameControl : public platform::ComponentOf<GameControl>, public story::Wardrobe, public host::Vibrator {
  public:
    static inline platform::Ref<GameControl> Instance;
    std::vector<stage::SetSprites> outfits;
    std::vector<EyesSprites> eyes;
    platform::Ref<stage::CharacterScript> previewChar;
    platform::Ref<platform::SpriteRenderer> previewEyeLRend;
    platform::Ref<platform::SpriteRenderer> previewEyeRRend;
    std::vector<platform::Ref<platform::SceneObject>> previewHairs;
    std::vector<platform::Ref<platform::SceneObject>> previewLips;
    platform::Ref<stage::CharacterScript> mainChar;
    platform::Ref<platform::SpriteRenderer> mainCharEyeLRend;
    platform::Ref<platform::SpriteRenderer> mainCharEyeRRend;
    std::vector<platform::Ref<platform::SceneObject>> mainCharHairs;
    std::vector<platform::Ref<platform::SceneObject>> mainCharLips;
    int eyesID = 0;
    int hairID = 0;
    int lipsID = 0;
    int outfitID = 0;
    platform::SpriteRef activeButton;
    platform::SpriteRef inactiveButton;
    std::vector<platform::Ref<platform::Image>> buttons;
    std::vector<platform::Ref<platform::SceneObject>> tabs;
    // The mark on each eye swatch of the eyes tab, by eye pair: the chosen pair's shows (the
    // layout may leave them out).
    std::vector<platform::Ref<platform::SceneObject>> eyeMarks;
    platform::Ref<platform::SceneObject> changeRoom;
    platform::Ref<story::PassagScript> nodeToContinueFromAfterChange;
    static inline bool isDuzaActive = false;
    platform::Vec3 tmppos;
    platform::Vec3 tmpposCam;

    void SwapItemTabs(int id);
    void ChangeHair(int id);
    void ChangeLips(int id);
    void ChangeOutfit(int id);
    void ChangeEyes(int id);
    void ApplyChangesToMainChar();
    void SaveLastUsedItem();
    void EquipDefaultClothes() override;
    // A change-room passage opens the room; its continue takes the story on from there.
    void OpenForPassage(story::PassagScript& passage) override;
    void ShowChangeRoom();
    void checkCharacter();
    void HideChangeRoom();
    void ContinueStory();
    void Vibrate() override;

    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;

  private:
    // `key` names the part in the log line.
    int loadId(model::ClothesPart part, const std::string& key, std::size_t count, const char* what);
    void loadSavedIds();  // the four ids from the store, kept inside their arrays
    void dressPreview();  // hair, lips, outfit and eyes of the current ids on the preview
    void markChosenEyes();
};

}  // namespace changeroom
