// The two music loops, written as note lists on a beat grid and rendered with every note's
// tail wrapped round to the start, so the loop has no seam. Each is rendered in steps of a few
// instruments or notes (SoundMaking), in the order written.

#include <algorithm>
#include <memory>
#include <string>

#include "scenes/sound/SoundGenerator.h"
#include "scenes/sound/SoundNames.h"
#include "scenes/sound/Synth.h"

namespace {

constexpr int kRate = 22050;
// Notes rendered in one step: a few milliseconds of work each.
constexpr std::size_t kNotesPerStep = 8;

// Positions and lengths are in beats from the start of the loop, not of the bar; Loop turns them
// into seconds. `gain` is relative to the gain given for the whole instrument.
struct Note {
    float beat;
    float beats;
    int pitch;  // MIDI
    float gain = 1;
};

// A loop of whole bars at a tempo, and the instruments that write into it.
class Loop {
public:
    // Four beats to a bar: 90 bpm and 8 bars make 32 beats of 0.667 s, a loop of 21.3 s.
    Loop(float bpm, int bars) : beat_(60.0f / bpm), buffer_(kRate, bars * 4 * beat_) {}

    // Warm chord of detuned soft saws, swelling in and out.
    void Pad(const std::vector<int>& chord, float beat, float beats, float gain, float cutoff) {
        // The extra 0.8 s lets a chord fade out under the swell of the next one.
        float seconds = beats * beat_ + 0.8f;
        SoundBuffer pad(kRate, seconds);
        for (int pitch : chord) {
            for (float detune : {0.996f, 1.004f}) {
                Tone voice;
                voice.wave = Wave::Saw;
                voice.startHz = voice.endHz = MidiHz(pitch) * detune;
                voice.seconds = seconds;
                voice.envelope = {0.7f, 1, 1, 1.0f};  // held
                voice.gain = gain;
                pad.Mix(Render(voice, kRate), 0);
            }
        }
        LowPass(pad, cutoff, cutoff, 0.6f);
        // The final `true` wraps what runs past the end back to the start. At 90 bpm the last pad
        // starts at 16 s and lasts 6.13 s, so its final 0.8 s sound over the opening of the loop.
        buffer_.Mix(pad, beat * beat_, 1, true);
    }

    // Each note's string is seeded by its place in the part, from `seed`.
    void Plucks(const std::vector<Note>& notes, float gain, float brightness, float ring,
                std::uint32_t seed) {
        for (const Note& n : notes) {
            buffer_.Mix(Pluck(MidiHz(n.pitch), ring, brightness, kRate, seed++), n.beat * beat_,
                        gain * n.gain, true);
        }
    }

    // A bell melody with its own echo, `echoBeats` behind: its notes (BellNotes) into a buffer
    // of its own, then that with its echo (BellEcho).
    void BellNotes(const std::vector<Note>& notes, float gain) {
        if (!melody_) {
            melody_ = std::make_unique<SoundBuffer>(kRate, buffer_.Seconds());
        }
        for (const Note& n : notes) {
            Bell bell{MidiHz(n.pitch), n.beats * beat_ + 0.6f, 2, 0.7f, gain * n.gain, 0.006f};
            melody_->Mix(Render(bell, kRate), n.beat * beat_, 1, true);
        }
    }
    void BellEcho(float echoBeats) {
        Echo(*melody_, echoBeats * beat_, 0.35f, 0.4f, true);
        buffer_.Mix(*melody_, 0);
        melody_.reset();
    }

    // Round bass: a sine with a little triangle for presence on small speakers.
    void Bass(const std::vector<Note>& notes, float gain, float cutoff) {
        for (const Note& n : notes) {
            float seconds = n.beats * beat_;
            // A buffer per note lets the filter close again on each one, from 600 to 360 Hz in the
            // background music.
            SoundBuffer note(kRate, seconds);
            for (auto [wave, level] : {std::pair{Wave::Sine, 1.0f}, std::pair{Wave::Saw, 0.35f}}) {
                Tone voice;
                voice.wave = wave;
                voice.startHz = voice.endHz = MidiHz(n.pitch);
                voice.seconds = seconds;
                voice.envelope = {0.01f, seconds * 0.6f, 0.5f, 0.06f};
                voice.gain = gain * level * n.gain;
                note.Mix(Render(voice, kRate), 0);
            }
            LowPass(note, cutoff, cutoff * 0.6f, 0.7f);
            buffer_.Mix(note, n.beat * beat_, 1, true);
        }
    }

