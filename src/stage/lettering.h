#pragma once
// Lettering on clothes that never reads mirrored. A figure on the right-hand place is shown
// mirrored (its x scale is negative), which would turn Tyler's "23" into a mirror image; the
// lettering is a part of its own, drawn twice: as it reads, and mirrored in place (mirrored
// once more by the flip, it reads right). Which one shows follows the figure's facing, and
// which lettering (if any) follows the body picture: each emotion's pose hides a different
// part of it behind an arm, and of Duza's outfits only the camp hoodie has any.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ref_visitor.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"

namespace stage {

class Lettering : public platform::ComponentOf<Lettering> {
  public:
    struct Entry {
        platform::SpriteRef body;      // the body picture this lettering goes with
        platform::SpriteRef reading;   // shown on a figure that is not mirrored
        platform::SpriteRef mirrored;  // shown on a mirrored figure
    };
    std::vector<Entry> entries;
    platform::Ref<platform::SpriteRenderer> body;

    void onUpdate() override;
    void onEnable() override { onUpdate(); }
    void visitRefs(platform::RefVisitor& v) override { v(body); }
};

}  // namespace stage
