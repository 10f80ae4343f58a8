#pragma once
// The stage as the main scene builds it (the cast made from the art, the registry, the
// background), alone in a headless application, for the stage's tests.

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/main_scene_parts.h"
#include "platform/application.h"
#include "platform/scene_object.h"
#include "stage/ref_script.h"
#include "support/test_app.h"

struct BuiltStage {
    std::unique_ptr<platform::Application> app = makeTestApp();
    game::MainSceneParts parts;
    std::vector<std::unique_ptr<platform::SceneObject>> roots;
    BuiltStage() {
        parts.roots = &roots;
        game::buildStage(parts);
        for (auto& r : roots) app->scene().addRoot(std::move(r));
    }
    // A character of the cast by its id (throws when there is none, which fails the test).
    platform::SceneObject& character(const char* id) {
        for (platform::SceneObject* c : parts.registry->characters())
            if (c->name() == id) return *c;
        throw std::runtime_error(id);
    }
};
