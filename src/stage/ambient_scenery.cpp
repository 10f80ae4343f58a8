/*
 * Keeps small moving sprites on stage to match the background sprite being shown. The text table
 * is read once at start into pieces keyed by background word. Each update compares the shown
 * sprite with the last one, replaces the live objects when it differs, then sets their position,
 * scale and opacity. A pose depends on the motion and the time since that replacement alone, so no
 * error builds up from frame to frame.
 */
#include "stage/ambient_scenery.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace stage {

using platform::SceneObject;

namespace {

constexpr float kTau = 6.2831853f;
constexpr int kBehindOrder = -11;  // under the background (seen through its clear parts)
constexpr int kOverOrder = -9;     // on the background, under the characters
constexpr int kFrontOrder = 5;     // over the characters

float wave(float t, float period, float phase) {
    // The floor on the period keeps a zero or negative one from the table out of the division.
    return std::sin(kTau * t / std::max(period, 1e-3f) + phase);
}

// A drift of `speed` through a band of `length`, centred on the start: the offset from the
// start, and how far the piece is from the band's ends (0 at an end, 1 well inside).
float drift(float speed, float length, float t, float& inside) {
    inside = 1;
    if (speed == 0) return 0;
    if (length <= 0) return speed * t;
    // Half the length is added so that t = 0 falls mid-band. With speed 10, length 200 and t = 12,
    // 220 wraps to d = 20: the offset is -80 and inside is 20 / 30, about 0.67.
    float d = std::fmod(speed * t + length / 2, length);
    // fmod keeps the sign of its first argument, so a negative speed can give a negative
    // remainder, which is moved back into the band.
    if (d < 0) d += length;
    inside = std::min(1.f, std::min(d, length - d) / (0.15f * length));
    return d - length / 2;
}

}  // namespace

AmbientScenery::Pose AmbientScenery::poseAt(const Motion& m, float t) {
    float insideX = 1, insideY = 1;
    Pose p;
    // Every piece is placed every frame: a motion without sway or growth takes no sine.
    p.x = m.x + (m.ax != 0 ? m.ax * wave(t, m.px, m.phase) : 0) + drift(m.vx, m.wrap, t, insideX);
    // The 0.9 phase shift keeps x and y out of step, so equal periods trace a loop and not a
    // straight line.
    p.y = m.y + (m.ay != 0 ? m.ay * wave(t, m.py, m.phase + 0.9f) : 0) + drift(m.vy, m.wrapY, t, insideY);
    float change = 0;
    if (m.aa != 0) {
        // Dividing by 2.2, the sum of the weights 1, 0.7 and 0.5, keeps change within -1 to 1, as
        // for the plain wave.
        if (m.flicker)
            // A restless light: three waves that never line up the same way twice.
            change = (wave(t, 0.23f * m.pa, m.phase) + 0.7f * wave(t, 0.37f * m.pa, 2.1f * m.phase + 1) +
                      0.5f * wave(t, 0.61f * m.pa, 3.3f * m.phase + 2)) /
                     2.2f;
        else
            change = wave(t, m.pa, m.phase);
    }
    p.alpha = std::clamp(m.alpha + m.aa * change, 0.f, 1.f);
    // The fade hides the jump from one end of a band to the other; an axis that does not wrap
    // leaves its factor at 1.
    if (m.fade) p.alpha *= std::min(insideX, insideY);
    p.scaleX = p.scaleY = 1;
    if (m.sx == 0 && m.sy == 0) return p;
    const float grow = m.flicker
                           ? (wave(t, m.ps, m.phase) + 0.6f * wave(t, 0.43f * m.ps, m.phase + 1.7f)) / 1.6f
                           : wave(t, m.ps, m.phase);
    p.scaleX = 1 + m.sx * grow;
    p.scaleY = 1 + (m.sy != 0 ? m.sy * (m.flicker ? grow : wave(t, m.ps, m.phase + 0.8f)) : 0);
    return p;
}

