#include "story/stored_chapter.h"

// Stored chapter file, version 1 (extension ".chapter").
//
// A compact binary form so that the fourteen chapters of a language load in a few
// milliseconds. All integers are little-endian. A string is a u32 byte count followed by
// that many bytes of UTF-8 (no terminator). A string list is a u32 count followed by that
// many strings.
//
//   header    4 bytes  "LLCH" (magic)
//             u16      format version (1)
//             u16      flags: bit 0 = Arabic (lines in display form, right-aligned labels);
//                      the other bits are reserved and must be 0
//             string   root name ("enChapter1")
//             string   first passage name ("" when the chapter has none)
//             u32      number of passages
//   passage   string   name
//             string   charName (speaker, "Narrator" for narration)
//             string   text (the line)
//             string   emotion
//             string   speaker label (what the speaker tag shows)
//             u8       flags: bit 0 isChangeScene, bit 1 isChangeRoom, bit 2 choice
//                      passage (has an options holder); other bits must be 0
//             i32      isChangeCharsDefaultClothes
//             list     links (target passage names, in link order)
//             list     itemsToActivate
//             u8       number of choices (0 to 3)
//             choice   string label, i32 price (gems; 0 or less: free, no price tag)
//             list     start cue handlers (operation names of the passage node)
//             list     end cue handlers
//   end       the file ends right after the last passage
//
// Nothing read from the file is trusted: every count and length is checked against the
// bytes that are left before anything is allocated, strings must be valid UTF-8, and a
// file that breaks any rule (wrong magic, unknown version or flags, short or trailing
// bytes) is rejected as a whole with one log line. Names that a passage refers to
// (links, the first passage) are resolved when the tree is built, not here.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "host/vibrate_scr.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "ui/ui_kit.h"

namespace story {

using host::vibrateScr;

namespace {

constexpr char kMagic[4] = {'L', 'L', 'C', 'H'};
constexpr std::uint16_t kVersion = 1;
constexpr std::uint16_t kChapterArabic = 1u << 0;
constexpr std::uint8_t kPassageChangeScene = 1u << 0;
constexpr std::uint8_t kPassageChangeRoom = 1u << 1;
constexpr std::uint8_t kPassageChoice = 1u << 2;
constexpr std::size_t kMaxChoices = 3;
// Smallest possible encoding of one passage: five empty strings, flags, the clothes
// mode, two empty lists, no choices, two empty lists.
constexpr std::size_t kMinPassageBytes = 5 * 4 + 1 + 4 + 2 * 4 + 1 + 2 * 4;

// ---- writing ----

class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xff));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void str(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        out_.append(s);
    }
    void list(const std::vector<std::string>& items) {
        u32(static_cast<std::uint32_t>(items.size()));
        for (auto& s : items) str(s);
    }

  private:
    std::string& out_;
};

// ---- reading ----

