#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The parsed form of one .recipe file: global settings, instruments and tracks of notes.
// Times in seconds, frequencies in Hz, levels already converted from dB to linear gain.
namespace soundsynth {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck, Fm, Crackle };
enum class FilterMode { None, Lowpass, Highpass, Bandpass };

struct Instrument {
    std::string name;
    Wave wave = Wave::Sine;
    double freq = 440.0;  // pitch of an unpitched hit written "x"
    double gain = 1.0;

    // Amplitude envelope: linear attack, exponential fall to the sustain level (decay is
    // the time to get within -60 dB of it), held while the note lasts, then released.
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.05;

    double noise = 0.0;  // white noise added to the oscillator
    double pw = 0.5;     // pulse width of the square wave
    int unison = 1;      // oscillators per note, spread over `detune` cents
    double detune = 0.0;
    double bend = 0.0;                                     // start this many semitones off pitch...
    double bendTime = 0.05;                                // ...and glide onto the note in about this long
    double vibRate = 0.0, vibDepth = 0.0, vibDelay = 0.0;  // depth in cents
    double tremRate = 0.0, tremDepth = 0.0;
    double drive = 0.0;  // tanh overdrive amount, 0 = clean

    FilterMode filter = FilterMode::None;
    double cutoff = 8000.0;
    std::optional<double> cutoffEnd;  // cutoff glides to this over `sweep` seconds
    std::optional<double> sweep;      // unset: the length of the note
    double q = 0.707;
    double highpass = 0.0;  // extra high-pass corner, 0 = off

    double pluckDecay = 2.0;  // string: time to -60 dB
    double bright = 0.6;      // string: 0 dull ... 1 bright pick

    double ratio = 1.0;       // FM: modulator frequency / carrier frequency
    double index = 0.0;       // FM: modulation index at the start of the note
    double indexDecay = 1.0;  // FM: index falls by -60 dB in this long
    double indexFloor = 0.0;  // FM: index never falls below this

    double density = 20.0;  // crackle: pops per second
};

struct Note {
    double start = 0.0;         // beats from the start of the piece
    double length = 1.0;        // beats
    std::vector<double> freqs;  // one voice per frequency (a chord); empty never reaches the renderer
    double velocity = 1.0;
};

struct Track {
    std::string name;
    int instrument = 0;  // index into Recipe::instruments
    double volume = 1.0;
    double reverb = 0.0;  // send levels 0..1
    double echo = 0.0;
    double swing = 0.0;  // off-beat notes on the swing grid are pushed late by this share of it
    double swingGrid = 0.5;
    double strum = 0.0;        // seconds between the voices of a chord
    double humanize = 0.0;     // random timing spread in seconds
    double velSpread = 0.0;    // random velocity spread 0..1
    double lengthBeats = 0.0;  // length of one pass of the notes; repeated to fill the piece
    std::vector<Note> notes;
    int line = 0;
};

struct Recipe {
    std::string source;
    double tempo = 120.0;
    double beats = 0.0;
    int meter = 0;  // beats per bar for the "|" checks, 0 = unchecked
    bool loop = true;
    std::optional<double> loudness;  // target integrated loudness in LUFS (music)
    double peak = -1.0;              // true-peak ceiling in dBTP
    uint32_t seed = 1;

    double reverbSize = 0.8;
    double reverbDamp = 0.4;
    double reverbWet = 1.0;

    double echoBeats = 0.75;
    double echoFeedback = 0.35;
    double echoTone = 4000.0;
    double echoReverb = 0.0;  // share of the echo that also goes to the reverb

    std::vector<Instrument> instruments;
    std::vector<Track> tracks;

    double SecondsPerBeat() const { return 60.0 / tempo; }
    double LengthSeconds() const { return beats * SecondsPerBeat(); }
};

}  // namespace soundsynth
