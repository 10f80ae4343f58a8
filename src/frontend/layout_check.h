#pragma once
// A look at a frame as it is laid out, without pixels: the engine's draw list and the text
// layout with the real fonts (LabelLayouter), so that a label cut off or covered, a control
// where a thumb cannot reach it, or text too small to read is found before a player finds it.
// The game's layout test runs it on every screen in every language and at several sizes.
//
// What it looks at: only what lies above the top-most modal layer. A modal layer is an item
// that takes the taps of the whole screen (the dim behind a popup, a full-screen panel);
// whatever is drawn before it is covered on purpose. Above it:
//
//   fit         every label's lines fit its box: no line beyond the box, no word cut
//               between its letters
//   size        no text is drawn smaller than minTextSize (reference units, the 1080 x 1920
//               screen), automatic size included; text in a scaled-down object (a carousel's
//               side card) counts at the size it would have at full scale
//   cut off     no text runs off the screen or out of the clip rectangle it is drawn in
//   covered     no label's text lies under a control, another label's text or a picture
//               drawn after it, and no control lies under another control or a label drawn
//               after it (a control's own caption and icons are its own)
//   safe area   no control reaches within safeMargin of the edge of the picture
//   banner      while a banner shows, no control lies in the banner's strip at the bottom
//   one at a time  of the objects given (the native-ad slots), at most one is drawn,
//               wherever in the frame (under a modal layer too)
//   like sizes  the captions of like controls (siblings of one size whose captions share a
//               font and size) are shown at one size, so none looks shrunk beside the others
//
// Content of a scroll view (the chapter row) is meant to slide out of sight: it is exempt
// from "cut off" and "safe area". A control is an object with an interactable button, or a
// handler of pointer presses; a drag area alone (a scroll view) is not.

#include <string>
#include <vector>

#include "frontend/label_layout.h"
#include "platform/draw_list.h"
#include "platform/scene_object.h"

namespace frontend {

class LayoutCheck {
  public:
    struct Options {
        float minTextSize = 30;  // reference units
        float safeMargin = 32;   // reference units
        float bannerHeight = 0;  // reference units at the bottom; 0 while no banner shows
        std::vector<const platform::SceneObject*> oneAtATime;
    };

    struct Fault {
        std::string rule;  // "fit", "size", "cut off", "covered", "safe area", ...
        std::string path;  // the object at fault
        std::string detail;
        std::string describe() const { return rule + ": " + path + ": " + detail; }
    };

    // A label as the check laid it out.
    struct Label {
        const platform::SceneObject* object = nullptr;
        float size = 0;       // reference units
        platform::Rect box;   // screen pixels, origin bottom left
        platform::Rect text;  // what its lines cover
        int lines = 0;
        bool fits = true;
    };

    explicit LayoutCheck(LabelLayouter& layouter) : layouter_(layouter) {}

    // The faults of one frame drawn on a screen of `screen` pixels.
    std::vector<Fault> check(const std::vector<platform::DrawItem>& items, platform::Vec2 screen,
                             const Options& options);
    // The labels of the last check above its modal layer, in drawing order.
    const std::vector<Label>& labels() const { return labels_; }
    const Label* label(const platform::SceneObject& object) const;

  private:
    LabelLayouter& layouter_;
    std::vector<Label> labels_;
};

}  // namespace frontend
