#include "stage/ref_script.h"

#include <array>

#include "audio/audio_manager.h"
#include "model/language.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/text.h"
#include "stage/background_words.h"
#include "stage/character_script.h"
#include "stage/resume_point.h"
#include "stage/scene_change_cover.h"

namespace stage {

using audio::AudioManager;

using platform::Log;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr int kCast = NameSet::kCount;

// The fixed identities in cast order, as ReplaceArabicNames compares them.
constexpr std::array<const char*, kCast> kIdentities = {"DUZA",   "CHLOE",   "DAVID",   "EMILY",
                                                        "HANNAH", "MADISON", "MATTHEW", "MONICA",
                                                        "PETER",  "SARAH",   "SISTER",  "TYLER"};

// The message icons are tried in their own order (Emily before David and Chloe); each entry
// is the cast index and the index into charIcons.
struct IconEntry {
    int cast;
    int icon;
};
constexpr std::array<IconEntry, kCast> kIconOrder = {{{0, 5},      // Duza
                                                      {3, 2},      // Emily
                                                      {2, 1},      // David
                                                      {1, 0},      // Chloe
                                                      {4, 3},      // Hannah
                                                      {5, 4},      // Madison
                                                      {6, 6},      // Matthew
                                                      {7, 7},      // Monica
                                                      {8, 8},      // Peter
                                                      {9, 9},      // Sarah
                                                      {10, 10},    // Sister
                                                      {11, 11}}};  // Tyler

std::array<Ref<CharacterScript>*, kCast> sharedActors() {
    return {&RefScript::duzaCharScr,    &RefScript::chloeCharScr,  &RefScript::davidCharScr,
            &RefScript::emilyCharScr,   &RefScript::hannahCharScr, &RefScript::madisonCharScr,
            &RefScript::matthewCharScr, &RefScript::monicaCharScr, &RefScript::peterCharScr,
            &RefScript::sarahCharScr,   &RefScript::sisterCharScr, &RefScript::tylerCharScr};
}

platform::StaticState::Registration reset([] {
    RefScript::Instance.reset();
    for (Ref<CharacterScript>* r : sharedActors()) r->reset();
    RefScript::OnChangeDelegate.reset();
    RefScript::currentActiveBg.reset();
    RefScript::currNameset.clear();
});

// The cast index whose name in `names` equals the upper-cased argument, trying the cast in
// `order`; -1 when none does. An empty name never matches: a set with a hole in it must
// not make an empty scene word or speaker find a character.
bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `name` upper-cased is `wantedUpper`. Every passage shown looks its speaker up, so
// ASCII names are compared letter by letter without making upper-cased copies; the others
// (an ASCII letter can also come from one that is not, as the Turkish dotless i) go the
// long way.
bool sameUpper(const std::string& name, const std::string& wantedUpper) {
    if (!isAscii(name)) return platform::text::toUpper(name) == wantedUpper;
    if (name.size() != wantedUpper.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (asciiUpper(name[i]) != wantedUpper[i]) return false;
    return true;
}

template <class Order>
int matchName(const NameSet& names, const std::string& argument, const Order& order) {
    const std::string wanted = platform::text::toUpper(argument);
    auto all = names.inOrder();
    for (int i : order) {
        const std::string& name = *all[static_cast<std::size_t>(i)];
        if (name.empty()) continue;
        if (sameUpper(name, wanted)) return i;
    }
    return -1;
}

constexpr std::array<int, kCast> kCastOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

int castIndexOf(const std::string& name) {
    return matchName(RefScript::currNameset, name, kCastOrder);
}

}  // namespace

// ---- cast registry ----

std::vector<SceneObject*> RefScript::characters() const {
    return {duzaChar.get(),   chloeChar.get(),   davidChar.get(),   emilyChar.get(),
            hannahChar.get(), madisonChar.get(), matthewChar.get(), monicaChar.get(),
            peterChar.get(),  sarahChar.get(),   sisterChar.get(),  tylerChar.get()};
}

CharacterScript* RefScript::GetCharScript(std::string character) {
    int i = castIndexOf(character);
    if (i < 0) return nullptr;
    return sharedActors()[static_cast<std::size_t>(i)]->get();
}

Vec3 RefScript::GetChar(std::string character) {
    int i = castIndexOf(character);
    SceneObject* taken = i >= 0 ? characters()[static_cast<std::size_t>(i)] : leftCharPos.get();
    if (taken && taken->activeSelf()) return taken->worldPosition();
    if (SceneObject* left = leftCharPos.get()) return left->worldPosition();
    Log::write("RefScript: no left character place");
    return {};
}

platform::SpriteRef RefScript::GetCharSmsIcon(std::string key) {
    std::array<int, kCast> order{};
    for (std::size_t k = 0; k < kIconOrder.size(); ++k) order[k] = kIconOrder[k].cast;
    int cast = matchName(currNameset, key, order);
    if (cast < 0) return nullptr;
    for (const IconEntry& e : kIconOrder) {
        if (e.cast != cast) continue;
        if (e.icon < static_cast<int>(charIcons.size())) return charIcons[static_cast<std::size_t>(e.icon)];
        return nullptr;
    }
    return nullptr;
}

// The names are put in force here; the language goes into force in the model, which gives it
// its direction and tells the parts that follow it (the settings menu's marker, the chapters).
void RefScript::SwapNameset(std::string lng) {
    applyNameset(lng);
    model::Language::set(lng);
}

void RefScript::applyNameset(const std::string& lng) {
    struct Language {
        const char* code;
        const NameSet* names;
    };
    // The order in which the codes are compared. Arabic chapters are written with the default
    // names; the Arabic names are put into the text as each passage is shown.
    const std::array<Language, 11> languages = {{{"local_en", &englishNames},
                                                 {"local_it", &italianNames},
                                                 {"local_fr", &frenchNames},
                                                 {"local_tr", &turkishNames},
                                                 {"local_ru", &rusianNames},
                                                 {"local_de", &germanNames},
                                                 {"local_pt", &portugeseNames},
                                                 {"local_es", &spanishNames},
                                                 {"local_sr", &serbianNames},
                                                 {"local_pl", &polishNames},
                                                 {"local_ar", &defaultNames}}};
    for (const Language& l : languages) {
        if (lng != l.code) continue;
        currNameset = *l.names;
        return;
    }
}

void RefScript::followLanguage() {
    model::Language::follow(*this, [this](const std::string& code) { applyNameset(code); });
}

std::string RefScript::ReplaceArabicNames(std::string text, std::string name) {
    std::string wanted = platform::text::toUpper(name);
    auto from = defaultNames.inOrder();
    auto to = arabicNames.inOrder();
    // A name missing from either set is left as written: an empty default name cannot be
    // searched for, and an empty Arabic name would wipe the name out of the line.
    auto replaceOne = [&](std::size_t i) {
        if (from[i]->empty() || to[i]->empty()) {
            Log::write(std::string("RefScript: no default or Arabic name for ") + kIdentities[i] +
                       ", left as written");
            return;
        }
        text = platform::text::replaceAll(text, *from[i], *to[i]);
    };
    if (wanted.empty()) {
        for (std::size_t i = 0; i < kIdentities.size(); ++i) replaceOne(i);
        return text;
    }
    for (std::size_t i = 0; i < kIdentities.size(); ++i) {
        if (wanted == kIdentities[i]) {
            replaceOne(i);
            return text;
        }
    }
    return text;
}

// ---- backgrounds and scene items ----

void RefScript::ActivateItem(std::string s) {
    // The word in force is compared as received, before upper-casing: "broom" while "BROOM"
    // is in force counts as a new background.
    if (currentActiveBg && s == *currentActiveBg) return;
    std::string word = platform::text::toUpper(s);

    int cast = castIndexOf(word);
    if (cast >= 0) {
        SceneObject* character = characters()[static_cast<std::size_t>(cast)];
        if (!character) {
            Log::write("RefScript: no character object for " + word);
            return;
        }
        PositionCharactersAndEnableIt(character);
        return;
    }

    if (findBackgroundWord(word)) {
        if (SceneChangeCover* cover = SceneChangeCover::Instance.get()) cover->ShowSplashForAd();
        // The passage whose scene line is being applied is where a continued chapter resumes.
        if (ResumePoint* resume = ResumePoint::Instance.get()) resume->KeepResumePoint(word);
        currentActiveBg = word;
        OnChangeDelegate.emplace(word, Ref<RefScript>(this));
        return;
    }

    Log::write("INVALID ACTIVATE    " + word);
}

void RefScript::MyDelegate::operator()() const {
    const BackgroundWord* bg = findBackgroundWord(word_);
    if (!bg) return;
    if (RefScript* registry = registry_.get()) {
        if (platform::SpriteRenderer* rend = registry->thisRend.get())
            rend->sprite = platform::Resources::loadSprite(bg->spritePath);
    }
    // The music starts even when the picture is missing.
    if (AudioManager* audio = AudioManager::Instance.get()) audio->call(bg->musicOperation);
}

void RefScript::DoChange() {
    if (OnChangeDelegate) (*OnChangeDelegate)();
}

void RefScript::DeactivateAll() {
    for (SceneObject* c : characters())
        if (c) c->setActive(false);
    isLeftTaken = false;
    isRightTaken = false;
}

void RefScript::DeactivateCharacters() {
    for (SceneObject* c : characters())
        if (c) c->setActive(false);
    Log::write("deactivated");
}

// The cast wears one set of clothes each; these hooks stay for passages that ask for them.
void RefScript::ResetAllCharsClothes() {}
void RefScript::EquipAltClothes() {}

// ---- places and camera ----

void RefScript::PositionCharactersAndEnableIt(SceneObject* character) {
    if (!character || character->activeSelf()) return;
    character->setActive(true);
    if (!isLeftTaken) {
        isLeftTaken = true;
        if (SceneObject* left = leftCharPos.get()) {
            character->setWorldPosition(left->worldPosition());
            character->setLocalScale(Normal);
        }
    } else if (!isRightTaken) {
        isRightTaken = true;
        if (SceneObject* right = rightCharPos.get()) {
            character->setWorldPosition(right->worldPosition());
            character->setLocalScale(Flip);
        }
    }
    // Both places taken: the character shows where its object last stood.
}

void RefScript::FocusCamera(std::string charName) {
    startRoutine(FocusOn(GetChar(charName)));
}

platform::Routine RefScript::FocusOn(Vec3 _position) {
    // The camera jumps at once; the routine only lives to the end of the frame.
    if (_position.x < -1) {
        if (SceneObject* left = leftCharPos.get()) targetPos = {left->worldPosition().x + camOffset, 0, -10};
    } else if (_position.x > 1) {
        if (SceneObject* right = rightCharPos.get())
            targetPos = {right->worldPosition().x - camOffset, 0, -10};
    }
    if (SceneObject* cam = mainCam.get()) cam->setWorldPosition(targetPos);
    co_await oneFrame;
}

void RefScript::CenterCamera() {
    SceneObject* cam = mainCam.get();
    SceneObject* left = leftCharPos.get();
    if (!cam || !left) return;
    cam->setWorldPosition({left->worldPosition().x + camOffset, 0, -10});
}

// ---- lifecycle ----

void RefScript::onCreate() {
    Instance = Ref<RefScript>(this);
    followLanguage();
    thisRend = object().get<platform::SpriteRenderer>();
    platform::Camera* camera = nullptr;
    if (platform::Scene* scene = object().scene()) camera = scene->mainCamera();
    if (camera) mainCam = &camera->object();
    oneFrame = platform::WaitForEndOfFrame{};

    // The camera stands closer to the middle on wider screens.
    if (camera) {
        float a = camera->aspect();
        if (a > 0.725f && a < 0.775f)
            camOffset = 2;
        else if (a > 0.62f && a < 0.63f)
            camOffset = 1;
        else if (a > 0.55f && a < 0.57f)
            camOffset = 0;
    }

    // The actors are shared and kept; after a scene reload Duza's is gone, so all twelve
    // are taken again from this scene's characters.
    if (!duzaCharScr) {
        auto actors = sharedActors();
        auto objects = characters();
        for (std::size_t i = 0; i < actors.size(); ++i)
            *actors[i] = Ref<CharacterScript>(objects[i] ? objects[i]->get<CharacterScript>() : nullptr);
    }
}

void RefScript::doChangeOperation() {
    DoChange();
}

const platform::OperationTable* RefScript::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<RefScript>()
            .add("ActivateItem", &RefScript::ActivateItem)
            .add("DoChange", &RefScript::doChangeOperation)
            .add("DeactivateAll", &RefScript::DeactivateAll)
            .add("DeactivateCharacters", &RefScript::DeactivateCharacters)
            .add("ResetAllCharsClothes", &RefScript::ResetAllCharsClothes)
            .add("EquipAltClothes", &RefScript::EquipAltClothes)
            .add("FocusCamera", &RefScript::FocusCamera)
            .add("CenterCamera", &RefScript::CenterCamera)
            .add("SwapNameset", &RefScript::SwapNameset)
            .build();
    return &table;
}

void RefScript::visitRefs(platform::RefVisitor& v) {
    v(thisRend);
    v(duzaChar);
    v(chloeChar);
    v(davidChar);
    v(emilyChar);
    v(hannahChar);
    v(madisonChar);
    v(matthewChar);
    v(monicaChar);
    v(peterChar);
    v(sarahChar);
    v(sisterChar);
    v(tylerChar);
    v(leftCharPos);
    v(rightCharPos);
    v(mainCam);
}

}  // namespace stage
