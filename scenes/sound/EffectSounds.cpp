// The sound effects. Each is a few layered voices: a body that gives the pitch, a transient
// that gives the attack, and often a shimmer or an echo. All are soft-edged: lowpassed noise,
// sines and bells rather than raw squares.

#include <functional>
#include <map>
#include <string>

#include "scenes/sound/SoundGenerator.h"
#include "scenes/sound/SoundNames.h"
#include "scenes/sound/Synth.h"

namespace {

// Shared by the buffers, voices and recipes below; a cache entry fits its recipe only if its
// stored rate is the recipe's, so changing this makes stored effects unusable.
constexpr int kRate = 44100;

// For struck sounds: the third value is 0, so nothing is held once the decay is over. Callers
// normally choose just the decay.
Envelope Hit(float decay, float release = 0.02f) {
    return {0.002f, decay, 0, release};
}

SoundBuffer Voice(const Tone& tone) {
    return Render(tone, kRate);
}

// The calls in this file all pass different seeds, so that layers mixed into one sound, such as
// the blast and debris of BombExplodes, do not repeat the same noise.
SoundBuffer Noise(float seconds, Envelope envelope, float gain, std::uint32_t seed) {
    Tone noise;
    noise.wave = Wave::Noise;
    noise.seconds = seconds;
    noise.envelope = envelope;
    noise.gain = gain;
    noise.seed = seed;
    return Voice(noise);
}

// Equal start and end frequencies give a steady pitch. Glide and vibrato stay at Tone's defaults;
// a caller that wants others sets them on the result before passing it to Voice.
Tone Sweep(Wave wave, float fromHz, float toHz, float seconds, Envelope envelope, float gain) {
    Tone tone;
    tone.wave = wave;
    tone.startHz = fromHz;
    tone.endHz = toHz;
    tone.seconds = seconds;
    tone.envelope = envelope;
    tone.gain = gain;
    return tone;
}

// Bell notes struck one after another.
void Arpeggio(SoundBuffer& out, const std::vector<int>& notes, float start, float spacing,
              float ring, float gain) {
    // Note k is struck at start + spacing * k: Erase, with start 0.03 and spacing 0.05, strikes at
    // 0.03, 0.08, 0.13 and 0.18 s. The ring is longer than the spacing in these effects, so the
    // notes overlap.
    for (std::size_t k = 0; k < notes.size(); ++k) {
        Bell bell{MidiHz(notes[k]), ring, 2.0f, 1.1f, gain};
        out.Mix(Render(bell, kRate), start + spacing * k);
    }
}

// A chord of softened saws that swells and fades (the held chord of the jingles).
void Chord(SoundBuffer& out, const std::vector<int>& notes, float start, float seconds,
           float gain) {
    // The chord gets a buffer of its own so that the lowpass below leaves alone whatever `out`
    // already holds.
    SoundBuffer chord(kRate, seconds);
    for (int note : notes) {
        // Two voices 0.3% to either side of the pitch beat slowly against each other, which
        // thickens the note: 440 Hz becomes 438.7 and 441.3 Hz, about 2.6 beats a second.
        for (float detune : {0.997f, 1.003f}) {
            // The envelope stretches with the chord: for 0.7 s, the second value is 0.35 s and the
            // last 0.28 s. `gain` is per voice and a four-note chord sums eight voices, hence the
            // small gains callers pass.
            Tone voice = Sweep(Wave::Saw, MidiHz(note) * detune, MidiHz(note) * detune, seconds,
                               {0.03f, seconds * 0.5f, 0.35f, seconds * 0.4f}, gain);
            voice.vibratoHz = 5.5f;
            voice.vibratoDepth = 0.004f;
            chord.Mix(Voice(voice), 0);
        }
    }
    LowPass(chord, 3200, 1400);
    out.Mix(chord, start);
}

// Keeps just the top of the noise, so it adds air without a pitch of its own. The envelope times
// scale with `seconds`.
void Sparkle(SoundBuffer& out, float start, float seconds, float gain, std::uint32_t seed) {
    SoundBuffer shimmer = Noise(seconds, {0.02f, seconds * 0.3f, 0, seconds * 0.3f}, gain, seed);
    HighPass(shimmer, 6000, 9000);
    out.Mix(shimmer, start);
}

SoundBuffer Move() {
    SoundBuffer out(kRate, 0.16f);
    out.Mix(Voice(Sweep(Wave::Sine, 190, 95, 0.14f, Hit(0.035f), 1)), 0);
    out.Mix(Voice(Sweep(Wave::Triangle, 520, 380, 0.08f, Hit(0.02f), 0.35f)), 0);
    SoundBuffer click = Noise(0.03f, Hit(0.006f, 0.005f), 0.6f, 3);
    BandPass(click, 2500, 2500, 1);
    out.Mix(click, 0);
    // Filters the finished mix, so body and click are softened together; it has to follow the last
    // Mix.
    LowPass(out, 4500, 4500);
    return out;
}

// "Uh-oh": two soft notes a fourth apart, falling.
SoundBuffer MoveBad() {
    SoundBuffer out(kRate, 0.34f);
    // 392 Hz over 294 Hz is 4:3, a perfect fourth. This note lasts 0.13 s and the second enters at
    // 0.12 s, so they join without a gap.
    SoundBuffer first =
        Voice(Sweep(Wave::Square, 392, 380, 0.13f, {0.006f, 0.08f, 0.3f, 0.03f}, 0.5f));
    SoundBuffer second =
        Voice(Sweep(Wave::Square, 294, 270, 0.2f, {0.006f, 0.1f, 0.2f, 0.06f}, 0.5f));
    // Each note has its own, darker cutoffs for the second, so both are filtered before they are
    // mixed.
    LowPass(first, 1400, 1000);
    LowPass(second, 1200, 700);
    out.Mix(first, 0);
    out.Mix(second, 0.12f);
    // Starts with the second note and an octave below it: 147 is half of 294.
    out.Mix(Voice(Sweep(Wave::Sine, 147, 130, 0.3f, Hit(0.1f, 0.05f), 0.4f)), 0.12f);
    return out;
}

SoundBuffer Erase() {
    SoundBuffer out(kRate, 0.75f);
    SoundBuffer sweep = Noise(0.45f, {0.05f, 0.15f, 0, 0.1f}, 0.5f, 5);
    BandPass(sweep, 800, 7000, 2);
    out.Mix(sweep, 0);
    out.Mix(Voice(Sweep(Wave::Sine, 120, 60, 0.2f, Hit(0.07f), 0.45f)), 0);
    Arpeggio(out, {84, 88, 91, 96}, 0.03f, 0.05f, 0.45f, 0.3f);
    // Comes after all the layers because it echoes what the buffer holds at that moment. The last
    // bell is struck at 0.18 s, which leaves the rest of the 0.75 s for ringing and repeats.
    Echo(out, 0.09f, 0.3f, 0.3f);
    return out;
}

SoundBuffer Good() {
    SoundBuffer out(kRate, 0.9f);
    Arpeggio(out, {79, 84, 88}, 0, 0.09f, 0.6f, 0.5f);
    // The chord enters on the last bell: the third note falls at 2 * 0.09 = 0.18 s. Retiming the
    // arpeggio means moving this start as well.
    Chord(out, {72, 76, 79}, 0.18f, 0.7f, 0.08f);
    Echo(out, 0.11f, 0.25f, 0.25f);
    return out;
}

SoundBuffer Great() {
    SoundBuffer out(kRate, 1.05f);
    Arpeggio(out, {76, 79, 84, 88, 91}, 0, 0.075f, 0.6f, 0.45f);
    // Again on the last bell, 4 * 0.075 = 0.3 s, and the sparkle starts with it. The chord ends at
    // 1.05 s, exactly the buffer's length.
    Chord(out, {72, 76, 79, 84}, 0.3f, 0.75f, 0.07f);
    Sparkle(out, 0.3f, 0.5f, 0.1f, 7);
    Echo(out, 0.11f, 0.25f, 0.25f);
    return out;
}

SoundBuffer Amazing() {
    SoundBuffer out(kRate, 1.25f);
    // D major, a whole tone above the C major of Good and Great. Six bells put the last at 5 *
    // 0.07 = 0.35 s, where chord and sparkle come in.
    Arpeggio(out, {74, 78, 81, 86, 90, 93}, 0, 0.07f, 0.65f, 0.42f);
    Chord(out, {74, 78, 81, 86}, 0.35f, 0.9f, 0.08f);
    Sparkle(out, 0.35f, 0.7f, 0.12f, 9);
    Echo(out, 0.12f, 0.3f, 0.25f);
    return out;
}

SoundBuffer Excellent() {
    SoundBuffer out(kRate, 1.55f);
    Arpeggio(out, {72, 76, 79, 84, 88, 91, 96}, 0, 0.06f, 0.6f, 0.4f);
    Chord(out, {60, 72, 76, 79, 84}, 0.4f, 1.15f, 0.08f);
    // A second, higher run over the held chord, at 0.55, 0.67 and 0.79 s, after the first run has
    // struck its last bell at 0.36 s.
    Arpeggio(out, {96, 100, 103}, 0.55f, 0.12f, 0.7f, 0.25f);
    Sparkle(out, 0.4f, 0.9f, 0.14f, 11);
    out.Mix(Voice(Sweep(Wave::Sine, 110, 55, 0.35f, Hit(0.15f), 0.35f)), 0.4f);
    Echo(out, 0.13f, 0.3f, 0.25f);
    return out;
}

SoundBuffer Button() {
    SoundBuffer out(kRate, 0.09f);
    Tone pop = Sweep(Wave::Sine, 1100, 700, 0.08f, Hit(0.02f, 0.02f), 1);
    // Sweep has no parameter for the glide, so it is set here, before Voice renders the tone.
    pop.glide = 0.04f;
    out.Mix(Voice(pop), 0);
    SoundBuffer tick = Noise(0.015f, Hit(0.004f, 0.005f), 0.25f, 13);
    BandPass(tick, 4000, 4000, 1);
    out.Mix(tick, 0);
    return out;
}

SoundBuffer Dialog() {
    SoundBuffer out(kRate, 0.3f);
    SoundBuffer whoosh = Noise(0.26f, {0.03f, 0.08f, 0, 0.06f}, 0.8f, 17);
    BandPass(whoosh, 3000, 700, 1.2f);
    out.Mix(whoosh, 0);
    out.Mix(Voice(Sweep(Wave::Sine, 660, 440, 0.12f, Hit(0.05f), 0.35f)), 0.02f);
    return out;
}

SoundBuffer NewBest() {
    SoundBuffer out(kRate, 1.9f);
    const std::vector<int> call = {67, 72, 76, 79};
    for (std::size_t k = 0; k < call.size(); ++k) {
        // A fresh buffer for every note, so that the lowpass starts anew with each. A note lasts
        // 0.16 s and the next comes after 0.12 s, so they overlap by 0.04 s.
        SoundBuffer brass(kRate, 0.16f);
        float hz = MidiHz(call[k]);
        brass.Mix(Voice(Sweep(Wave::Saw, hz, hz, 0.16f, {0.015f, 0.1f, 0.5f, 0.04f}, 0.35f)), 0);
        LowPass(brass, 2800, 1800);
        out.Mix(brass, 0.12f * k);
    }
    // Enters at 4 * 0.12 = 0.48 s, where a fifth note of the call would fall, and ends at 1.83 s,
    // inside the 1.9 s buffer.
    Chord(out, {72, 76, 79, 84}, 0.48f, 1.35f, 0.12f);
    Arpeggio(out, {96, 100, 103, 108}, 0.5f, 0.15f, 0.6f, 0.2f);
    Sparkle(out, 0.48f, 1.0f, 0.12f, 19);
    Echo(out, 0.12f, 0.25f, 0.25f);
    return out;
}

SoundBuffer BombPlaced() {
    SoundBuffer out(kRate, 0.6f);
    out.Mix(Render(Bell{220, 0.35f, 1.41f, 3, 0.55f}, kRate), 0);
    out.Mix(Voice(Sweep(Wave::Sine, 140, 70, 0.15f, Hit(0.05f), 0.7f)), 0);
    // Unlike a Hit, the third value is not 0, so the hiss holds on like a burning fuse under the
    // fading bell.
    SoundBuffer hiss = Noise(0.5f, {0.05f, 0.2f, 0.5f, 0.15f}, 0.18f, 23);
    HighPass(hiss, 5000, 5000);
    out.Mix(hiss, 0.05f);
    return out;
}

SoundBuffer BombExplodes() {
    SoundBuffer out(kRate, 1.4f);
    SoundBuffer blast = Noise(1.35f, {0.003f, 0.35f, 0, 0.3f}, 1, 29);
    LowPass(blast, 5000, 150, 0.6f);
    out.Mix(blast, 0);
    out.Mix(Voice(Sweep(Wave::Sine, 90, 35, 0.6f, {0.003f, 0.25f, 0, 0.2f}, 0.9f)), 0);
    SoundBuffer debris = Noise(0.9f, {0.05f, 0.25f, 0, 0.3f}, 0.25f, 31);
    BandPass(debris, 1800, 600, 1);
    out.Mix(debris, 0.08f);
    // Must come last: it works on the sum of the layers, whose gains of 1, 0.9 and 0.25 can add up
    // to more than 1.
    Saturate(out, 1.5f);
    return out;
}

SoundBuffer BombCleared() {
    SoundBuffer out(kRate, 0.45f);
    // The pitch rises here where the other bomb sounds fall; fizz and bell follow at 0.03 and 0.06
    // s.
    out.Mix(Voice(Sweep(Wave::Sine, 300, 900, 0.08f, Hit(0.03f), 0.8f)), 0);
    SoundBuffer fizz = Noise(0.35f, {0.01f, 0.12f, 0, 0.1f}, 0.35f, 37);
    HighPass(fizz, 2500, 6000);
    out.Mix(fizz, 0.03f);
    out.Mix(Render(Bell{1320, 0.3f, 2, 1, 0.3f}, kRate), 0.06f);
    return out;
}

SoundBuffer TimeGained() {
    SoundBuffer out(kRate, 0.7f);
    Tone rise = Sweep(Wave::Sine, 600, 1800, 0.5f, {0.02f, 0.3f, 0.3f, 0.1f}, 0.45f);
    rise.glide = 0.45f;
    rise.vibratoHz = 9;
    rise.vibratoDepth = 0.02f;
    out.Mix(Voice(rise), 0);
    // The bells fall at 0.05, 0.13, 0.21 and 0.29 s, all during the 0.5 s rise.
    Arpeggio(out, {88, 91, 95, 100}, 0.05f, 0.08f, 0.4f, 0.3f);
    Echo(out, 0.1f, 0.3f, 0.3f);
    return out;
}

SoundBuffer Rockets() {
    SoundBuffer out(kRate, 0.85f);
    SoundBuffer whoosh = Noise(0.8f, {0.15f, 0.3f, 0.4f, 0.2f}, 0.8f, 41);
    BandPass(whoosh, 500, 4000, 2.5f);
    out.Mix(whoosh, 0);
    Tone whistle = Sweep(Wave::Sine, 700, 1900, 0.65f, {0.1f, 0.3f, 0.5f, 0.15f}, 0.15f);
    whistle.vibratoHz = 12;
    whistle.vibratoDepth = 0.005f;
    out.Mix(Voice(whistle), 0.05f);
    return out;
}

SoundBuffer Tick() {
    SoundBuffer out(kRate, 0.08f);
    out.Mix(Voice(Sweep(Wave::Sine, 1800, 1700, 0.05f, Hit(0.012f, 0.01f), 0.8f)), 0);
    out.Mix(Voice(Sweep(Wave::Triangle, 900, 880, 0.06f, Hit(0.02f, 0.01f), 0.4f)), 0);
    SoundBuffer click = Noise(0.012f, Hit(0.003f, 0.004f), 0.3f, 43);
    BandPass(click, 3000, 3000, 1);
    out.Mix(click, 0);
    return out;
}

// Two quick, bright beeps: urgent without being shrill.
SoundBuffer Warning() {
    SoundBuffer out(kRate, 0.42f);
    // The longest voice lasts 0.12 s, so 0.06 s of silence separates the two beeps. The triangle
    // lies an octave above the 880 Hz sine.
    for (float at : {0.0f, 0.18f}) {
        out.Mix(Voice(Sweep(Wave::Sine, 880, 880, 0.12f, {0.004f, 0.06f, 0.3f, 0.03f}, 0.7f)), at);
        out.Mix(Voice(Sweep(Wave::Triangle, 1760, 1760, 0.1f, Hit(0.03f), 0.15f)), at);
        out.Mix(Voice(Sweep(Wave::Sine, 220, 180, 0.08f, Hit(0.03f), 0.3f)), at);
    }
    return out;
}

}  // namespace

