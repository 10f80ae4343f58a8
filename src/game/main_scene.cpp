#include "game/main_scene_parts.h"
#include "ui/ui_kit.h"

namespace game {

void buildMainScene(std::vector<std::unique_ptr<platform::SceneObject>>& roots) {
    buildMainSceneWithChapters(roots, config::kChaptersWithContent);
}

void buildMainSceneWithChapters(std::vector<std::unique_ptr<platform::SceneObject>>& roots,
                                int chaptersWithContent) {
    MainSceneParts parts;
    parts.roots = &roots;
    parts.chaptersWithContent = chaptersWithContent;
    // The menus' canvas draws over the chapters' canvases (order 0).
    auto canvas = ui::canvasRoot("MenuCanvas", 10);
    parts.menuCanvas = canvas.get();
    buildStage(parts);
    buildAudio(parts);
    buildStory(parts);
    buildHostObjects(parts);
    buildChangeRoom(parts);
    buildMenus(parts);
    buildSettingsMenu(parts);
    finishMenus(parts);
    roots.push_back(std::move(canvas));
}

}  // namespace game
