/*
 * Turns recipe text into a Recipe, line by line, and throws RecipeError at the first mistake. An
 * unindented line closes any open track and starts a block; an indented line goes to the block
 * last opened, as settings or, under a track, as notes. Settings pass through tables of setters
 * that write straight into the recipe, while notes advance a beat position kept beside the open
 * track. Instruments and chords must stand above the lines that use them. Once the text is read, a
 * last pass checks lengths and repeats each track to fill the song.
 */
#include "recipe_parser.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace soundsynth {
namespace {

// Slack in beats, because positions are sums of fractions such as 1/3 and seldom land exactly on a
// whole number.
constexpr double kEpsilon = 1e-6;
// Far beyond any real sound, low enough that a typo cannot eat the build machine's memory.
constexpr size_t kMaxNotesPerTrack = 100000;
// Validate holds beats times seconds per beat against this, so tempo counts too: at tempo 120 it
// allows 600 beats, at tempo 10 only 50.
constexpr double kMaxSeconds = 300.0;

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Rounds to thousandths, so a third of a beat reads 0.333 in a message.
std::string FormatBeats(double beats) {
    std::ostringstream out;
    out << std::round(beats * 1000.0) / 1000.0;
    return out.str();
}

// Finds the nearest multiple and measures the distance to it; step must not be zero. With step 4,
// 7.9999999 is 1e-7 away from 8 and passes, while 7.5 is half a beat away and fails. Zero is a
// multiple of every step.
bool IsMultiple(double value, double step) {
    double n = std::round(value / step);
    return std::fabs(value - n * step) < kEpsilon;
}

// Parses "1", "0.5", "1/3" or "3/2"; returns false on anything else.
bool ParseNumber(const std::string& text, double& value) {
    // Without this test strtod would read nothing, end would equal begin, and an empty text would
    // pass as a number.
    if (text.empty()) return false;
    size_t slash = text.find('/');
    if (slash != std::string::npos) {
        double num = 0.0, den = 0.0;
        // An empty side, as in "1/" or "/2", fails in the nested call.
        if (!ParseNumber(text.substr(0, slash), num) || !ParseNumber(text.substr(slash + 1), den))
            return false;
        // 0/0 would be NaN, which is neither below the low bound nor above the high one and so
        // would slip through the range check in Number.
        if (den == 0.0) return false;
        value = num / den;
        return true;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // The whole text must be used up, so "4x" fails. strtod also reads "inf" and "nan", which
    // isfinite turns away.
    return end == begin + text.size() && std::isfinite(value);
}

// "#" starts a comment only at the start of a word, because F#4 is a note.
size_t CommentStart(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    }
    return std::string::npos;
}

// Holds the state of a single parse. Nothing is reset between runs, so each text needs a Parser of
// its own.
class Parser {
  public:
    Parser(const std::string& text, const std::string& source) : text_(text) { recipe_.source = source; }

    Recipe Run() {
        std::istringstream in(text_);
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            // With no comment on the line, CommentStart returns npos and substr keeps all of it.
            std::string body = raw.substr(0, CommentStart(raw));
            std::vector<std::string> words = SplitWords(body);
            if (words.empty()) continue;
            // There is at least one word here, so body is not empty and body[0] exists.
            bool indented = body[0] == ' ' || body[0] == '\t';
            if (indented) {
                Continue(words);
            } else {
                // Must come before Directive, which starts a new track with a fresh trackState_;
                // the old track's length and its open brackets would be lost.
                FinishTrack();
                Directive(words);
            }
        }
        // A track that runs to the end of the text has no following directive to close it.
        FinishTrack();
        // Mistakes found from here on concern the whole song, so Fail leaves the line out until
        // Validate sets one for a track.
        line_ = 0;
        Validate();
        return recipe_;
    }

  private:
    // The block that an indented line continues. None holds before the first directive and again
    // after a chord, which cannot be continued.
    enum class Block { None, Song, Reverb, Echo, Instrument, Track };