    // The pitch drops quickly from 110 to 42 Hz, which gives a drum's thud rather than a held
    // note.
    void Kick(float beat, float gain) {
        Tone kick;
        kick.startHz = 110;
        kick.endHz = 42;
        kick.glide = 0.12f;
        kick.seconds = 0.35f;
        kick.envelope = {0.003f, 0.12f, 0, 0.08f};
        kick.gain = gain;
        buffer_.Mix(Render(kick, kRate), beat * beat_, 1, true);
    }

    // Callers pass a different seed for each hit so that the pattern does not sound mechanical.
    void Shaker(float beat, float gain, std::uint32_t seed) {
        Tone shaker;
        shaker.wave = Wave::Noise;
        shaker.seconds = 0.06f;
        shaker.envelope = {0.004f, 0.018f, 0, 0.02f};
        shaker.gain = gain;
        shaker.seed = seed;
        SoundBuffer hit = Render(shaker, kRate);
        HighPass(hit, 6000, 6000, 0.7f);
        buffer_.Mix(hit, beat * beat_, 1, true);
    }

    void Tick(float beat, float hz, float gain) {
        Tone tick;
        tick.startHz = tick.endHz = hz;
        tick.seconds = 0.05f;
        tick.envelope = {0.001f, 0.01f, 0, 0.01f};
        tick.gain = gain;
        buffer_.Mix(Render(tick, kRate), beat * beat_, 1, true);
    }

    // Call once all instruments have been written. The whole mix is scaled to one peak, so only
    // the ratio between the instruments' gains matters. There is no trimming or fading as for the
    // effects: either would break the seam or change the loop's length.
    engine::AudioClipPtr Finish(const char* name) {
        buffer_.Normalize(0.8f);
        return buffer_.ToClip(name);
    }

private:
    float beat_;
    SoundBuffer buffer_;
    std::unique_ptr<SoundBuffer> melody_;  // the bells' while they are rendered
};

// The steps of one loop, each on the same Loop, in the order added.
class LoopSteps {
public:
    LoopSteps(float bpm, int bars) : loop_(std::make_shared<Loop>(bpm, bars)) {}