std::vector<SoundRecipe> EffectRecipes() {
    // Holds functions, not sounds: nothing is synthesised until a recipe is run.
    const std::map<std::string, std::function<SoundBuffer()>> recipes = {
        {SoundNames::MOVE, Move},
        {SoundNames::MOVE_BAD, MoveBad},
        {SoundNames::ERASE, Erase},
        {SoundNames::GOOD, Good},
        {SoundNames::GREAT, Great},
        {SoundNames::AMAZING, Amazing},
        {SoundNames::EXCELLENT, Excellent},
        {SoundNames::BUTTON, Button},
        {SoundNames::DIALOG, Dialog},
        {SoundNames::NEW_BEST, NewBest},
        {SoundNames::BOMB_PLACED, BombPlaced},
        {SoundNames::BOMB_EXPLODES, BombExplodes},
        {SoundNames::BOMB_CLEARED, BombCleared},
        {SoundNames::TIME_GAINED, TimeGained},
        {SoundNames::ROCKETS, Rockets},
        {SoundNames::TICK, Tick},
        {SoundNames::WARNING, Warning},
    };
    std::vector<SoundRecipe> out;
    // The order comes from EFFECTS, not from the map, which sorts by key. A name without a map
    // entry makes at() throw; a map entry missing from EFFECTS is never used.
    for (const char* name : SoundNames::EFFECTS) {
        // Short: one step.
        out.push_back({SoundNames::EFFECTS_FOLDER, name, kRate, [name, make = recipes.at(name)] {
                           return SoundMaking({}, [name, make] {
                               // `make` is a copy, since `recipes` is gone by the time this runs.
                               // The order below matters: normalizing first gives the trim
                               // threshold a known peak to work against, and the fade comes last
                               // so that it shapes the end the trim leaves.
                               SoundBuffer sound = make();
                               sound.Normalize(0.85f);
                               sound.TrimTail(0.002f);  // about -54 dB
                               sound.FadeEdges(0.003f, 0.02f);
                               return sound.ToClip(name);
                           });
                       }});
    }
    return out;
}

// Makes the whole set in one go, in the order of EFFECTS.
std::vector<engine::AudioClipPtr> SynthesizeEffects() {
    std::vector<engine::AudioClipPtr> clips;
    for (const SoundRecipe& recipe : EffectRecipes()) {
        clips.push_back(recipe.Make());
    }
    return clips;
}
