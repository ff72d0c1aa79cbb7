// The settings popup's music switch in the play scene, against the real music players.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "infra/AudioSwitches.h"
#include "infra/MusicManager.h"
#include "infra/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "screens/Setting.h"
#include "tests/play/PlayFixture.h"

namespace tessera::test {
namespace {

using Utilities::PlayerPrefs;

class MusicSwitchTest : public PlayTest {
protected:
    MusicSwitchTest() {
        PlayerPrefs::SetInt(Data::KEY_HELP, 3);
        PlayerPrefs::SetInt(Data::KEY_MUSIC, 1);
        PlayerPrefs::Flush();
    }
    // From the loading screen on, as a player starts the game.
    void StartFromLoadingScreen() {
        RegisterScenes(session);
        Boot("Loading");
        for (int frame = 0;
             frame < 60 * 30 && engine::SceneManager::ActiveSceneName() != "GamePlay"; ++frame) {
            Frames(1);
        }
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "GamePlay");
    }
    int PlaysOfBackground() {
        const MusicManager& music = *MusicManager::instance;
        const auto calls = backend().MusicCalls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const auto& c) {
            return c.action == "Play" && c.player == music.audioSourceBG->gameObject().name;
        }));
    }
};

TEST_F(MusicSwitchTest, OffPausesTheMusicAndOnStartsItOnlyWhenItIsNotPlaying) {
    StartGame(Data::VARIANT_CLASSIC_8);
    MusicManager& music = *MusicManager::instance;
    if (!music.IsPlaying(music.audioSourceBG)) {
        music.Play(music.audioSourceBG, 1);
    }
    const int plays = PlaysOfBackground();

    Setting::instance->MusicButton();  // off
    EXPECT_EQ(AudioSwitches::isMusic, 0);
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));
    EXPECT_TRUE(Setting::instance->sprMusicOff->enabled);

    Setting::instance->MusicButton();  // on: not playing, so it starts
    EXPECT_EQ(AudioSwitches::isMusic, 1);
    EXPECT_TRUE(music.IsPlaying(music.audioSourceBG));
    EXPECT_EQ(PlaysOfBackground(), plays + 1);
    EXPECT_FALSE(Setting::instance->sprMusicOff->enabled);
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt(Data::KEY_MUSIC, -1), 1);

    AudioSwitches::isMusic = 0;  // switched off elsewhere while the music kept playing
    Setting::instance->MusicButton();
    EXPECT_EQ(PlaysOfBackground(), plays + 1);  // already playing: not started again
}

// From the loading screen on, as a player starts the game: the music switched off and on again
// sounds as before, one player at the same level.
TEST_F(MusicSwitchTest, OffAndOnBringsBackOnePlayerAtTheLevelItHad) {
    ASSERT_NO_FATAL_FAILURE(StartFromLoadingScreen());
    const std::vector<engine::SoundingLoop> before = backend().SoundingLoops();
    ASSERT_EQ(before.size(), 1u);

    Setting::instance->MusicButton();  // off
    EXPECT_TRUE(backend().SoundingLoops().empty());
    Setting::instance->MusicButton();  // on
    const std::vector<engine::SoundingLoop> after = backend().SoundingLoops();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].player, before[0].player);
    EXPECT_EQ(after[0].volume, before[0].volume);
}

// A start with the music off never starts its player: switched on, it sounds at the level of a
// start with the music on, not at the player's untouched full level.
TEST_F(MusicSwitchTest, OnAfterAStartWithItOffSoundsAtTheUsualLevel) {
    PlayerPrefs::SetInt(Data::KEY_MUSIC, 0);
    PlayerPrefs::Flush();
    ASSERT_NO_FATAL_FAILURE(StartFromLoadingScreen());
    EXPECT_TRUE(backend().SoundingLoops().empty());

    Setting::instance->MusicButton();  // on
    EXPECT_EQ(
        backend().SoundingLoops(),
        (std::vector<engine::SoundingLoop>{{"BackgroundMusic", MusicManager::kBackgroundVolume}}));
}

}  // namespace
}  // namespace tessera::test
