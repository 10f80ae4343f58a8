// The stage: the main camera, the background (which carries the cast registry and the
// background's moving pieces), the two character places and the twelve characters, all off
// stage until a scene line names them.

#include "game/character_art.h"
#include "game/main_scene_parts.h"
#include "platform/camera.h"
#include "platform/sprite_renderer.h"
#include "stage/ambient_scenery.h"
#include "stage/name_sets.h"
#include "stage/ref_script.h"

namespace game {

using stage::AmbientScenery;
using stage::fillNameSets;
using stage::RefScript;

namespace {

// The places stand on the lower part of the screen: a figure's canvas (14 units high) then
// reaches from the bottom edge of the view (y = -9.6) up to two thirds of the screen, its
// feet behind the speech box.
constexpr float kPlaceX = 2.5f;
constexpr float kPlaceY = -2.6f;

// The message icons in their own order (Duza at 5).
constexpr std::array<const char*, 12> kIconIds = {"Chloe",   "David",  "Emily", "Hannah", "Madison", "Duza",
                                                  "Matthew", "Monica", "Peter", "Sarah",  "Sister",  "Tyler"};

}  // namespace

void buildStage(MainSceneParts& parts) {
    using platform::SceneObject;

    auto cameraRoot = std::make_unique<SceneObject>("Main Camera");
    platform::Camera& camera = cameraRoot->add<platform::Camera>();
    camera.orthographicSize = 9.6f;
    cameraRoot->setLocalPosition({0, 0, -10});

    auto stage = std::make_unique<SceneObject>("Stage");
    platform::SpriteRenderer& background = stage->add<platform::SpriteRenderer>();
    background.sortingOrder = -10;
    RefScript& registry = stage->add<RefScript>();
    // What moves on the background: its pieces live under "Ambient".
    AmbientScenery& ambient = stage->add<AmbientScenery>();
    ambient.background = &background;
    ambient.holder = &stage->createChild("Ambient");

    SceneObject& left = stage->createChild("LeftCharPos");
    left.setLocalPosition({-kPlaceX, kPlaceY, 0});
    SceneObject& right = stage->createChild("RightCharPos");
    right.setLocalPosition({kPlaceX, kPlaceY, 0});

    SceneObject& cast = stage->createChild("Characters");
    std::array<SceneObject*, 12> objects{};
    objects[0] = character_art::makeDuza(cast, "Duza", character_art::kStageUnitsPerPixel, true).root;
    for (std::size_t i = 1; i < character_art::kCastIds.size(); ++i)
        objects[i] = &character_art::makeCastMember(cast, character_art::kCastIds[i]);
    for (SceneObject* o : objects) {
        o->setLocalPosition(left.localPosition());
        o->setActive(false);
    }

    registry.duzaChar = objects[0];
    registry.chloeChar = objects[1];
    registry.davidChar = objects[2];
    registry.emilyChar = objects[3];
    registry.hannahChar = objects[4];
    registry.madisonChar = objects[5];
    registry.matthewChar = objects[6];
    registry.monicaChar = objects[7];
    registry.peterChar = objects[8];
    registry.sarahChar = objects[9];
    registry.sisterChar = objects[10];
    registry.tylerChar = objects[11];
    registry.leftCharPos = &left;
    registry.rightCharPos = &right;
    registry.mainCam = cameraRoot.get();
    registry.thisRend = &background;
    registry.camOffset = 0;
    registry.Normal = {1, 1, 1};
    registry.Flip = {-1, 1, 1};
    for (const char* id : kIconIds) registry.charIcons.push_back(character_art::part(id, "head_NORMAL"));
    fillNameSets(registry);

    parts.cameraObject = cameraRoot.get();
    parts.camera = &camera;
    parts.stage = stage.get();
    parts.registry = &registry;
    parts.roots->push_back(std::move(cameraRoot));
    parts.roots->push_back(std::move(stage));
}

}  // namespace game