    // The writing position in the open track, in beats. length and velocity are the defaults for
    // notes without marks of their own; brackets do not save them, so a ":" set inside a group
    // still holds after it. lastBar serves only the message about a misplaced bar line.
    struct TrackState {
        double position = 0.0;
        double lastBar = 0.0;
        double length = 1.0;
        double velocity = 1.0;
        std::vector<std::pair<size_t, double>> groups;  // first note index and position of each open "["
    };

    using Setter = std::function<void(const std::string&)>;

    // Throws with "source:line: " in front, or just the source when line_ is 0. Callers rely on it
    // never returning and use their values unchecked afterwards. Bytes above 0x7f pass unchanged,
    // so UTF-8 text stays readable.
    [[noreturn]] void Fail(const std::string& message) const {
        std::ostringstream out;
        out << recipe_.source;
        if (line_ > 0) out << ":" << line_;
        out << ": ";
        // A binary file quoted back must not scramble the terminal.
        for (char c : message) out << ((c >= 0 && c < ' ') || c == 0x7f ? '?' : c);
        throw RecipeError(out.str());
    }

    // Both bounds are allowed values. Fractions work wherever a number does: "1/4" as a note
    // length gives 0.25.
    double Number(const std::string& key, const std::string& text, double low, double high) const {
        double value = 0.0;
        if (!ParseNumber(text, value)) Fail("'" + key + "' needs a number, not '" + text + "'");
        if (value < low || value > high) {
            std::ostringstream out;
            out << "'" << key << "' is " << value << ", outside " << low << " to " << high;
            Fail(out.str());
        }
        return value;
    }

    // Amplitude, not power: 0 dB gives 1, -6 dB about 0.501 and 12 dB about 3.98. The lowest level
    // the keys accept, -60 dB, gives 0.001, not silence.
    static double FromDb(double db) { return std::pow(10.0, db / 20.0); }

    // first skips the words ahead of the settings: 1 after a bare directive, 2 after an
    // instrument's name, 3 after a track's name and instrument, 0 on an indented line. Settings
    // apply from left to right, so the last of a repeated key wins.
    void ApplySettings(const std::vector<std::string>& words, size_t first,
                       const std::map<std::string, Setter>& keys, const std::string& what) {
        for (size_t i = first; i < words.size(); ++i) {
            const std::string& word = words[i];
            size_t eq = word.find('=');
            // Refuses a missing sign, a missing key and a missing value in turn, so a setter is
            // never handed an empty text.
            if (eq == std::string::npos || eq == 0 || eq + 1 == word.size()) {
                Fail("expected key=value in the " + what + " settings, found '" + word + "'");
            }
            std::string key = word.substr(0, eq);
            auto it = keys.find(key);
            if (it == keys.end()) {
                std::string known;
                for (const auto& [name, setter] : keys) known += (known.empty() ? "" : ", ") + name;
                Fail("unknown " + what + " setting '" + key + "' (known: " + known + ")");
            }
            it->second(word.substr(eq + 1));
        }
    }

    // The keys of the song line. beats accepts nothing under 0.001, so the 0 it starts with still
    // tells Validate that no length was given. The seed's limit of 1e9 fits in 32 bits.
    std::map<std::string, Setter> SongKeys() {
        Recipe& r = recipe_;
        return {
            {"tempo", [this, &r](const std::string& v) { r.tempo = Number("tempo", v, 10, 400); }},
            {"beats", [this, &r](const std::string& v) { r.beats = Number("beats", v, 0.001, 1000); }},
            {"meter",
             [this, &r](const std::string& v) { r.meter = static_cast<int>(Number("meter", v, 1, 16)); }},
            {"loop",
             [this, &r](const std::string& v) {
                 if (v != "yes" && v != "no") Fail("'loop' is yes or no, not '" + v + "'");
                 r.loop = v == "yes";
             }},
            {"loudness", [this, &r](const std::string& v) { r.loudness = Number("loudness", v, -60, 0); }},
            {"peak", [this, &r](const std::string& v) { r.peak = Number("peak", v, -60, 0); }},
            {"seed",
             [this, &r](const std::string& v) { r.seed = static_cast<uint32_t>(Number("seed", v, 0, 1e9)); }},
        };
    }

