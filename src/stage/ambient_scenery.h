#pragma once
// The backgrounds live: clouds drift, flames flicker, flags fly, light glints on water,
// leaves fall, fireflies wander. Each background has a few small pieces that move over it,
// listed with their motion in the art's table (BGS/ambient.txt, drawn and written by
// assets/art/artlib/ambient.py, which describes the motion). This component puts the pieces
// of whatever background the stage shows on stage, and moves them every frame: a few sines
// and a drift per piece, nothing per pixel. When the background changes (behind the scene
// transition's cover) the old pieces go and the new ones start where the still pictures of
// that place show them.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace stage {

class AmbientScenery : public platform::ComponentOf<AmbientScenery> {
  public:
    // How a piece moves (pixels of the background, y down; seconds); see ambient.py.
    struct Motion {
        float x = 0, y = 0;
        float ax = 0, px = 1, ay = 0, py = 1;
        float vx = 0, vy = 0, wrap = 0, wrapY = 0;
        float alpha = 1, aa = 0, pa = 1;
        bool flicker = false, fade = false, behind = false, front = false;
        float sx = 0, sy = 0, ps = 1;
        float phase = 0;
    };
    struct Piece {
        std::string picture;  // BGS/ambient/<picture>
        Motion motion;
    };
    // Where a piece is at time t: position in pixels, scale, opacity.
    struct Pose {
        float x, y, scaleX, scaleY, alpha;
    };
    static Pose poseAt(const Motion& m, float t);
    // The table's text read into pieces by background word; lines that do not read are
    // reported in `problems`.
    static std::unordered_map<std::string, std::vector<Piece>> readTable(const std::string& text,
                                                                         std::vector<std::string>& problems);

    platform::Ref<platform::SpriteRenderer> background;  // the stage's background
    platform::Ref<platform::SceneObject> holder;         // the pieces live under it
    float pixelsPerUnit = 100;

    // The background word whose pieces are on stage ("" for none) and how many there are.
    const std::string& showing() const { return word_; }
    std::size_t pieceCount() const { return live_.size(); }

    void onStart() override;
    void onUpdate() override;
    void visitRefs(platform::RefVisitor& v) override {
        v(background);
        v(holder);
    }

  private:
    void rebuild(const platform::Sprite* shown);
    void place(float t);

    std::unordered_map<std::string, std::vector<Piece>> table_;
    const platform::Sprite* shown_ = nullptr;
    bool first_ = true;
    std::string word_;
    double since_ = 0;
    struct Live {
        platform::Ref<platform::SceneObject> object;
        Motion motion;
        float width = 0, height = 0;  // of the background, in pixels
    };
    std::vector<Live> live_;
};

}  // namespace stage
