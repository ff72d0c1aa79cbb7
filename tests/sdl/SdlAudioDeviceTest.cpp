// Players on SDL2_mixer channels, with SDL's dummy audio driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/HeldAudioDevice.h"
#include "engine/backends/sdl/MixerLibrary.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

// Plays square-wave clips through AudioSource components and asks the mixer library how many
// channels are playing or paused. The fixture opens a device on the dummy driver and makes it the
// engine's current one, which is how a source's Play reaches it. A clip brings its samples along
// or a function that makes them, either during Play or on a worker while the test keeps calling
// the device's Update. The last test instead runs a window whose mixer library cannot be loaded.
engine::AudioClipPtr Tone(float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->length = seconds;
    clip->sampleRate = 22050;
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        // The wave repeats every 50 samples: 22050 / 50 gives a 441 Hz tone.
        clip->samples[i] = static_cast<std::int16_t>(i % 50 < 25 ? 8000 : -8000);
    }
    return clip;
}

// Updates the device each few milliseconds until `done` holds or a minute has passed: a worker
// on a busy machine can take long, and a test that ended before it would leave it calling into
// the test's stack.
template <class Done>
void UpdateUntil(engine::SdlAudioDevice& device, Done done) {
    const Uint64 deadline = SDL_GetTicks64() + 60'000;
    while (!done() && SDL_GetTicks64() < deadline) {
        device.Update();
        SDL_Delay(2);
    }
}

// The mixer the device loaded, to ask what its channels do.
const engine::MixerLibrary& Mix() {
    // The result of Load is dereferenced unchecked, so tests first assert that the device opened.
    return *engine::MixerLibrary::Load();
}

class SdlAudioDeviceTest : public tessera::test::GameTest {
protected:
    SdlAudioDeviceTest() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        device = engine::SdlAudioDevice::Open();
        engine::SetAudioDevice(device.get());
    }
    // The engine holds a plain pointer to the device, so it is cleared before the device is
    // destroyed; SDL shuts down last, once the device no longer needs it.
    ~SdlAudioDeviceTest() override {
        engine::SetAudioDevice(nullptr);
        device.reset();
        SDL_Quit();
    }
    engine::AudioSource* Player(const char* name, engine::AudioClipPtr clip) {
        auto* source = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        return source;
    }
    std::unique_ptr<engine::SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, PlayersSoundOnTheirOwnChannels) {
    ASSERT_NE(device, nullptr);
    auto* music = Player("music", Tone(5));
    music->loop = true;
    music->SetVolume(0.5f);
    music->Play();
    auto* effect = Player("effect", Tone(5));
    effect->Play();
    // Channel -1 asks about all channels at once and returns a count.
    EXPECT_EQ(Mix().Playing(-1), 2);
    // A volume of -1 only reads the current value. Channel 0 is the music's, as it played first,
    // and half of 128 is 64.
    EXPECT_EQ(Mix().Volume(0, -1), MIX_MAX_VOLUME / 2);

    music->Pause();
    EXPECT_EQ(Mix().Paused(-1), 1);
    music->UnPause();
    EXPECT_EQ(Mix().Paused(-1), 0);
    effect->Play();  // again: replaces its own sound, not another player's
    EXPECT_EQ(Mix().Playing(-1), 2);
    effect->Stop();
    EXPECT_EQ(Mix().Playing(-1), 1);
    EXPECT_EQ(Mix().Playing(0), 1);  // the music plays on
    engine::Destroy(&music->gameObject());
    // The sound is checked after a frame has run, which lets the destruction take effect.
    Frames(1);
    EXPECT_EQ(Mix().Playing(-1), 0);
}

// What a listener hears, read from the mixer: the loops sounding and their levels, and the
// one-shots started.
TEST_F(SdlAudioDeviceTest, ReportsTheLoopsItSoundsAndTheOneShotsItStarted) {
    ASSERT_NE(device, nullptr);
    using Loops = std::vector<engine::SoundingLoop>;
    auto* music = Player("music", Tone(5));
    music->loop = true;
    music->Play();
    music->SetVolume(0.25f);
    auto* effect = Player("effect", Tone(5));
    effect->Play();
    effect->Play();
    EXPECT_EQ(device->SoundingLoops(), (Loops{{"music", 0.25f}}));
    EXPECT_EQ(device->OneShotsStarted(), (std::map<std::string, int>{{"tone", 2}}));

    music->Pause();
    EXPECT_EQ(device->SoundingLoops(), Loops{});
    music->UnPause();
    EXPECT_EQ(device->SoundingLoops(), (Loops{{"music", 0.25f}}));
    music->Stop();
    EXPECT_EQ(device->SoundingLoops(), Loops{});
}