// Valid UTF-8 without overlong forms, surrogates or code points above U+10FFFF.
bool isValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        // Eight ASCII bytes at a time: most lines of most languages.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if (c >= 0xc2 && c <= 0xdf) {
            extra = 1;
            cp = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            extra = 2;
            cp = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3f);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10ffff)))
            return false;
        p += extra + 1;
    }
    return true;
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : data_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t left() const { return data_.size() - pos_; }
    std::size_t offset() const { return pos_; }

    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(pos_);
    }

    bool raw(void* dst, std::size_t n, const char* what) {
        if (failed()) return false;
        if (left() < n) {
            fail(std::string("file ends inside ") + what);
            return false;
        }
        std::memcpy(dst, data_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    std::uint8_t u8(const char* what) {
        if (!failed() && left() >= 1) return static_cast<std::uint8_t>(data_[pos_++]);
        unsigned char b = 0;
        raw(&b, 1, what);
        return b;
    }
    std::uint16_t u16(const char* what) {
        unsigned char b[2] = {0, 0};
        raw(b, 2, what);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    // The common case (bytes enough, no error yet) reads in place.
    std::uint32_t u32(const char* what) {
        unsigned char b[4] = {0, 0, 0, 0};
        if (!failed() && left() >= 4) {
            std::memcpy(b, data_.data() + pos_, 4);
            pos_ += 4;
        } else {
            raw(b, 4, what);
        }
        return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
               (std::uint32_t(b[3]) << 24);
    }
    std::int32_t i32(const char* what) { return static_cast<std::int32_t>(u32(what)); }

    void str(std::string& out, const char* what) {
        std::uint32_t n = u32(what);
        if (failed()) return;
        if (n > left()) {
            fail(std::string("length of ") + what + " runs past the end of the file");
            return;
        }
        std::string_view s = data_.substr(pos_, n);
        if (!isValidUtf8(s)) {
            fail(std::string(what) + " is not valid UTF-8");
            return;
        }
        out.assign(s.data(), s.size());
        pos_ += n;
    }
    void list(std::vector<std::string>& out, const char* what) {
        std::uint32_t n = u32(what);
        if (failed()) return;
        // Each entry takes at least its 4-byte length.
        if (n > left() / 4) {
            fail(std::string("count of ") + what + " runs past the end of the file");
            return;
        }
        out.resize(n);
        for (auto& s : out) {
            str(s, what);
            if (failed()) return;
        }
    }

  private:
    std::string_view data_;
    std::size_t pos_ = 0;
    std::string error_;
};

void readPassage(Reader& r, StoredPassage& p) {
    r.str(p.name, "passage name");
    r.str(p.charName, "speaker");
    r.str(p.text, "line");
    r.str(p.emotion, "emotion");
    r.str(p.speakerLabel, "speaker label");
    std::uint8_t flags = r.u8("passage flags");
    if (r.failed()) return;
    if (flags & ~(kPassageChangeScene | kPassageChangeRoom | kPassageChoice)) {
        r.fail("unknown passage flags");
        return;
    }
    p.isChangeScene = (flags & kPassageChangeScene) != 0;
    p.isChangeRoom = (flags & kPassageChangeRoom) != 0;
    p.isChoice = (flags & kPassageChoice) != 0;
    p.isChangeCharsDefaultClothes = r.i32("clothes mode");
    r.list(p.links, "links");
    r.list(p.itemsToActivate, "scene items");
    std::uint8_t choices = r.u8("choice count");
    if (r.failed()) return;
    if (choices > kMaxChoices) {
        r.fail("more than three choices");
        return;
    }
    p.choices.resize(choices);
    for (auto& c : p.choices) {
        r.str(c.label, "choice label");
        c.price = r.i32("choice price");
    }
    r.list(p.onStart, "start cues");
    r.list(p.onDisable, "end cues");
}

}  // namespace

std::string writeStoredChapter(const StoredChapter& chapter) {
    std::string out;
    out.reserve(64 + chapter.passages.size() * 160);
    Writer w(out);
    out.append(kMagic, sizeof kMagic);
    w.u16(kVersion);
    w.u16(chapter.arabic ? kChapterArabic : 0);
    w.str(chapter.rootName);
    w.str(chapter.firstPassage);
    w.u32(static_cast<std::uint32_t>(chapter.passages.size()));
    for (const StoredPassage& p : chapter.passages) {
        w.str(p.name);
        w.str(p.charName);
        w.str(p.text);
        w.str(p.emotion);
        w.str(p.speakerLabel);
        std::uint8_t flags = 0;
        if (p.isChangeScene) flags |= kPassageChangeScene;
        if (p.isChangeRoom) flags |= kPassageChangeRoom;
        if (p.isChoice) flags |= kPassageChoice;
        w.u8(flags);
        w.i32(p.isChangeCharsDefaultClothes);
        w.list(p.links);
        w.list(p.itemsToActivate);
        // A passage has three choice buttons; further choices could never be taken.
        std::size_t choices = std::min(p.choices.size(), kMaxChoices);
        w.u8(static_cast<std::uint8_t>(choices));
        for (std::size_t i = 0; i < choices; ++i) {
            w.str(p.choices[i].label);
            w.i32(p.choices[i].price);
        }
        w.list(p.onStart);
        w.list(p.onDisable);
    }
    return out;
}

std::optional<StoredChapter> readStoredChapter(const std::string& bytes, const std::string& nameForLog) {
    auto reject = [&](const std::string& why) {
        platform::Log::write("Stored chapter " + nameForLog + " is unreadable: " + why);
        return std::nullopt;
    };
    if (bytes.size() > kMaxStoredChapterBytes)
        return reject("the file has " + std::to_string(bytes.size()) + " bytes, more than the " +
                      std::to_string(kMaxStoredChapterBytes) + " a chapter may have");
    Reader r(bytes);
    char magic[4] = {0, 0, 0, 0};
    if (!r.raw(magic, sizeof magic, "header") || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return reject("not a stored chapter file");
    std::uint16_t version = r.u16("header");
    std::uint16_t flags = r.u16("header");
    if (r.failed()) return reject(r.error());
    if (version != kVersion) return reject("format version " + std::to_string(version) + " is not supported");
    if (flags & ~kChapterArabic) return reject("unknown chapter flags");

    StoredChapter chapter;
    chapter.arabic = (flags & kChapterArabic) != 0;
    r.str(chapter.rootName, "root name");
    r.str(chapter.firstPassage, "first passage name");
    std::uint32_t count = r.u32("passage count");
    if (r.failed()) return reject(r.error());
    if (count > kMaxStoredChapterPassages)
        return reject(std::to_string(count) + " passages, more than the " +
                      std::to_string(kMaxStoredChapterPassages) + " a chapter may have");
    if (count > r.left() / kMinPassageBytes) return reject("passage count runs past the end of the file");
    chapter.passages.resize(count);
    for (StoredPassage& p : chapter.passages) {
        readPassage(r, p);
        if (r.failed()) return reject(r.error());
    }
    if (r.left() != 0) return reject(std::to_string(r.left()) + " bytes after the last passage");
    return chapter;
}

// ---- the playable tree ----
//
// Root (layout, Canvas, ChapterScript)
//   <passage name> (full-screen, transparent, PassagScript; inactive)
//     SpeechBox (UI/textbox.png, bottom centre; hidden on scene-change passages)
//       Content (the line; starts empty)
//       NameTag (UI/namebox.png above the box's left corner, right for Arabic, with the
//                speaker label on it; hidden for narration)
//     Options (choice passages only; inactive until activation shows it)
//       Choice0..Choice2 (UI/choice.png buttons calling SelectOption0..2; an empty
//                         slot is a hidden button)
//         Label (the choice's display text)
//         PriceTag (priced choices: UI/price_tag.png)
//           Price (the price)
//           Gem (UI/gem_small.png)
//
// Fourteen chapters of a few hundred passages are built at every language change, so a
// line passage is kept to four objects.

namespace {

using platform::HAlign;
using platform::RectLayout;
using platform::SceneObject;
using platform::TextLabel;
using platform::VAlign;
using platform::Vec2;

struct TreeArt {
    platform::SpriteRef textBox = ui::sprite("UI/textbox");
    platform::SpriteRef nameBox = ui::sprite("UI/namebox");
    platform::SpriteRef choice = ui::sprite("UI/choice");
    platform::SpriteRef priceTag = ui::sprite("UI/price_tag");
    platform::SpriteRef gem = ui::sprite("UI/gem_small");
};

// Canvas units of the reference screen (1080 x 1920, origin bottom left). The speech box is
// built for five lines; its passage makes it as tall as its line needs when it shows
// (PassagScript::fitSpeechBox), and the choices move with its top.
constexpr Vec2 kTextBoxSize{1040, 420};
constexpr float kTextBoxBottom = 20;
// The line's room in the box: clear of the name tag over the box's top edge and of the
// corner marks of its art.
constexpr float kLineInsetSide = 52, kLineInsetTop = 66, kLineInsetBottom = 46;
constexpr Vec2 kNameBoxSize{440, 104};
constexpr Vec2 kChoiceSize{900, 150};
constexpr float kChoiceLowest = kTextBoxBottom + 420 + 72;  // above the speech box and its name tag
constexpr float kChoiceStep = 170;
constexpr Vec2 kPriceTagSize{170, 90};
// The line and the speaker's name read at arm's length: at least the menu buttons' size.
constexpr float kLineSize = PassagScript::kLineMaxSize;
constexpr float kSpeakerSize = 50;
constexpr float kChoiceTextSize = 40;

// The tree takes its strings from the stored chapter: copied from a chapter the caller
// keeps (const), moved out of one that is used up.
template <class T>
T take(const T& value) {
    return value;
}
template <class T>
T take(T& value) {
    return std::move(value);
}

TextLabel& addLabel(SceneObject& o, std::string text, float size, HAlign align, VAlign valign,
                    platform::Color color, bool bold) {
    TextLabel& t = o.add<TextLabel>();
    t.text = std::move(text);
    t.font = bold ? ui::kBoldFont : ui::kFont;
    t.fontSize = size;
    t.maxSize = size;
    t.minSize = size * 0.6f;
    t.autoSize = true;
    t.align = align;
    t.valign = valign;
    t.color = color;
    t.bold = bold;
    return t;
}

TextLabel& makeLabel(SceneObject& parent, std::string name, const RectLayout& rect, std::string text,
                     float size, HAlign align, VAlign valign, platform::Color color, bool bold) {
    platform::PoolGroup group(platform::objectGroupBytes<TextLabel>());
    return addLabel(ui::node(parent, std::move(name), rect), std::move(text), size, align, valign, color,
                    bold);
}

template <class Passage>
void buildSpeechBox(SceneObject& node, PassagScript& passage, Passage& stored, bool arabic,
                    const TreeArt& art) {
    SceneObject& box =
        ui::image(node, "SpeechBox", RectLayout::box({0.5f, 0}, {0, kTextBoxBottom}, kTextBoxSize, {0.5f, 0}),
                  art.textBox, ui::palette::white, false);
    // The line of a scene-change passage is never shown.
    if (stored.isChangeScene) box.setActive(false);
    TextLabel& content = makeLabel(
        box, "Content", RectLayout::stretch(kLineInsetSide, kLineInsetBottom, kLineInsetSide, kLineInsetTop),
        "", kLineSize, arabic ? HAlign::Right : HAlign::Left, VAlign::Top, ui::palette::ink, false);
    content.minSize = PassagScript::kLineMinSize;
    content.lineSpacing = 0.65f;
    passage.contentDisplay = &content;

    RectLayout tagRect = arabic ? RectLayout::box({1, 1}, {-40, 0}, kNameBoxSize, {1, 0.5f})
                                : RectLayout::box({0, 1}, {40, 0}, kNameBoxSize, {0, 0.5f});
    SceneObject& tag = ui::image(box, "NameTag", tagRect, art.nameBox, ui::palette::white, false);
    if (stored.charName == "Narrator" || stored.speakerLabel.empty()) tag.setActive(false);
    // Names are short and centred: the label can share the tag's rectangle.
    TextLabel& speaker = addLabel(tag, take(stored.speakerLabel), kSpeakerSize, HAlign::Center,
                                  VAlign::Middle, ui::palette::white, true);
    speaker.minSize = PassagScript::kLineMinSize;
    passage.charNameDisplay = &speaker;
}

template <class Passage>
void buildOptions(SceneObject& node, PassagScript& passage, Passage& stored, bool arabic,
                  const TreeArt& art) {
    SceneObject& holder = ui::node(node, "Options", RectLayout::stretch());
    holder.setActive(false);
    passage.optionsHolder = &holder;
    passage.options.assign(3, nullptr);
    for (std::size_t k = 0; k < 3; ++k) {
        static const char* const kOperations[3] = {"SelectOption0", "SelectOption1", "SelectOption2"};
        static const char* const kNames[3] = {"Choice0", "Choice1", "Choice2"};
        // The choices stand in a column just above the speech box, the first on top.
        std::size_t shown = std::max<std::size_t>(1, std::min<std::size_t>(3, stored.choices.size()));
        float y = kChoiceLowest + static_cast<float>(k < shown ? shown - 1 - k : k) * kChoiceStep;
        SceneObject& button =
            ui::button(holder, kNames[k], RectLayout::box({0.5f, 0}, {0, y}, kChoiceSize, {0.5f, 0}),
                       art.choice, &passage, kOperations[k]);
        auto* choice = k < stored.choices.size() ? &stored.choices[k] : nullptr;
        bool priced = choice && choice->price > 0;
        float nearSide = 90, farSide = priced ? 210 : 60;
        RectLayout labelRect = arabic ? RectLayout::stretch(farSide, 12, nearSide, 12)
                                      : RectLayout::stretch(nearSide, 12, farSide, 12);
        // The label is the button's first child, so that a price tag is its next sibling.
        TextLabel& label =
            makeLabel(button, "Label", labelRect, choice ? take(choice->label) : std::string(),
                      kChoiceTextSize, HAlign::Center, VAlign::Middle, ui::palette::ink, false);
        if (!choice) {
            button.setActive(false);
            continue;
        }
        passage.options[k] = &label;
        if (!priced) continue;
        // The tag's first child carries the price.
        RectLayout tagRect = arabic ? RectLayout::box({0, 0.5f}, {24, 0}, kPriceTagSize, {0, 0.5f})
                                    : RectLayout::box({1, 0.5f}, {-24, 0}, kPriceTagSize, {1, 0.5f});
        SceneObject& tag = ui::image(button, "PriceTag", tagRect, art.priceTag, ui::palette::white, false);
        makeLabel(tag, "Price", RectLayout::stretch(14, 8, 76, 8), std::to_string(choice->price), 44,
                  HAlign::Center, VAlign::Middle, ui::palette::white, true);
        ui::image(tag, "Gem", RectLayout::box({1, 0.5f}, {-18, 0}, {56, 56}, {1, 0.5f}), art.gem,
                  ui::palette::white, false);
    }
}

bool isKnownCue(const std::string& handler) {
    static const PassagScript probe;
    const platform::OperationTable* table = probe.operations();
    return table && table->has(handler);
}

void addCues(platform::EventList& list, const std::vector<std::string>& handlers, PassagScript& passage,
             const std::string& chapterName) {
    for (const std::string& handler : handlers) {
        if (!isKnownCue(handler)) {
            platform::Log::write("Stored chapter " + chapterName + ": passage " + passage.object().name() +
                                 " has an unknown cue handler " + handler);
            continue;
        }
        list.add(passage, handler);
    }
}

// An incoming call makes the phone buzz: the speech box shakes for a moment and the
// animation's first event asks the host to vibrate. The passage's IncomingCall cue plays
// it (from the start, at every showing); other passages carry no animator.
void addIncomingCallBuzz(SceneObject& node, const std::vector<std::string>& startCues) {
    if (std::find(startCues.begin(), startCues.end(), "IncomingCall") == startCues.end()) return;
    static const platform::AnimationClipRef buzz = [] {
        using platform::AnimProperty;
        const std::vector<std::pair<float, float>> keys{{0, 1},         {0.08f, 1.04f}, {0.16f, 0.97f},
                                                        {0.24f, 1.03f}, {0.32f, 0.98f}, {0.5f, 1}};
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = PassagScript::kIncomingCallState;
        clip->length = 0.5f;
        clip->loop = false;
        clip->tracks = {platform::numberTrack("SpeechBox", AnimProperty::ScaleX, keys),
                        platform::numberTrack("SpeechBox", AnimProperty::ScaleY, keys)};
        clip->events = {{0, "Vibrate", {}}};
        return platform::AnimationClipRef(std::move(clip));
    }();
    node.add<platform::Animator>().addState(PassagScript::kIncomingCallState, buzz);
    node.add<vibrateScr>();
}

template <class Chapter>
std::unique_ptr<SceneObject> buildTree(Chapter& chapter) {
    const TreeArt art;
    std::unique_ptr<SceneObject> root = ui::canvasRoot(chapter.rootName, 0);
    ChapterScript& chapterRoot = root->add<ChapterScript>();

    std::vector<PassagScript*> nodes;
    nodes.reserve(chapter.passages.size());
    for (auto& stored : chapter.passages) {
        SceneObject* made = nullptr;
        PassagScript* script = nullptr;
        {
            platform::PoolGroup group(platform::objectGroupBytes<PassagScript>());
            made = &ui::node(*root, take(stored.name), RectLayout::stretch());
            made->setActive(false);
            script = &made->add<PassagScript>();
        }
        SceneObject& node = *made;
        PassagScript& passage = *script;
        passage.isChangeScene = stored.isChangeScene;
        passage.isChangeRoom = stored.isChangeRoom;
        passage.isChangeCharsDefaultClothes = stored.isChangeCharsDefaultClothes;
        buildSpeechBox(node, passage, stored, chapter.arabic, art);
        passage.itemsToActivate = take(stored.itemsToActivate);
        passage.charName = take(stored.charName);
        passage.text = take(stored.text);
        passage.links = take(stored.links);
        passage.emotion = take(stored.emotion);
        if (stored.isChoice) {
            if (stored.choices.empty())
                platform::Log::write("Stored chapter " + chapter.rootName + ": choice passage " +
                                     node.name() + " has no choices");
            buildOptions(node, passage, stored, chapter.arabic, art);
        }
        addCues(passage.OnStartEvent, stored.onStart, passage, chapter.rootName);
        addCues(passage.OnDisableEvent, stored.onDisable, passage, chapter.rootName);
        addIncomingCallBuzz(node, stored.onStart);
        nodes.push_back(&passage);
    }

    // Links by name. A name that several passages share leads to the first of them, as a
    // search by name would find it (a stable sort keeps file order among equal names).
    std::vector<std::pair<std::string_view, SceneObject*>> byName;
    byName.reserve(nodes.size());
    for (PassagScript* p : nodes) byName.emplace_back(p->object().name(), &p->object());
    std::stable_sort(byName.begin(), byName.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (PassagScript* passage : nodes) {
        passage->linkRefs.reserve(passage->links.size());
        for (const std::string& target : passage->links) {
            auto it = std::lower_bound(byName.begin(), byName.end(), std::string_view(target),
                                       [](auto& entry, std::string_view name) { return entry.first < name; });
            if (it == byName.end() || it->first != target) {
                platform::Log::write("Stored chapter " + chapter.rootName + ": passage " +
                                     passage->object().name() + " links to " + target +
                                     ", which the chapter does not have");
                passage->linkRefs.emplace_back(nullptr);
            } else {
                passage->linkRefs.emplace_back(it->second);
            }
        }
    }

    // Like the importer's START rule, the last passage of the name is the first passage.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if ((*it)->object().name() == chapter.firstPassage) {
            chapterRoot.firstPassage = &(*it)->object();
            break;
        }
    }
    if (!chapterRoot.firstPassage)
        platform::Log::write("Stored chapter " + chapter.rootName + " has no first passage \"" +
                             chapter.firstPassage + "\"");
    return root;
}

}  // namespace

std::unique_ptr<platform::SceneObject> buildChapterTree(const StoredChapter& chapter) {
    return buildTree(chapter);
}

std::unique_ptr<platform::SceneObject> buildChapterTree(StoredChapter&& chapter) {
    StoredChapter used = std::move(chapter);
    return buildTree(used);
}

std::shared_ptr<const platform::SceneObject> loadChapterResource(const std::string& path,
                                                                 bool missingExpected) {
    auto file = platform::Resources::find(path, {".chapter"});
    if (!file) {
        if (!missingExpected) platform::Log::write("resource not found: chapter " + path);
        return nullptr;
    }
    // Checked before reading: a file far too big is not read into memory at all.
    std::error_code ec;
    const auto size = std::filesystem::file_size(*file, ec);
    if (!ec && size > kMaxStoredChapterBytes) {
        platform::Log::write("Stored chapter " + path + " is unreadable: the file has " +
                             std::to_string(size) + " bytes, more than the " +
                             std::to_string(kMaxStoredChapterBytes) + " a chapter may have");
        return nullptr;
    }
    auto bytes = platform::readFile(*file, kMaxStoredChapterBytes);
    if (!bytes) {
        platform::Log::write("Stored chapter " + path + " cannot be read");
        return nullptr;
    }
    auto chapter = readStoredChapter(*bytes, path);
    if (!chapter) return nullptr;
    return buildChapterTree(std::move(*chapter));
}

}  // namespace story
