#pragma once
// The sound generator's synthesiser: mono float buffers, oscillators with pitch sweeps and
// envelopes, FM bells, plucked strings, noise, filters and an echo; and the conversion of a
// finished buffer into an engine audio clip. Deterministic: noise comes from a fixed seed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

// Attack rises linearly, decay falls exponentially (time constant) towards sustain, release
// falls linearly to zero at the end of the note, so no note ever ends with a click.
struct Envelope {
    float attack = 0.005f;  // seconds
    float decay = 0.1f;     // seconds to fall to about a third of the way to sustain
    float sustain = 0;      // 0..1
    float release = 0.02f;  // seconds, at the end of the note

    // The level of each of `count` samples of a note that lasts exactly that long.
    std::vector<float> Levels(std::size_t count, int sampleRate) const;
};

enum class Wave {
    Sine,
    Triangle,
    Square,  // band-limited (no aliasing whistle on high notes)
    Saw,     // band-limited likewise
    Noise,   // white
};

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440;
    float endHz = 440;  // exponential glide from startHz ...
    float glide = 0;    // ... over this many seconds (0: the whole note)
    float seconds = 0.2f;
    Envelope envelope;
    float gain = 1;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    std::uint32_t seed = 1;  // for noise
};

// An FM bell or chime: a sine carrier modulated by a sine at `ratio` times its frequency, the
// modulation fading faster than the note so the tone mellows as it rings.
struct Bell {
    float hz = 880;
    float seconds = 0.6f;
    float ratio = 3.5f;
    float index = 2;  // modulation depth at the strike
    float gain = 1;
    float attack = 0.002f;
};

class SoundBuffer {
public:
    SoundBuffer(int sampleRate, float seconds);

    int SampleRate() const { return sampleRate_; }
    float Seconds() const { return static_cast<float>(samples_.size()) / sampleRate_; }
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Adds `other` starting at `atSeconds`; what runs past the end is dropped, or wraps round
    // to the start when `wrap` is set (for seamless loops).
    void Mix(const SoundBuffer& other, float atSeconds, float gain = 1, bool wrap = false);
    void Scale(float gain);
    // Scales so the loudest sample reaches `peak` (0..1).
    void Normalize(float peak);
    void FadeEdges(float inSeconds, float outSeconds);
    // Drops the inaudible end: everything after the last sample louder than `threshold`.
    void TrimTail(float threshold);

    engine::AudioClipPtr ToClip(std::string name) const;

private:
    int sampleRate_;
    std::vector<float> samples_;
};

SoundBuffer Render(const Tone& tone, int sampleRate);
SoundBuffer Render(const Bell& bell, int sampleRate);
// A plucked string (Karplus-Strong): `brightness` 0..1 keeps more of the upper harmonics.
SoundBuffer Pluck(float hz, float seconds, float brightness, int sampleRate, std::uint32_t seed);

// State-variable filters; the cutoff glides exponentially from `fromHz` to `toHz` over the
// buffer. `resonance` 0.5 is gentle, higher rings at the cutoff.
void LowPass(SoundBuffer& buffer, float fromHz, float toHz, float resonance = 0.7f);
void HighPass(SoundBuffer& buffer, float fromHz, float toHz, float resonance = 0.7f);
void BandPass(SoundBuffer& buffer, float fromHz, float toHz, float resonance = 1.5f);
// Repeats after `delay` seconds, each repeat `feedback` times the last, mixed in at `mix`.
void Echo(SoundBuffer& buffer, float delay, float feedback, float mix, bool wrap = false);
// Gentle tanh saturation; `drive` 1 is mild.
void Saturate(SoundBuffer& buffer, float drive);

float MidiHz(float note);  // 69 = A4 = 440 Hz
