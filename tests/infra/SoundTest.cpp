// Sound effects on pooled objects, the sound switch, and the music players.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/time/Time.h"
#include "infra/AudioSetup.h"
#include "infra/AudioSwitches.h"
#include "infra/MusicManager.h"
#include "infra/PoolsSound.h"
#include "infra/Sound.h"
#include "infra/SoundManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/Harness.h"

namespace {

using engine::Ref;

engine::AudioClipPtr Clip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// The singletons and the clip table are static and outlive a fixture, so this runs both before and
// after each test. A pool left in instance would make the next scene's pool look like a second
// copy, and second copies destroy themselves.
void ResetAudioState() {
    PoolsSound::instance.Reset();
    MusicManager::instance.Reset();
    engine::Resources::Clear();
}

class SoundTest : public tessera::test::GameTest {
protected:
    SoundTest() {
        ResetAudioState();
        // Lengths are in seconds and differ on purpose: started in the same frame, "short" is due
        // back at 0.5 s and "long" at 1.0 s, which leaves a window where one object rests while
        // the other still plays.
        engine::Resources::AddAudioClip("Sounds", Clip("short", 0.5f));
        engine::Resources::AddAudioClip("Sounds", Clip("long", 1.0f));
        engine::Resources::AddAudioClip("Music", Clip("bg_music", 30));
        engine::Resources::AddAudioClip("Music", Clip("revive_music", 10));
        // The clips above must be in place before Boot runs this builder, because the music
        // players are wired to their clips by name when the manager is created. Booting the scene
        // again runs the builder again and so creates second copies.
        engine::Engine::Get().RegisterScene("AudioScene", [] {
            CreateSoundPool();
            CreateMusicManager();
        });
        Boot("AudioScene");
        // ResetAudioState does not touch the switches, so a 0 left behind by one test has to be
        // overwritten here for the next.
        AudioSwitches::isSound = 1;
        AudioSwitches::isMusic = 1;
    }
    ~SoundTest() override { ResetAudioState(); }

    static PoolsSound& pool() { return *PoolsSound::instance; }

    // Every sound object that exists, in the order they sit under the pool.
    static std::vector<Sound*> SoundObjects() {
        // Passing true includes inactive children; an object resting in the free list is inactive
        // and would be missed otherwise.
        return pool().gameObject().GetComponentsInChildren<Sound>(true);
    }

    static std::string ClipOf(const Sound* sound) { return sound->audioSource->clip->name; }

