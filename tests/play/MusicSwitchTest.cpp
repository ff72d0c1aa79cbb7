// The settings popup's music switch in the play scene, against the real music players.
#include <gtest/gtest.h>

#include <algorithm>

#include "infra/MusicManager.h"
#include "infra/PlayerPrefs.h"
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
    EXPECT_EQ(Data::isMusic, 0);
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));
    EXPECT_TRUE(Setting::instance->sprMusicOff->enabled);

    Setting::instance->MusicButton();  // on: not playing, so it starts
    EXPECT_EQ(Data::isMusic, 1);
    EXPECT_TRUE(music.IsPlaying(music.audioSourceBG));
    EXPECT_EQ(PlaysOfBackground(), plays + 1);
    EXPECT_FALSE(Setting::instance->sprMusicOff->enabled);
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt(Data::KEY_MUSIC, -1), 1);

    Data::isMusic = 0;  // switched off elsewhere while the music kept playing
    Setting::instance->MusicButton();
    EXPECT_EQ(PlaysOfBackground(), plays + 1);  // already playing: not started again
}

}  // namespace
}  // namespace tessera::test
