/*
 * Builds sounds as mono float samples and turns them into 16-bit clips. Render() and Pluck() each
 * return a new buffer already shaped by an Envelope; the filters, Echo() and Saturate() change a
 * buffer in place, and Mix() layers one onto another. Samples may pass full scale on the way, as
 * only ToClip() clamps them, so Normalize() has to come before it to avoid clipping. Mix() adds
 * sample by sample without resampling, so both buffers need the same rate.
 */
#include "scenes/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// sin(2 pi x) from a table with linear interpolation: far cheaper than std::sin and, at 4096
// steps a cycle, more exact than 16-bit output can show. The table has nothing to destroy, so
// a clip made on a worker may use it while the process exits.
float SineCycle(float cycles) {
    constexpr int kSteps = 4096;
    static const std::array<float, kSteps + 1> table = [] {
        std::array<float, kSteps + 1> t{};
        for (int i = 0; i <= kSteps; ++i) {
            t[i] = static_cast<float>(std::sin(6.283185307179586 * i / kSteps));
        }
        return t;
    }();
    float x = (cycles - std::floor(cycles)) * kSteps;
    // A tiny negative input can round x up to 4096; capping i at 4095 then reads the extra last
    // entry with a fraction of 1 instead of running past the table.
    int i = std::min(static_cast<int>(x), kSteps - 1);
    return table[i] + (table[i + 1] - table[i]) * (x - i);
}