    // Copies the free list front to back as raw pointers, so that tests can compare both identity
    // and order with what SoundObjects returned.
    static std::vector<Sound*> FreeList() {
        std::vector<Sound*> free;
        for (const Ref<Sound>& sound : pool().pooledObjects) {
            free.push_back(sound.get());
        }
        return free;
    }
};

TEST_F(SoundTest, EffectsOfOneFrameUseTwoObjectsReusedInTheOrderTheyCameBack) {
    SoundManager::PlaySound("long", 0.6f);
    SoundManager::PlaySound("short", 0.8f);
    std::vector<Sound*> objects = SoundObjects();
    ASSERT_EQ(objects.size(), 2u);
    // Which child got which clip is looked up instead of assumed from the order of the children.
    Sound* playedLong = ClipOf(objects[0]) == "long" ? objects[0] : objects[1];
    Sound* playedShort = playedLong == objects[0] ? objects[1] : objects[0];
    EXPECT_EQ(playedShort->audioSource->volume(), 0.8f);

    // Exactly the length of the long clip, so both objects are back: the short one since 0.5 s,
    // the long one just now.
    Seconds(1.0);
    EXPECT_EQ(FreeList(), (std::vector<Sound*>{playedShort, playedLong}))
        << "the short clip ended first and rested longest";
    EXPECT_FALSE(playedShort->gameObject().activeSelf());

    SoundManager::PlaySound("long", 1.0f);
    SoundManager::PlaySound("short", 1.0f);
    EXPECT_EQ(SoundObjects().size(), 2u) << "no object is made while free ones exist";
    // The clips have swapped objects. The free list was {playedShort, playedLong} and is served
    // from the front, so "long" took playedShort and "short" took playedLong.
    EXPECT_EQ(ClipOf(playedShort), "long");
    EXPECT_EQ(ClipOf(playedLong), "short");
    EXPECT_TRUE(playedShort->gameObject().activeSelf());
    EXPECT_EQ(backend().SoundsPlayed(),
              (std::vector<std::string>{"long", "short", "long", "short"}));
}

// The switch is checked before the pool is asked. The empty child list also shows that the pool
// creates no objects ahead of the first sound.
TEST_F(SoundTest, SoundSwitchedOffTakesNoObject) {
    AudioSwitches::isSound = 0;
    SoundManager::PlaySound("short", 0.6f);
    EXPECT_TRUE(SoundObjects().empty());
    EXPECT_TRUE(backend().SoundsPlayed().empty());
}

TEST_F(SoundTest, OneShotComesBackAfterItsLengthInRealTimeWhileTimeIsStopped) {
    // With a scale of 0 game time stands still, so a return timed in game time would never come
    // due.
    engine::Time::SetTimeScale(0);
    SoundManager::PlaySound("short", 0.6f);
    Sound* sound = SoundObjects().at(0);

    Frames(29);  // 0.5 s is 30 frames
    EXPECT_TRUE(sound->gameObject().activeSelf());
    EXPECT_TRUE(pool().pooledObjects.empty());
    Frames(1);
    EXPECT_FALSE(sound->gameObject().activeSelf());
    EXPECT_EQ(FreeList(), std::vector<Sound*>{sound});
}

TEST_F(SoundTest, MissingClipIsSkippedAndReportedOnce) {
    SoundManager::PlaySound("nope", 0.6f);
    SoundManager::PlaySound("nope", 0.6f);
    EXPECT_TRUE(SoundObjects().empty()) << "no object is taken for a missing clip";
    const auto& lines = backend().logLines();
    // Counts just the warnings that carry the quoted clip name, so unrelated log lines cannot
    // disturb the result. Two failed calls must give one line.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogLine& line) {
                                return line.level == engine::LogLevel::Warning &&
                                       line.text.find("\"nope\"") != std::string::npos;
                            }),
              1);

    SoundManager::PlaySound("short", 0.6f);
    EXPECT_EQ(backend().SoundsPlayed(), std::vector<std::string>{"short"});
}

TEST_F(SoundTest, FreeObjectsAreDestroyedByTheArgumentlessPoolObject) {
    SoundManager::PlaySound("long", 0.6f);
    SoundManager::PlaySound("short", 0.6f);
    // 0.6 s lies between the two clip lengths: "short" has come back, "long" is still playing.
    Seconds(0.6);
    ASSERT_EQ(pool().pooledObjects.size(), 1u);

    pool().PoolObject();
    EXPECT_TRUE(pool().pooledObjects.empty());
    // The free list is empty at once, but the destroyed object is looked for only after a frame
    // has passed.
    Frames(1);
    ASSERT_EQ(SoundObjects().size(), 1u) << "the one still playing stays";
    EXPECT_EQ(ClipOf(SoundObjects()[0]), "long");
}

TEST_F(SoundTest, SecondCopiesOfThePoolAndMusicDestroyThemselvesOnReload) {
    const PoolsSound* firstPool = PoolsSound::instance.get();
    const MusicManager* firstMusic = MusicManager::instance.get();
    SoundManager::PlaySound("long", 0.6f);

    Boot("AudioScene");
    EXPECT_EQ(PoolsSound::instance.get(), firstPool);
    EXPECT_EQ(MusicManager::instance.get(), firstMusic);
    // Comparing instance alone would not reveal a duplicate that stayed alive beside it, so the
    // live components are counted too. Each comparison adds 1 for a match and 0 otherwise.
    int pools = 0;
    int managers = 0;
    for (engine::Component* c : engine::Engine::Get().LiveComponents()) {
        pools += dynamic_cast<PoolsSound*>(c) != nullptr;
        managers += dynamic_cast<MusicManager*>(c) != nullptr;
    }
    EXPECT_EQ(pools, 1);
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(SoundObjects().size(), 1u) << "the playing sound survived the load";
    EXPECT_FALSE(pool().audioClips.empty());
}