    void Add(std::function<void(Loop&)> step) {
        steps_.push_back([loop = loop_, step = std::move(step)] { step(*loop); });
    }
    // `part` for each run of kNotesPerStep notes of `notes`, with the index of its first note.
    void AddNotes(const std::vector<Note>& notes,
                  std::function<void(Loop&, const std::vector<Note>&, std::size_t)> part) {
        for (std::size_t first = 0; first < notes.size(); first += kNotesPerStep) {
            const auto end = notes.begin() + std::min(notes.size(), first + kNotesPerStep);
            Add([run = std::vector<Note>(notes.begin() + first, end), first, part](Loop& loop) {
                part(loop, run, first);
            });
        }
    }
    SoundMaking Finish(const char* name) {
        return SoundMaking(std::move(steps_), [loop = loop_, name] { return loop->Finish(name); });
    }

private:
    std::shared_ptr<Loop> loop_;
    std::vector<SoundMaking::Part> steps_;
};

// Eight calm bars: Fmaj7, Em7, Dm7, Cmaj7, two bars each, plucked arpeggios, a bell melody.
SoundMaking BackgroundMusic() {
    LoopSteps loop(90, 8);
    const std::vector<std::vector<int>> chords = {
        {53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 62}, {48, 55, 59, 64}};
    const std::vector<int> roots = {41, 40, 38, 36};
    const std::vector<int> arpeggio = {0, 1, 2, 3, 2, 1, 2, 3};
    std::vector<Note> plucks;
    std::vector<Note> bass;
    for (int bar = 0; bar < 8; ++bar) {
        const std::vector<int>& chord = chords[bar / 2];
        float start = bar * 4.0f;
        if (bar % 2 == 0) {
            loop.Add([chord, start](Loop& l) { l.Pad(chord, start, 8, 0.05f, 900); });
        }
        for (int step = 0; step < 8; ++step) {
            if (step == 5) {
                continue;  // a breath in the pattern
            }
            plucks.push_back({start + step * 0.5f, 0.5f, chord[arpeggio[step]] + 12,
                              step % 2 == 0 ? 1.0f : 0.7f});
        }
        bass.push_back({start, 2.5f, roots[bar / 2]});
        bass.push_back({start + 2.5f, 1.5f, roots[bar / 2] + 7, 0.7f});
        loop.Add([start, bar](Loop& l) {
            l.Kick(start, 0.35f);
            l.Kick(start + 2, 0.25f);
            for (int off = 0; off < 4; ++off) {
                l.Shaker(start + off + 0.5f, 0.05f, 200 + bar * 4 + off);
            }
        });
    }
    loop.AddNotes(plucks, [](Loop& l, const std::vector<Note>& run, std::size_t first) {
        l.Plucks(run, 0.22f, 0.45f, 1.4f, static_cast<std::uint32_t>(101 + first));
    });
    loop.AddNotes(
        bass, [](Loop& l, const std::vector<Note>& run, std::size_t) { l.Bass(run, 0.3f, 600); });
    const std::vector<Note> melody = {
        {0, 1.5f, 81},    {1.5f, 0.5f, 79}, {2, 2, 76},        {4, 1, 72},  {5, 1, 74},
        {6, 2, 76},       {8, 1.5f, 79},    {9.5f, 0.5f, 76},  {10, 2, 74}, {12, 2, 71},
        {14, 2, 74},      {16, 1.5f, 77},   {17.5f, 0.5f, 76}, {18, 1, 74}, {19, 1, 72},
        {20, 3, 74},      {24, 1.5f, 76},   {25.5f, 0.5f, 74}, {26, 2, 72}, {28, 2, 67},
        {30, 2, 72, 0.8f}};
    loop.AddNotes(melody, [](Loop& l, const std::vector<Note>& run, std::size_t) {
        l.BellNotes(run, 0.16f);
    });
    loop.Add([](Loop& l) { l.BellEcho(0.75f); });
    return loop.Finish(SoundNames::BACKGROUND_MUSIC);
}

// Four tense bars for the revive offer: Am, F, G, E over a pulsing bass and a ticking clock.
SoundMaking ReviveMusic() {
    LoopSteps loop(120, 4);
    const std::vector<std::vector<int>> chords = {
        {57, 60, 64}, {57, 60, 65}, {55, 59, 62}, {56, 59, 64}};
    const std::vector<int> roots = {45, 41, 43, 40};
    std::vector<Note> plucks;
    std::vector<Note> bass;
    for (int bar = 0; bar < 4; ++bar) {
        const std::vector<int>& chord = chords[bar];
        float start = bar * 4.0f;
        loop.Add([chord, start](Loop& l) { l.Pad(chord, start, 4, 0.035f, 800); });
        for (int step = 0; step < 8; ++step) {
            int octave = step % 2 == 0 ? 0 : 12;
            bass.push_back(
                {start + step * 0.5f, 0.45f, roots[bar] + octave, step % 2 == 0 ? 1.0f : 0.6f});
            plucks.push_back({start + step * 0.5f, 0.5f,
                              chord[step % 3] + 12 + (step >= 6 ? 12 : 0),
                              step % 2 == 0 ? 0.9f : 0.6f});
        }
        loop.Add([start, bar](Loop& l) {
            for (int beat = 0; beat < 4; ++beat) {
                l.Tick(start + beat, beat % 2 == 0 ? 1600 : 1200, 0.12f);
                l.Shaker(start + beat + 0.5f, 0.04f, 300 + bar * 4 + beat);
            }
            l.Kick(start, 0.4f);
            l.Kick(start + 0.75f, 0.25f);
        });
    }
    loop.AddNotes(
        bass, [](Loop& l, const std::vector<Note>& run, std::size_t) { l.Bass(run, 0.3f, 900); });
    loop.AddNotes(plucks, [](Loop& l, const std::vector<Note>& run, std::size_t first) {
        l.Plucks(run, 0.18f, 0.6f, 0.6f, static_cast<std::uint32_t>(101 + first));
    });
    return loop.Finish(SoundNames::REVIVE_MUSIC);
}

}  // namespace

std::vector<SoundRecipe> MusicRecipes() {
    // Only the functions are stored; a loop is rendered when its recipe is called.
    return {{SoundNames::MUSIC_FOLDER, SoundNames::BACKGROUND_MUSIC, kRate, BackgroundMusic},
            {SoundNames::MUSIC_FOLDER, SoundNames::REVIVE_MUSIC, kRate, ReviveMusic}};
}

std::vector<engine::AudioClipPtr> SynthesizeMusic() {
    std::vector<engine::AudioClipPtr> clips;
    for (const SoundRecipe& recipe : MusicRecipes()) {
        clips.push_back(recipe.Make());
    }
    return clips;
}