// The output opens late (after a page's first frame): what was asked for before it sounds
// then, as it would have, and what ended or was stopped meanwhile does not.
TEST_F(SdlAudioDeviceTest, PlayersAskedBeforeTheOutputOpensSoundOnceItOpens) {
    engine::SetAudioDevice(nullptr);
    device.reset();
    engine::HeldAudioDevice held;
    engine::SetAudioDevice(&held);
    auto* music = Player("music", Tone(5));
    music->loop = true;
    music->SetVolume(0.25f);
    music->Play();
    auto* pausedLoop = Player("paused", Tone(5));
    pausedLoop->loop = true;
    pausedLoop->Play();
    pausedLoop->Pause();
    auto* longEffect = Player("long", Tone(5));
    longEffect->Play();
    auto* shortEffect = Player("short", Tone(0.05f));
    shortEffect->Play();
    auto* stopped = Player("stopped", Tone(5));
    stopped->Play();
    stopped->Stop();
    auto* gone = Player("gone", Tone(5));
    gone->loop = true;
    gone->Play();
    engine::Destroy(&gone->gameObject());
    Seconds(0.5);  // the short effect is over before the output opens

    device = engine::SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    held.HandTo(device.get());
    EXPECT_EQ(engine::CurrentAudioDevice(), device.get());
    EXPECT_EQ(device->SoundingLoops(), (std::vector<engine::SoundingLoop>{{"music", 0.25f}}));
    EXPECT_EQ(Mix().Paused(-1), 1);
    EXPECT_EQ(device->OneShotsStarted(), (std::map<std::string, int>{{"tone", 1}}));
    EXPECT_EQ(Mix().Playing(-1), 3);  // the music, the paused loop and the long effect

    pausedLoop->UnPause();
    EXPECT_EQ(device->SoundingLoops().size(), 2u);
}

TEST_F(SdlAudioDeviceTest, AClipWithoutSamplesIsSkippedWithAWarning) {
    ASSERT_NE(device, nullptr);
    auto empty = std::make_shared<engine::AudioClip>();
    empty->name = "silence";
    Player("p", empty)->Play();
    EXPECT_EQ(Mix().Playing(-1), 0);
    EXPECT_TRUE(backend().Logged("clip \"silence\" has no samples"));
}

// A clip whose samples are made when first asked for, by `make` (which counts its calls).
engine::AudioClipPtr Made(bool inBackground, std::function<std::vector<std::int16_t>()> make) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = inBackground ? "loop" : "effect";
    clip->length = 5;
    clip->sampleRate = 22050;
    clip->makeSamples = std::move(make);
    clip->makeInBackground = inBackground;
    return clip;
}

TEST_F(SdlAudioDeviceTest, SamplesAreMadeOnFirstPlayTheLongOnesOnAWorkerWhileThePlayerWaits) {
    ASSERT_NE(device, nullptr);
    const std::vector<std::int16_t> samples = Tone(5)->samples;
    std::atomic<int> made = 0;
    auto make = [&] {
        ++made;
        return samples;
    };
    auto* effect = Player("effect", Made(false, make));
    EXPECT_EQ(made, 0);
    effect->Play();
    EXPECT_EQ(made, 1);  // at once
    EXPECT_EQ(Mix().Playing(-1), 1);
    effect->Play();
    EXPECT_EQ(made, 1);  // once

    auto* music = Player("music", Made(true, make));
    music->loop = true;
    music->Play();
    EXPECT_EQ(Mix().Playing(-1), 1);  // not yet: made after the frame
    EXPECT_EQ(made, 1);
    UpdateUntil(*device, [&] { return Mix().Playing(-1) == 2; });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Mix().Playing(-1), 2);

    auto* stopped = Player("stopped", Made(true, make));  // stopped before its clip is ready
    stopped->Play();
    stopped->Stop();
    UpdateUntil(*device, [&] { return made == 3; });
    ASSERT_EQ(made, 3);
    device->Update();
    EXPECT_EQ(Mix().Playing(-1), 2);
}

// The mixer library is loaded when a window opens its sound; without it the game plays silent.
class SdlAudioWithoutMixerTest : public tessera::test::GameTest {};

TEST_F(SdlAudioWithoutMixerTest, AWindowRunsSilentAndTheLogSaysWhy) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        // The inner scope destroys the window before SDL_Quit below.
        engine::SdlBackend window({.mixerLibrary = "libSDL2_mixer-missing.so.0"},
                                  backend().platform());
        EXPECT_EQ(engine::CurrentAudioDevice(), nullptr);
        auto* effect = engine::GameObject::Create("effect")->AddComponent<engine::AudioSource>();
        effect->clip = Tone(1);
        // With no current device, Play and the two frames after it must still run through.
        effect->Play();
        window.Frame(1.0 / 60);
        window.Frame(1.0 / 60);
    }
    EXPECT_TRUE(backend().Logged("cannot load libSDL2_mixer-missing.so.0"));
    EXPECT_TRUE(backend().Logged("no sound mixer"));
    SDL_Quit();
}

}  // namespace