// A sound object destroyed by someone else, while playing (0 s) or while resting in the free
// list (0.6 s, after its 0.5 s clip): the pool never hands it out and makes a new one.
class DestroyedSoundTest : public SoundTest, public ::testing::WithParamInterface<double> {};

TEST_P(DestroyedSoundTest, IsNeverHandedOutAgain) {
    SoundManager::PlaySound("short", 0.6f);
    Seconds(GetParam());
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<Sound> doomed = SoundObjects().at(0);
    engine::Destroy(&doomed->gameObject());
    Frames(1);
    Seconds(1.0);  // a pending return of the destroyed object comes due
    ASSERT_FALSE(doomed);

    SoundManager::PlaySound("long", 0.6f);
    ASSERT_EQ(SoundObjects().size(), 1u);
    EXPECT_EQ(ClipOf(SoundObjects()[0]), "long");
    EXPECT_TRUE(SoundObjects()[0]->audioSource->isPlaying());
    // The new sound is in use, so an entry here could only be a leftover of the destroyed object.
    EXPECT_TRUE(pool().pooledObjects.empty());
}

INSTANTIATE_TEST_SUITE_P(InUseOrResting, DestroyedSoundTest, ::testing::Values(0.0, 0.6),
                         [](const auto& info) {
                             return tessera::test::CaseName("After", info.param, "s");
                         });

// The switch guards Play alone. Music that is already running can still be paused, resumed and
// stopped after the switch goes off.
TEST_F(SoundTest, MusicSwitchStopsPlayButNotPauseOrStop) {
    MusicManager& music = *MusicManager::instance;
    AudioSwitches::isMusic = 0;
    music.Play(music.audioSourceBG, 0.5f);
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));
    EXPECT_TRUE(backend().MusicCalls().empty());

    AudioSwitches::isMusic = 1;
    music.Play(music.audioSourceBG, 0.5f);
    EXPECT_TRUE(music.IsPlaying(music.audioSourceBG));
    EXPECT_EQ(music.audioSourceBG->volume(), 0.5f);

    AudioSwitches::isMusic = 0;
    music.Pause(music.audioSourceBG);
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));
    music.UnPause(music.audioSourceBG);
    EXPECT_TRUE(music.IsPlaying(music.audioSourceBG));
    music.Stop(music.audioSourceBG);
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG));

    std::vector<std::string> actions;
    for (const engine::AudioCall& call : backend().MusicCalls()) {
        EXPECT_EQ(call.player, "BackgroundMusic");
        EXPECT_EQ(call.clip, "bg_music");
        actions.push_back(call.action);
    }
    // The Play made while the switch was off left no entry. The successful one gives two, Play and
    // then SetVolume, and the last three were made with the switch off again.
    EXPECT_EQ(actions, (std::vector<std::string>{"Play", "SetVolume", "Pause", "UnPause", "Stop"}));
}

TEST_F(SoundTest, MusicPlayersAreWiredByClipNameAndSilentWhenTheClipIsMissing) {
    MusicManager& music = *MusicManager::instance;
    EXPECT_EQ(music.audioSourceSave->clip->name, "revive_music");
    music.Play(music.audioSourceSave, 1.0f);
    EXPECT_TRUE(music.IsPlaying(music.audioSourceSave));
    EXPECT_FALSE(music.IsPlaying(music.audioSourceBG)) << "the players are independent";

    // The instance has to be cleared first, or the manager created below would count as a second
    // copy and destroy itself. With the clip table empty as well, its players find no clip and
    // Play has no effect.
    MusicManager::instance.Reset();
    engine::Resources::Clear();
    MusicManager* withoutClips = CreateMusicManager();
    withoutClips->Play(withoutClips->audioSourceBG, 1.0f);
    EXPECT_FALSE(withoutClips->IsPlaying(withoutClips->audioSourceBG));
}

}  // namespace