    // size and damp are stored as written; wet is written in dB and stored as linear gain.
    std::map<std::string, Setter> ReverbKeys() {
        Recipe& r = recipe_;
        return {
            {"size", [this, &r](const std::string& v) { r.reverbSize = Number("size", v, 0, 1); }},
            {"damp", [this, &r](const std::string& v) { r.reverbDamp = Number("damp", v, 0, 1); }},
            {"wet", [this, &r](const std::string& v) { r.reverbWet = FromDb(Number("wet", v, -60, 12)); }},
        };
    }

    // beats here fills echoBeats and leaves the song's own beats alone. The feedback limit of 0.95
    // is the same one Echo clamps to, so each repeat is weaker than the last.
    std::map<std::string, Setter> EchoKeys() {
        Recipe& r = recipe_;
        return {
            {"beats", [this, &r](const std::string& v) { r.echoBeats = Number("beats", v, 0.01, 8); }},
            {"feedback",
             [this, &r](const std::string& v) { r.echoFeedback = Number("feedback", v, 0, 0.95); }},
            {"tone", [this, &r](const std::string& v) { r.echoTone = Number("tone", v, 100, 10000); }},
            {"reverb", [this, &r](const std::string& v) { r.echoReverb = Number("reverb", v, 0, 1); }},
        };
    }