std::unordered_map<std::string, std::vector<AmbientScenery::Piece>> AmbientScenery::readTable(
    const std::string& text, std::vector<std::string>& problems) {
    std::unordered_map<std::string, std::vector<Piece>> table;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string word, picture, field;
        if (!(fields >> word >> picture)) {
            problems.push_back("line " + std::to_string(number) + ": no background word and piece");
            continue;
        }
        Piece piece;
        piece.picture = picture;
        Motion& m = piece.motion;
        bool good = true;
        while (fields >> field) {
            const std::size_t eq = field.find('=');
            float v = 0;
            if (eq == std::string::npos) {
                good = false;
                break;
            }
            const std::string key = field.substr(0, eq);
            try {
                std::size_t used = 0;
                v = std::stof(field.substr(eq + 1), &used);
                // stof stops at the first character it cannot use, so the count rejects 12px;
                // isfinite rejects inf and nan, which stof accepts.
                if (used != field.size() - eq - 1 || !std::isfinite(v)) good = false;
            } catch (const std::exception&) {
                good = false;
            }
            if (!good) break;
            if (key == "x")
                m.x = v;
            else if (key == "y")
                m.y = v;
            else if (key == "ax")
                m.ax = v;
            else if (key == "px")
                m.px = v;
            else if (key == "ay")
                m.ay = v;
            else if (key == "py")
                m.py = v;
            else if (key == "vx")
                m.vx = v;
            else if (key == "vy")
                m.vy = v;
            else if (key == "wrap")
                m.wrap = v;
            else if (key == "wrap_y")
                m.wrapY = v;
            else if (key == "alpha")
                m.alpha = v;
            else if (key == "aa")
                m.aa = v;
            else if (key == "pa")
                m.pa = v;
            else if (key == "flicker")
                m.flicker = v != 0;
            else if (key == "fade")
                m.fade = v != 0;
            else if (key == "behind")
                m.behind = v != 0;
            else if (key == "front")
                m.front = v != 0;
            else if (key == "sx")
                m.sx = v;
            else if (key == "sy")
                m.sy = v;
            else if (key == "ps")
                m.ps = v;
            else if (key == "phase")
                m.phase = v;
            // Other keys are left for a later table: a game that does not know them ignores them.
        }
        // One bad field drops the whole piece, even if earlier fields were read.
        if (!good) {
            problems.push_back("line " + std::to_string(number) + ": " + field + " is not key=number");
            continue;
        }
        table[word].push_back(std::move(piece));
    }
    return table;
}

void AmbientScenery::onStart() {
    auto text = platform::Resources::loadText("BGS/ambient");
    if (!text) {
        platform::Log::write("ambient scenery: no BGS/ambient.txt; the backgrounds stand still");
        return;
    }
    std::vector<std::string> problems;
    table_ = readTable(*text, problems);
    for (const std::string& p : problems) platform::Log::write("ambient scenery: BGS/ambient.txt " + p);
}

void AmbientScenery::onUpdate() {
    const platform::SpriteRenderer* bg = background.get();
    const platform::Sprite* shown = bg ? bg->sprite.get() : nullptr;
    // first_ forces one rebuild even when no sprite is shown, which comparing two null pointers
    // would skip.
    if (first_ || shown != shown_) rebuild(shown);
    first_ = false;
    place(static_cast<float>(platform::Time::time() - since_));
}

void AmbientScenery::rebuild(const platform::Sprite* shown) {
    // Stored before the early returns, so a background without pieces is not rebuilt every frame.
    // It also means that a holder set later takes effect at the next background change.
    shown_ = shown;
    since_ = platform::Time::time();
    for (Live& l : live_)
        if (SceneObject* o = l.object.get()) o->destroy();
    live_.clear();
    word_.clear();
    SceneObject* parent = holder.get();
    if (!shown || !parent) return;
    const std::string prefix = "BGS/";
    if (shown->name.rfind(prefix, 0) != 0) return;
    // The word comes from the sprite's name, BGS/CAMP giving CAMP, so scene words that share a
    // picture share its pieces. It is set before the lookup, so showing() can name a background
    // that has no pieces.
    word_ = shown->name.substr(prefix.size());
    auto it = table_.find(word_);
    if (it == table_.end()) return;
    const float width = static_cast<float>(shown->fullWidth()),
                height = static_cast<float>(shown->fullHeight());
    for (const Piece& piece : it->second) {
        const std::string path = "BGS/ambient/" + piece.picture;
        platform::SpriteRef sprite = platform::Resources::loadSprite(path);
        if (!sprite) continue;  // the loader has said which one is missing
        SceneObject& o = parent->createChild(piece.picture);
        auto& r = o.add<platform::SpriteRenderer>();
        r.sprite = std::move(sprite);
        // When both flags are set, behind wins.
        r.sortingOrder = piece.motion.behind ? kBehindOrder : piece.motion.front ? kFrontOrder : kOverOrder;
        live_.push_back({&o, piece.motion, width, height});
    }
}

void AmbientScenery::place(float t) {
    for (Live& l : live_) {
        SceneObject* o = l.object.get();
        if (!o) continue;
        const Pose p = poseAt(l.motion, t);
        // Table positions count from the background's top left corner with y down, local ones from
        // its centre with y up. On 1920 by 1080 at 100 pixels per unit, (1160, 340) becomes (2,
        // 2).
        o->setLocalPosition({(p.x - l.width / 2) / pixelsPerUnit, (l.height / 2 - p.y) / pixelsPerUnit, 0});
        o->setLocalScale({p.scaleX, p.scaleY, 1});
        if (auto* r = o->get<platform::SpriteRenderer>()) r->color.a = p.alpha;
    }
}

}  // namespace stage
