// Players on SDL2_mixer channels, with SDL's dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

engine::AudioClipPtr Tone(float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->length = seconds;
    clip->sampleRate = 22050;
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<std::int16_t>(i % 50 < 25 ? 8000 : -8000);
    }
    return clip;
}

class SdlAudioDeviceTest : public tessera::test::GameTest {
protected:
    SdlAudioDeviceTest() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        device = engine::SdlAudioDevice::Open();
        engine::SetAudioDevice(device.get());
    }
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
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    music->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    music->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    effect->Play();  // again: replaces its own sound, not another player's
    EXPECT_EQ(Mix_Playing(-1), 2);
    effect->Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Playing(0), 1);  // the music plays on
    engine::Destroy(&music->gameObject());
    Frames(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioDeviceTest, AClipWithoutSamplesIsSkippedWithAWarning) {
    ASSERT_NE(device, nullptr);
    auto empty = std::make_shared<engine::AudioClip>();
    empty->name = "silence";
    Player("p", empty)->Play();
    EXPECT_EQ(Mix_Playing(-1), 0);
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
    EXPECT_EQ(Mix_Playing(-1), 1);
    effect->Play();
    EXPECT_EQ(made, 1);  // once

    auto* music = Player("music", Made(true, make));
    music->loop = true;
    music->Play();
    EXPECT_EQ(Mix_Playing(-1), 1);  // not yet: made after the frame
    EXPECT_EQ(made, 1);
    for (int frame = 0; frame < 500 && Mix_Playing(-1) < 2; ++frame) {
        device->Update();
        SDL_Delay(2);
    }
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Mix_Playing(-1), 2);

    auto* stopped = Player("stopped", Made(true, make));  // stopped before its clip is ready
    stopped->Play();
    stopped->Stop();
    for (int frame = 0; frame < 500 && made < 3; ++frame) {
        device->Update();
        SDL_Delay(2);
    }
    device->Update();
    EXPECT_EQ(Mix_Playing(-1), 2);
}

}  // namespace