    // The setters keep references into an element of recipe_.instruments. Adding another
    // instrument can move that element, so the table must be built after the push_back and dropped
    // before the next one, as both callers do.
    std::map<std::string, Setter> InstrumentKeys(Instrument& in) {
        // field is itself a reference, so the captured one refers to the member of the instrument
        // and stays good after this lambda returns.
        auto num = [this](double& field, const char* key, double low, double high) {
            return Setter(
                [this, &field, key, low, high](const std::string& v) { field = Number(key, v, low, high); });
        };
        // The same for fields without a default: an optional left empty still tells a reader that
        // the key was not given.
        auto optional = [this](std::optional<double>& field, const char* key, double low, double high) {
            return Setter(
                [this, &field, key, low, high](const std::string& v) { field = Number(key, v, low, high); });
        };
        return {
            {"wave",
             [this, &in](const std::string& v) {
                 // Static, so the names are built once although the table around them is made anew
                 // for every instrument line.
                 static const std::map<std::string, Wave> waves = {
                     {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
                     {"saw", Wave::Saw},   {"noise", Wave::Noise},       {"pluck", Wave::Pluck},
                     {"fm", Wave::Fm},     {"crackle", Wave::Crackle}};
                 auto it = waves.find(v);
                 if (it == waves.end()) {
                     Fail("unknown wave '" + v +
                          "' (sine, triangle, square, saw, noise, pluck, fm, crackle)");
                 }
                 in.wave = it->second;
             }},
            {"filter",
             [this, &in](const std::string& v) {
                 if (v == "lp") {
                     in.filter = FilterMode::Lowpass;
                 } else if (v == "hp") {
                     in.filter = FilterMode::Highpass;
                 } else if (v == "bp") {
                     in.filter = FilterMode::Bandpass;
                 } else if (v == "none") {
                     in.filter = FilterMode::None;
                 } else {
                     Fail("unknown filter '" + v + "' (lp, hp, bp, none)");
                 }
             }},
            {"gain", [this, &in](const std::string& v) { in.gain = FromDb(Number("gain", v, -60, 24)); }},
            {"unison",
             [this, &in](const std::string& v) { in.unison = static_cast<int>(Number("unison", v, 1, 8)); }},
            {"freq", num(in.freq, "freq", 10, 10000)},
            {"attack", num(in.attack, "attack", 0, 10)},
            {"decay", num(in.decay, "decay", 0, 30)},
            {"sustain", num(in.sustain, "sustain", 0, 1)},
            {"release", num(in.release, "release", 0, 10)},
            {"noise", num(in.noise, "noise", 0, 10)},
            {"pw", num(in.pw, "pw", 0.05, 0.95)},
            {"detune", num(in.detune, "detune", 0, 100)},
            {"bend", num(in.bend, "bend", -48, 48)},
            {"bend_time", num(in.bendTime, "bend_time", 0.001, 10)},
            {"vib_rate", num(in.vibRate, "vib_rate", 0, 30)},
            {"vib_depth", num(in.vibDepth, "vib_depth", 0, 200)},
            {"vib_delay", num(in.vibDelay, "vib_delay", 0, 10)},
            {"trem_rate", num(in.tremRate, "trem_rate", 0, 60)},
            {"trem_depth", num(in.tremDepth, "trem_depth", 0, 1)},
            {"drive", num(in.drive, "drive", 0, 50)},
            {"cutoff", num(in.cutoff, "cutoff", 20, 10000)},
            {"cutoff_end", optional(in.cutoffEnd, "cutoff_end", 20, 10000)},
            {"sweep", optional(in.sweep, "sweep", 0.001, 30)},
            {"q", num(in.q, "q", 0.3, 20)},
            {"highpass", num(in.highpass, "highpass", 0, 10000)},
            {"pluck_decay", num(in.pluckDecay, "pluck_decay", 0.01, 30)},
            {"bright", num(in.bright, "bright", 0, 1)},
            {"ratio", num(in.ratio, "ratio", 0.01, 32)},
            {"index", num(in.index, "index", 0, 50)},
            {"index_decay", num(in.indexDecay, "index_decay", 0.001, 60)},
            {"index_floor", num(in.indexFloor, "index_floor", 0, 50)},
            {"density", num(in.density, "density", 0, 5000)},
        };
    }

    // As with instruments, the setters point into the newest element of recipe_.tracks and must
    // not outlive the next push_back. vol is in dB, while the reverb and echo sends are plain
    // shares from 0 to 1.
    std::map<std::string, Setter> TrackKeys(Track& t) {
        auto num = [this](double& field, const char* key, double low, double high) {
            return Setter(
                [this, &field, key, low, high](const std::string& v) { field = Number(key, v, low, high); });
        };
        return {
            {"vol", [this, &t](const std::string& v) { t.volume = FromDb(Number("vol", v, -60, 24)); }},
            {"reverb", num(t.reverb, "reverb", 0, 1)},
            {"echo", num(t.echo, "echo", 0, 1)},
            {"swing", num(t.swing, "swing", 0, 0.9)},
            {"swing_grid", num(t.swingGrid, "swing_grid", 0.05, 4)},
            {"strum", num(t.strum, "strum", 0, 0.2)},
            {"humanize", num(t.humanize, "humanize", 0, 0.05)},
            {"vel_spread", num(t.velSpread, "vel_spread", 0, 1)},
        };
    }

    // A second song, reverb or echo line changes only the keys it names and keeps the rest.
    // Instrument and chord names must be new; track names may repeat, since nothing looks a track
    // up by name.
    void Directive(const std::vector<std::string>& words) {
        const std::string& what = words[0];
        if (what == "song") {
            block_ = Block::Song;
            auto keys = SongKeys();
            ApplySettings(words, 1, keys, "song");
        } else if (what == "reverb") {
            block_ = Block::Reverb;
            auto keys = ReverbKeys();
            ApplySettings(words, 1, keys, "reverb");
        } else if (what == "echo") {
            block_ = Block::Echo;
            auto keys = EchoKeys();
            ApplySettings(words, 1, keys, "echo");
        } else if (what == "instrument") {
            if (words.size() < 2) Fail("'instrument' needs a name: instrument NAME key=value ...");
            // FindInstrument stops at the first match, so a second instrument of the same name
            // could never be played.
            if (FindInstrument(words[1]) >= 0) Fail("instrument '" + words[1] + "' is defined twice");
            block_ = Block::Instrument;
            recipe_.instruments.push_back(Instrument{});
            recipe_.instruments.back().name = words[1];
            // Settings are written into the stored instrument, not into a copy, so keys that are
            // not given keep the defaults of Instrument.
            auto keys = InstrumentKeys(recipe_.instruments.back());
            ApplySettings(words, 2, keys, "instrument");
        } else if (what == "track") {
            if (words.size() < 3)
                Fail("'track' needs a name and an instrument: track NAME INSTRUMENT key=value ...");
            int instrument = FindInstrument(words[2]);
            if (instrument < 0) {
                Fail("track '" + words[1] + "' plays instrument '" + words[2] +
                     "', which is not defined above it (define it with 'instrument " + words[2] + " ...')");
            }
            block_ = Block::Track;
            recipe_.tracks.push_back(Track{});
            Track& track = recipe_.tracks.back();
            track.name = words[1];
            // An index, because later instruments can make the vector move its elements.
            track.instrument = instrument;
            // Validate runs after the last line and uses this to point back at the track.
            track.line = line_;
            // Position, default length and velocity start over, so nothing carries over from the
            // track before.
            trackState_ = TrackState{};
            auto keys = TrackKeys(track);
            ApplySettings(words, 3, keys, "track");
        } else if (what == "chord") {
            if (words.size() != 3) Fail("write a chord as 'chord NAME C4+E4+G4'");
            const std::string& name = words[1];
            // Pitches looks for chords before notes, so a chord named C4 would hide the pitch C4.
            // "r" is taken as a rest before any lookup and could never play. Signs such as "+",
            // ":" and "@" would cut the name apart before it was looked up.
            if (name == "x" || name == "r" || IsNoteName(name) ||
                name.find_first_of("+:@[]|=") != std::string::npos) {
                Fail("'" + name + "' cannot name a chord: it reads as a note or holds a sign used in notes");
            }
            if (chords_.count(name)) Fail("chord '" + name + "' is defined twice");
            block_ = Block::None;
            // No instrument is at hand here to give "x" a pitch, so "x" is refused as an unknown
            // note. Chords defined above may be part of the new one; its own name is stored only
            // after its pitches are read.
            chords_[name] = Pitches(words[2], nullptr);
        } else {
            Fail("unknown directive '" + what +
                 "' (song, reverb, echo, instrument, chord, track; indent a line to continue the block "
                 "above)");
        }
    }

    // An indented line carries no directive or name, so settings begin at word 0. The open
    // instrument or track is the last in its list, because only a new directive adds one.
    void Continue(const std::vector<std::string>& words) {
        switch (block_) {
            case Block::Song: {
                auto keys = SongKeys();
                ApplySettings(words, 0, keys, "song");
                break;
            }
            case Block::Reverb: {
                auto keys = ReverbKeys();
                ApplySettings(words, 0, keys, "reverb");
                break;
            }
            case Block::Echo: {
                auto keys = EchoKeys();
                ApplySettings(words, 0, keys, "echo");
                break;
            }
            case Block::Instrument: {
                auto keys = InstrumentKeys(recipe_.instruments.back());
                ApplySettings(words, 0, keys, "instrument");
                break;
            }
            case Block::Track:
                // trackState_ is left alone between lines, so the notes go on from the beat where
                // the previous line stopped.
                for (const std::string& word : words) NoteWord(word);
                break;
            case Block::None:
                Fail("indented line before any directive (start with 'song ...')");
        }
    }

    // Returns -1 when there is no such instrument.
    int FindInstrument(const std::string& name) const {
        for (size_t i = 0; i < recipe_.instruments.size(); ++i) {
            if (recipe_.instruments[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // The frequencies of "C4", "C4+E4+G4", a named chord, or a mix of them.
    std::vector<double> Pitches(const std::string& text, const Instrument* instrument) const {
        std::vector<double> freqs;
        size_t from = 0;
        // The <= matters: after a trailing "+", from equals the size, and one more round sends the
        // empty last part to NoteFrequency, which refuses it. For "C4+E4", from goes 0, 3, 6 and
        // the loop ends, as 6 is past the size of 5.
        while (from <= text.size()) {
            size_t plus = text.find('+', from);
            if (plus == std::string::npos) plus = text.size();
            std::string part = text.substr(from, plus - from);
            auto chord = chords_.find(part);
            if (chord != chords_.end()) {
                // A chord adds its frequencies in place, and doubles are kept: C4+C4 makes two
                // voices.
                freqs.insert(freqs.end(), chord->second.begin(), chord->second.end());
            } else if (part == "x" && instrument != nullptr) {
                freqs.push_back(instrument->freq);
            } else {
                freqs.push_back(NoteFrequency(part));
            }
            from = plus + 1;
        }
        return freqs;
    }

    static bool IsNoteName(const std::string& text) {
        int midi = 0;
        return ParseNoteName(text, midi);
    }

    // Works out the MIDI number and writes it only on success. C4 is 12 * 5 + 0 = 60; Bb2 is 12 *
    // 3 + 10 = 46. Sharps and flats just shift the number, so Cb4 gives 59, the same as B3.
    static bool ParseNoteName(const std::string& text, int& midi) {
        static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
        int semitone = kSemitone[text[0] - 'A'];
        size_t pos = 1;
        if (text[pos] == '#' || text[pos] == 'b') {
            semitone += text[pos] == '#' ? 1 : -1;
            ++pos;
        }
        std::string rest = text.substr(pos);
        if (rest.empty() || rest.find_first_not_of("-0123456789") != std::string::npos) return false;
        char* end = nullptr;
        long octave = std::strtol(rest.c_str(), &end, 10);
        // Catches a minus in the wrong place, as in "C4-", where strtol stops early. A row of
        // digits too long for a long comes back as LONG_MAX and fails the range test.
        if (end != rest.c_str() + rest.size() || octave < -1 || octave > 9) return false;
        midi = 12 * (static_cast<int>(octave) + 1) + semitone;
        return true;
    }

    double NoteFrequency(const std::string& text) const {
        int midi = 0;
        if (!ParseNoteName(text, midi)) {
            std::string hint = chords_.empty() ? "" : ", a chord named above";
            Fail("unknown note '" + text +
                 "' (write a pitch like C4, F#3 or Bb2, 'x' for the instrument's own pitch" + hint +
                 ", or 'r' for a rest)");
        }
        // Equal temperament around A4, which is number 69 at 440 Hz: C4 is nine semitones lower,
        // 440 * 2^(-9/12), or about 261.63 Hz.
        return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    }

    // Brackets may touch the notes they enclose: "[C4 E4]*2" is "[ C4 E4 ]*2".
    void NoteWord(std::string word) {
        // The size test leaves a lone "[" to the call at the end; otherwise it would be erased and
        // an empty word passed on.
        while (word.size() > 1 && word[0] == '[') {
            NoteToken("[");
            word.erase(0, 1);
        }
        // The note goes first, so that it is already stored when the bracket closes: "E4]*2"
        // becomes "E4", then "]*2". Only the first "]" is split off, so nested groups close with a
        // space between, as in "E4] ]".
        size_t close = word.find(']');
        if (close != std::string::npos && close > 0) {
            NoteToken(word.substr(0, close));
            word.erase(0, close);
        }
        NoteToken(word);
    }

    // Takes one sign or note at a time. Each sign returns from its own branch, so whatever reaches
    // the end is read as a pitch or a rest.
    void NoteToken(const std::string& word) {
        Track& track = recipe_.tracks.back();
        TrackState& st = trackState_;
        if (word == "|") {
            // Beats count from the start of the track, and meter 0 turns the check off. With meter
            // 4, bar lines may stand at beats 0, 4, 8 and so on.
            if (recipe_.meter > 0 && !IsMultiple(st.position, recipe_.meter)) {
                Fail("bar line at beat " + FormatBeats(st.position) + " of track '" + track.name +
                     "' is not on a bar boundary (meter " + std::to_string(recipe_.meter) +
                     "): the bar before it is " + FormatBeats(st.position - st.lastBar) + " beats long");
            }
            st.lastBar = st.position;
            return;
        }
        if (word[0] == ':') {
            st.length = Number("note length", word.substr(1), 0.001, 1000);
            return;
        }
        if (word[0] == '@') {
            st.velocity = Number("velocity", word.substr(1), 0, 4);
            return;
        }
        if (word == "[") {
            // The size is the index the next note will get. An index stays valid while the list
            // grows, which an iterator would not.
            st.groups.emplace_back(track.notes.size(), st.position);
            return;
        }
        if (word[0] == ']') {
            if (st.groups.empty()) Fail("']' without a matching '['");
            // A bare "]" plays the group once, which adds no copies and moves nothing.
            double times = 1;
            if (word.size() > 1) {
                if (word[1] != '*' && word[1] != 'x') Fail("write a repeat as ']*N', not '" + word + "'");
                times = Number("repeat count", word.substr(2), 1, 256);
                // Number accepts 1.5 and 3/2, so whole counts need a test of their own.
                if (times != std::floor(times))
                    Fail("a repeat count is a whole number, not '" + word.substr(2) + "'");
            }
            // Copies the pair, so both values outlive the pop_back that follows.
            auto [firstNote, startPos] = st.groups.back();
            st.groups.pop_back();
            // Measured by position, not by notes, so rests at either end of the group are repeated
            // too.
            double span = st.position - startPos;
            // Fixed before copying starts; a loop that ran to the current size would chase its own
            // copies.
            size_t end = track.notes.size();
            // Checked before any copy is made, because nested repeats multiply: one note inside
            // four levels of "]*256" would become over four billion.
            if (static_cast<double>(end - firstNote) * times + static_cast<double>(firstNote) >
                kMaxNotesPerTrack) {
                Fail("track '" + track.name + "' would hold more than " + std::to_string(kMaxNotesPerTrack) +
                     " notes after this repeat");
            }
            // The first pass is already in the list, so copies start at 1. A group from beat 4 to
            // 6 with "]*3" gets copies shifted by 2 and 4 beats, and the position moves from 6 to
            // 10.
            for (int pass = 1; pass < static_cast<int>(times); ++pass) {
                for (size_t i = firstNote; i < end; ++i) {
                    Note copy = track.notes[i];
                    copy.start += span * pass;
                    track.notes.push_back(copy);
                }
            }
            st.position += span * (times - 1);
            return;
        }

        // PITCH, then ":length" and "@velocity" in either order.
        double velocity = st.velocity;
        double length = st.length;
        size_t mark = word.find_first_of(":@");
        std::string pitchText = word.substr(0, mark);
        while (mark != std::string::npos) {
            size_t next = word.find_first_of(":@", mark + 1);
            std::string value =
                word.substr(mark + 1, next == std::string::npos ? std::string::npos : next - mark - 1);
            if (word[mark] == ':') {
                length = Number("note length", value, 0.001, 1000);
            } else {
                velocity = Number("velocity", value, 0, 4);
            }
            mark = next;
        }
        if (pitchText.empty()) Fail("'" + word + "' has no pitch (write C4:1, x:1 or r:1)");
        // A rest stores nothing and only moves the position.
        if (pitchText != "r") {
            Note note;
            note.start = st.position;
            note.length = length;
            note.velocity = velocity;
            note.freqs = Pitches(pitchText, &recipe_.instruments[track.instrument]);
            track.notes.push_back(note);
        }
        // A chord is one note with several frequencies, so it moves the position once.
        st.position += length;
    }

    // Does nothing unless a track is open, so Run can call it ahead of every directive. The length
    // is the final position, so rests at the end count towards it.
    void FinishTrack() {
        if (block_ != Block::Track) return;
        Track& track = recipe_.tracks.back();
        if (!trackState_.groups.empty()) Fail("track '" + track.name + "' has a '[' that is never closed");
        track.lengthBeats = trackState_.position;
        block_ = Block::None;
    }

    // Waits until all lines are read because the song line may follow the tracks. Each test guards
    // the next ones: a track length of zero is refused before anything divides by it.
    void Validate() {
        Recipe& r = recipe_;
        if (r.beats <= 0) Fail("the song needs a length: song ... beats=N");
        if (r.LengthSeconds() > kMaxSeconds) {
            Fail("the song lasts " + std::to_string(static_cast<int>(r.LengthSeconds())) +
                 " s; a recipe makes at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
        }
        if (r.tracks.empty()) Fail("the recipe has no tracks, so it would be silence");
        for (Track& track : r.tracks) {
            // Makes the messages below name the line of the track directive.
            line_ = track.line;
            if (track.lengthBeats <= 0) Fail("track '" + track.name + "' has no notes");
            if (track.lengthBeats > r.beats + kEpsilon) {
                Fail("track '" + track.name + "' is " + FormatBeats(track.lengthBeats) +
                     " beats long, longer than the song's " + FormatBeats(r.beats) + " beats");
            }
            // In a song of 16 beats a track of 4 fits; one of 6 does not, as the nearest multiple,
            // 18, is 2 beats off.
            if (!IsMultiple(r.beats, track.lengthBeats)) {
                Fail("track '" + track.name + "' is " + FormatBeats(track.lengthBeats) +
                     " beats long, which does not divide the song's " + FormatBeats(r.beats) +
                     " beats (it is repeated to fill the song)");
            }
            // At least 1, as longer tracks were refused above, and at most a million, from 1000
            // beats over the shortest note of 0.001, so it fits an int.
            int passes = static_cast<int>(std::round(r.beats / track.lengthBeats));
            size_t count = track.notes.size();
            if (static_cast<double>(count) * passes > kMaxNotesPerTrack) {
                Fail("track '" + track.name + "' would hold more than " + std::to_string(kMaxNotesPerTrack) +
                     " notes once repeated to fill the song");
            }
            // In a song of 16 beats, a note at beat 1 of a 4-beat track is copied to beats 5, 9
            // and 13.
            for (int pass = 1; pass < passes; ++pass) {
                for (size_t i = 0; i < count; ++i) {
                    Note copy = track.notes[i];
                    copy.start += track.lengthBeats * pass;
                    track.notes.push_back(copy);
                }
            }
            // One pass now spans the whole song; with the old length the notes would seem to need
            // repeating again.
            track.lengthBeats = r.beats;
        }
        line_ = 0;
    }

    // Only a reference, so the string given to the constructor must live until Run returns.
    const std::string& text_;
    Recipe recipe_;
    // Counts from 1 while reading; 0 means that no single line is to blame.
    int line_ = 0;
    Block block_ = Block::None;
    // Belongs to the last track and has a meaning only while block_ is Track.
    TrackState trackState_;
    // Holds frequencies already worked out, so using a chord only copies numbers.
    std::map<std::string, std::vector<double>> chords_;
};

}  // namespace

Recipe RecipeParser::ParseText(const std::string& text, const std::string& sourceName) {
    return Parser(text, sourceName).Run();
}

Recipe RecipeParser::ParseFile(const std::string& path) {
    // Binary mode can leave a carriage return at the end of a line; SplitWords drops it as white
    // space, so both kinds of line ending read alike.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path + ": cannot be read");
    std::ostringstream text;
    // An empty file puts text into a failed state, but str() still returns an empty string, and
    // Validate then reports the missing length.
    text << in.rdbuf();
    return ParseText(text.str(), path);
}

}  // namespace soundsynth
