/*
 * Checks the synthesised effects and music by measuring their samples: loudness, silent ends, DC
 * offset and how well a loop closes. The fixture synthesises both sets once, and its tests read
 * them without changing them. One of these tests also fills the global resource registry and
 * compares it with the fixture's clips, so the registry is cleared after each test. The tests of
 * stepwise making stand outside the fixture and start from the recipes themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Resources.h"
#include "scenes/sound/SoundGenerator.h"
#include "scenes/sound/SoundNames.h"

namespace {

// The largest distance from zero, 0 for an empty clip. As an int it can reach 32768, for a sample
// of -32768, which the callers' limit of 32767 also rejects.
int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// Root mean square of `count` samples from `start`, in full-scale units.
double Rms(const engine::AudioClip& clip, std::size_t start, std::size_t count) {
    // The caller keeps `count` above 0 and the range inside the clip. A stretch of samples all at
    // 16384 or -16384 gives 0.5.
    double sum = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    }
    return std::sqrt(sum / count) / 32768.0;
}

class SoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        effects_ = SynthesizeEffects();
        music_ = SynthesizeMusic();
    }
    static void TearDownTestSuite() {
        effects_.clear();
        music_.clear();
    }
    // Drops what GenerateSounds registered, so that no later test finds it.
    void TearDown() override { engine::Resources::Clear(); }

    static inline std::vector<engine::AudioClipPtr> effects_;
    static inline std::vector<engine::AudioClipPtr> music_;
};

TEST_F(SoundsTest, EveryEffectIsAShortCleanClipOfItsName) {
    ASSERT_EQ(effects_.size(), SoundNames::EFFECTS.size());
    for (std::size_t k = 0; k < effects_.size(); ++k) {
        const engine::AudioClip& clip = *effects_[k];
        SCOPED_TRACE(SoundNames::EFFECTS[k]);
        EXPECT_EQ(clip.name, SoundNames::EFFECTS[k]);
        EXPECT_EQ(clip.sampleRate, 44100);
        // An assertion that stops the test, because front(), back() and the subtraction of `edge`
        // below need a clip longer than the edge.
        ASSERT_GT(clip.samples.size(), 1000u);
        EXPECT_FLOAT_EQ(clip.length, static_cast<float>(clip.samples.size()) / clip.sampleRate);
        EXPECT_LT(clip.length, 2.5f);

        int peak = Peak(clip);
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 16000) << "too quiet";

        // Starts and ends at silence (no click), with the fade a few samples long.
        EXPECT_LE(std::abs(clip.samples.front()), 16);
        EXPECT_LE(std::abs(clip.samples.back()), 16);
        // Whole-number division: 44100 / 2000 gives 22 samples.
        std::size_t edge = clip.sampleRate / 2000;  // 0.5 ms
        EXPECT_LT(Rms(clip, 0, edge), 0.05);
        EXPECT_LT(Rms(clip, clip.samples.size() - edge, edge), 0.01);

        double mean = 0;
        for (std::int16_t s : clip.samples) {
            mean += s;
        }
        // The limit is about 328 of the 32768 steps of full scale.
        EXPECT_LT(std::abs(mean / clip.samples.size()) / 32768.0, 0.01) << "DC offset";
    }
}

// A loop's last sample leads into its first as smoothly as any two neighbours inside it.
TEST_F(SoundsTest, MusicLoopsAreSeamless) {
    ASSERT_EQ(music_.size(), SoundNames::MUSIC.size());
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    // Indexed together with music_, so it needs one entry for each name in MUSIC, in the same
    // order.
    const Case cases[] = {{SoundNames::BACKGROUND_MUSIC, 16, 30},
                          {SoundNames::REVIVE_MUSIC, 6, 10}};
    for (std::size_t k = 0; k < music_.size(); ++k) {
        const engine::AudioClip& clip = *music_[k];
        SCOPED_TRACE(cases[k].name);
        EXPECT_EQ(clip.name, cases[k].name);
        EXPECT_GE(clip.length, cases[k].minSeconds);
        EXPECT_LE(clip.length, cases[k].maxSeconds);
        int peak = Peak(clip);
        EXPECT_LT(peak, 32767);
        EXPECT_GT(peak, 16000);

        std::vector<int> steps;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) {
            steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
        }
        std::sort(steps.begin(), steps.end());
        // The step at the 99.9th percentile: of 10000 sorted steps it takes index 9990, with nine
        // after it. Taking the largest instead would let one click inside the loop excuse a click
        // at its seam.
        int typicalLargeStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), typicalLargeStep);
    }
}

// The registered clips come from a synthesis separate from the fixture's, so equal samples also
// show that two runs give the same result.
TEST_F(SoundsTest, GenerateRegistersTheSameSamplesInTheirFolders) {
    GenerateSounds();
    struct Folder {
        const char* name;
        const std::vector<engine::AudioClipPtr>& expected;
    };
    for (const Folder& folder :
         {Folder{SoundNames::EFFECTS_FOLDER, effects_}, Folder{SoundNames::MUSIC_FOLDER, music_}}) {
        SCOPED_TRACE(folder.name);
        std::vector<engine::AudioClipPtr> registered =
            engine::Resources::LoadAllAudioClips(folder.name);
        ASSERT_EQ(registered.size(), folder.expected.size());
        for (std::size_t k = 0; k < registered.size(); ++k) {
            EXPECT_EQ(registered[k]->name, folder.expected[k]->name);
            EXPECT_EQ(registered[k]->samples, folder.expected[k]->samples) << "not deterministic";
        }
    }
}

}  // namespace

// A loop made a step at a time (as the browser page spreads it over frames) is the loop made
// whole, and no one step renders the whole of it.
TEST(SoundMakingTest, EachLoopIsMadeInManyStepsToTheSameSamples) {
    for (const SoundRecipe& recipe : MusicRecipes()) {
        SCOPED_TRACE(recipe.name);
        SoundMaking making = recipe.start();
        // Starts at 1 because the call that returns true ends the loop uncounted: nine unfinished
        // calls and the last make 10.
        int steps = 1;
        while (!making.Step()) {
            ++steps;
        }
        EXPECT_GE(steps, 10);
        EXPECT_TRUE(making.Step());  // done stays done
        ASSERT_NE(making.Clip(), nullptr);
        EXPECT_EQ(making.Clip()->samples, recipe.Make()->samples);
        EXPECT_EQ(making.Clip()->name, recipe.name);
    }
    for (const SoundRecipe& effect : EffectRecipes()) {
        SoundMaking making = effect.start();
        EXPECT_TRUE(making.Step()) << effect.name << ": short, one step";
    }
}