// White noise in [-1, 1] from a fixed seed.
class NoiseSource {
public:
    // A zero state would stay zero for ever under the shifts and xors, so seed 0 becomes 1.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly: 0 to 16777215, over 8388608, less 1, gives -1 up to
        // just below 1.
        return (state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Smooths the jump of a naive saw or square at phase 0 (phase and step in cycles).
float PolyBlep(float phase, float step) {
    // A saw drops from 1 to -1 at the wrap. The correction climbs to 1 just before it and starts
    // at -1 just after, so subtracting it brings both sides to 0; samples more than one step away
    // stay untouched.
    if (phase < step) {
        float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

float Oscillate(Wave wave, float phase, float step, NoiseSource& noise) {
    switch (wave) {
        case Wave::Sine:
            return SineCycle(phase);
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Square: {
            float half = std::fmod(phase + 0.5f, 1.0f);
            // The square jumps up at phase 0 and down at 0.5. `half` is 0 at the second jump, so
            // the same correction serves there with the opposite sign.
            return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

int SampleCount(float seconds, int sampleRate) {
    // At least one sample, even for 0 seconds: Mix() and Echo() take remainders by the buffer's
    // size.
    return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}

enum class FilterOutput { Low, Band, High };

// Topology-preserving state-variable filter with a gliding cutoff.
void Filter(SoundBuffer& buffer, float fromHz, float toHz, float resonance, FilterOutput output) {
    std::vector<float>& x = buffer.Samples();
    const float rate = static_cast<float>(buffer.SampleRate());
    const float k = 1 / std::max(resonance, 0.1f);
    const std::size_t n = x.size();
    float ic1 = 0, ic2 = 0;
    float g = 0, a1 = 0, a2 = 0, a3 = 0;
    auto setCutoff = [&](float hz) {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 0.45 of it: 9922.5 Hz at a rate of 22050.
        g = std::tan(kPi * std::clamp(hz, 10.0f, rate * 0.45f) / rate);
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    };
    setCutoff(fromHz);
    const bool glides = fromHz != toHz;
    for (std::size_t i = 0; i < n; ++i) {
        if (glides && i % 16 == 0) {
            // Equal times give equal ratios: from 200 to 800 Hz, the middle of the buffer is at
            // 400. A glide needs both frequencies above 0. The coefficients are renewed only every
            // 16 samples to save the tan and pow.
            setCutoff(fromHz * std::pow(toHz / fromHz, static_cast<float>(i) / n));
        }
        float v0 = x[i];
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // The input equals low + k * band + high, so the high output is what the other two leave.
        x[i] = output == FilterOutput::Low    ? v2
               : output == FilterOutput::Band ? v1
                                              : v0 - k * v1 - v2;
    }
}

}  // namespace

std::vector<float> Envelope::Levels(std::size_t count, int sampleRate) const {
    std::vector<float> levels(count);
    const float duration = static_cast<float>(count) / sampleRate;
    const float fall = std::exp(-1 / (decay * sampleRate));  // the decay, one sample at a time
    const float releaseStart = duration - release;
    float decaying = 1;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float level;
        if (t < attack) {
            level = t / attack;
        } else {
            // The decay starts only when the attack is over, so the first level here is 1. With
            // sustain 0.5 it is about 0.68 after one `decay`.
            level = sustain + (1 - sustain) * decaying;
            decaying *= fall;
        }
        // The release scales the level reached so far, so it also works if it begins during the
        // attack. With release 0 no sample gets here, and nothing is divided by zero.
        if (t > releaseStart) {
            level *= (duration - t) / release;
        }
        levels[i] = level;
    }
    return levels;
}

SoundBuffer::SoundBuffer(int sampleRate, float seconds)
    : sampleRate_(sampleRate), samples_(SampleCount(seconds, sampleRate), 0.0f) {}

void SoundBuffer::Mix(const SoundBuffer& other, float atSeconds, float gain, bool wrap) {
    const long size = static_cast<long>(samples_.size());
    const long count = static_cast<long>(other.samples_.size());
    long at = std::lround(atSeconds * sampleRate_);
    if (wrap) {
        // The remainder of a negative number is negative in C++, hence the second step: -3 in a
        // buffer of 10 becomes 7.
        at = ((at % size) + size) % size;
    }
    // In runs that need no index checks: up to the end, then (wrapping) again from the start.
    for (long done = 0; done < count;) {
        // `from` skips the part of `other` that lies before the start when `at` is negative.
        // Wrapping 15 samples into 10 at 7 does runs of 3, 10 and 2, with `at` going 7, -3, -13,
        // so a long sound overlaps itself.
        long from = std::max(0L, -at - done);
        long run = std::min(count - done, size - (at + done)) - from;
        if (run <= 0) {
            break;
        }
        float* to = &samples_[at + done + from];
        const float* source = &other.samples_[done + from];
        for (long i = 0; i < run; ++i) {
            to[i] += source[i] * gain;
        }
        done += from + run;
        if (!wrap) {
            break;
        }
        at -= size;
    }
}

void SoundBuffer::Scale(float gain) {
    for (float& s : samples_) {
        s *= gain;
    }
}

void SoundBuffer::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent buffer stays silent rather than being divided by zero.
    if (loudest > 0) {
        Scale(peak / loudest);
    }
}

void SoundBuffer::FadeEdges(float inSeconds, float outSeconds) {
    const std::size_t n = samples_.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(inSeconds * sampleRate_));
    const std::size_t out = std::min(n, static_cast<std::size_t>(outSeconds * sampleRate_));
    // The first factor is 0, so the edge sample becomes exactly silent. In a buffer shorter than
    // both fades together they overlap and multiply.
    for (std::size_t i = 0; i < in; ++i) {
        samples_[i] *= static_cast<float>(i) / in;
    }
    for (std::size_t i = 0; i < out; ++i) {
        samples_[n - 1 - i] *= static_cast<float>(i) / out;
    }
}

void SoundBuffer::TrimTail(float threshold) {
    std::size_t keep = samples_.size();
    while (keep > 1 && std::abs(samples_[keep - 1]) < threshold) {
        --keep;
    }
    samples_.resize(keep);
}

engine::AudioClipPtr SoundBuffer::ToClip(std::string name) const {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->length = Seconds();
    clip->samples.reserve(samples_.size());
    for (float s : samples_) {
        // Clamping comes before the cast, since a larger value would not fit 16 bits; -1 and 1
        // give -32767 and 32767.
        clip->samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    return clip;
}

SoundBuffer Render(const Tone& tone, int sampleRate) {
    SoundBuffer buffer(sampleRate, tone.seconds);
    std::vector<float>& out = buffer.Samples();
    const std::vector<float> levels = tone.envelope.Levels(out.size(), sampleRate);
    NoiseSource noise(tone.seed);
    const float glide = tone.glide > 0 ? tone.glide : tone.seconds;
    // startHz must not be 0, as the glide multiplies by a power of this ratio: 440 to 880 Hz
    // passes 622 halfway.
    const float ratio = tone.endHz / tone.startHz;
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float hz =
            ratio == 1 ? tone.startHz : tone.startHz * std::pow(ratio, std::min(t / glide, 1.0f));
        if (tone.vibratoDepth > 0) {
            hz *= 1 + tone.vibratoDepth * SineCycle(tone.vibratoHz * t);
        }
        float step = hz / sampleRate;
        out[i] = Oscillate(tone.wave, phase, step, noise) * levels[i] * tone.gain;
        // The phase is summed step by step, not computed from t, so the wave stays continuous
        // while the pitch moves. Keeping it in one cycle is what Oscillate() expects and preserves
        // float precision.
        phase += step;
        phase -= std::floor(phase);
    }
    return buffer;
}

SoundBuffer Render(const Bell& bell, int sampleRate) {
    SoundBuffer buffer(sampleRate, bell.seconds);
    std::vector<float>& out = buffer.Samples();
    const Envelope ring{bell.attack, bell.seconds * 0.28f, 0, std::min(0.05f, bell.seconds / 3)};
    const std::vector<float> levels = ring.Levels(out.size(), sampleRate);
    const float fade = std::exp(-1 / (bell.seconds * 0.15f * sampleRate));
    // SineCycle() counts in cycles, not radians: an index of 2 is a swing of about 0.32 cycles.
    float depth = bell.index / kTwoPi;  // in cycles
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float modulator = SineCycle(bell.hz * bell.ratio * t);
        out[i] = SineCycle(bell.hz * t + depth * modulator) * levels[i] * bell.gain;
        depth *= fade;
    }
    return buffer;
}

SoundBuffer Pluck(float hz, float seconds, float brightness, int sampleRate, std::uint32_t seed) {
    SoundBuffer buffer(sampleRate, seconds);
    std::vector<float>& out = buffer.Samples();
    // The averaging in the loop adds half a sample of delay.
    const float delay = std::max(2.0f, sampleRate / hz - 0.5f);
    // At 440 Hz and 44100 a second the delay is 99.73 samples, so 100 samples of smoothed noise
    // start the string.
    const int period = static_cast<int>(std::ceil(delay));
    NoiseSource noise(seed);
    float smooth = 0;
    const float excitationCut = 0.15f + 0.8f * brightness;
    const float damping = 0.992f + 0.006f * brightness;
    const std::vector<float> fade =
        Envelope{0.001f, 1, 1, std::min(0.08f, seconds / 3)}.Levels(out.size(), sampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float excitation = 0;
        if (i < static_cast<std::size_t>(period)) {
            smooth += excitationCut * (noise.Next() - smooth);
            excitation = smooth;
        }
        float feedback = 0;
        float back = static_cast<float>(i) - delay;  // at most i - 2
        // Interpolating reads out[j - 1] to out[j + 1]: back >= 1 keeps the first inside the
        // buffer, and the delay of at least 2 means the last is already written.
        if (back >= 1) {
            int j = static_cast<int>(back);
            float frac = back - j;
            float now = out[j] + (out[j + 1] - out[j]) * frac;
            float before = out[j - 1] + (out[j] - out[j - 1]) * frac;
            feedback = damping * 0.5f * (now + before);
        }
        out[i] = excitation + feedback;
    }
    // The fade waits until the loop is done, because `out` is also the string's delay line and a
    // faded sample would feed back into later ones.
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *= fade[i];
    }
    return buffer;
}

void LowPass(SoundBuffer& buffer, float fromHz, float toHz, float resonance) {
    Filter(buffer, fromHz, toHz, resonance, FilterOutput::Low);
}

void HighPass(SoundBuffer& buffer, float fromHz, float toHz, float resonance) {
    Filter(buffer, fromHz, toHz, resonance, FilterOutput::High);
}

void BandPass(SoundBuffer& buffer, float fromHz, float toHz, float resonance) {
    Filter(buffer, fromHz, toHz, resonance, FilterOutput::Band);
}

void Echo(SoundBuffer& buffer, float delay, float feedback, float mix, bool wrap) {
    std::vector<float>& x = buffer.Samples();
    const long n = static_cast<long>(x.size());
    const long d = std::max(1L, std::lround(delay * buffer.SampleRate()));
    std::vector<float> wet(x.size(), 0.0f);
    // A loop's echoes carry on from its end into its start: a second pass settles them.
    const long end = wrap ? 2 * n : n;
    // `wet` is filled from the untouched input, so the first repeat is at full level and the next
    // at `feedback`. When wrapping 10 samples with d = 3, i = 10 writes wet[0] from sample 7.
    for (long i = d; i < end; ++i) {
        long from = (i - d) % n;
        wet[i % n] = x[from] + feedback * wet[from];
    }
    for (long i = 0; i < n; ++i) {
        x[i] += mix * wet[i];
    }
}

void Saturate(SoundBuffer& buffer, float drive) {
    // Scales so that an input of 1 still gives 1 while quieter samples rise: with drive 1, 0.5
    // becomes about 0.61. The drive must not be 0.
    const float norm = 1 / std::tanh(drive);
    for (float& s : buffer.Samples()) {
        s = std::tanh(drive * s) * norm;
    }
}

float MidiHz(float note) {
    // Twelve notes double the frequency: 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12);
}
