#pragma once
// The settings menu: music on/off with its two sound icons, the language list and its
// markers, rate, share, more games, privacy policy.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"

namespace localisation {

class SettingsMenuScript : public platform::ComponentOf<SettingsMenuScript> {
  public:
    platform::SpriteRef musicOnSprite;
    platform::SpriteRef musicOffSprite;
    platform::SpriteRef dropDownOnS;
    platform::SpriteRef dropDownOffS;
    platform::Ref<platform::Image> dropDownSoundRend;
    platform::Ref<platform::Image> musicImage;
    platform::Ref<platform::SceneObject> languagesHolder;
    std::vector<platform::Ref<platform::SceneObject>> lngIcons;  // eleven, in icon-index order

    // Configuration: the privacy-policy document.
    std::string privacyPolicyAddress;
    // The in-story view (the main menu's gameMenu): while it shows, the music switch restarts
    // the story's music instead of the main menu's.
    platform::Ref<platform::SceneObject> storyView;

    void InitDropdownSoundIcons();
    void MusicToggle();
    void SwitchLngIcon(int id);
    void Rate();
    void Share();
    void MoreGames();
    void OpenPrivacyPolicy();
    void OpenUrl(std::string s);

    // The marker follows the language in force (from creation on; a menu made outside the
    // scene, in a test, follows once this is called).
    void followLanguage();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    const platform::OperationTable* operations() const override;
    void visitRefs(platform::RefVisitor& v) override;

  private:
    bool inStory() const;
};

}  // namespace localisation
