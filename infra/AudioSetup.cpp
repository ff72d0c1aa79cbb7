/*
 * Builds the objects behind sound effects and music and connects their components by pointer. The
 * sound pool receives a Sound template that is looked up in the engine by name and built if
 * missing, while the music manager receives two looping child players whose clips are picked by
 * name.
 */
#include "infra/AudioSetup.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "infra/MusicManager.h"
#include "infra/PoolsSound.h"
#include "infra/Sound.h"

namespace {

const char* const kSoundTemplate = "Sound";

// The first call builds the template and links its AudioSource; later calls find it by name and
// return the same Sound, so repeated scene building does not add templates.
Sound* SoundTemplate() {
    engine::Engine& engine = engine::Engine::Get();
    if (engine::GameObject* made = engine.FindTemplate(kSoundTemplate)) {
        return made->GetComponent<Sound>();
    }
    engine::GameObject* object = engine.CreateTemplate(kSoundTemplate);
    auto* sound = object->AddComponent<Sound>();
    sound->audioSource = object->AddComponent<engine::AudioSource>();
    return sound;
}

engine::AudioSource* MakeMusicPlayer(engine::Transform& parent, const std::string& objectName,
                                     const std::string& clipName) {
    auto* player =
        engine::GameObject::Create(objectName, &parent)->AddComponent<engine::AudioSource>();
    player->loop = true;
    // The first clip with a matching name wins. Without a match the loop simply ends and `clip` is
    // left as AddComponent made it.
    for (const engine::AudioClipPtr& clip : engine::Resources::LoadAllAudioClips("Music")) {
        if (clip->name == clipName) {
            player->clip = clip;
            break;
        }
    }
    return player;
}

}  // namespace

PoolsSound* CreateSoundPool() {
    Sound* prefab = SoundTemplate();
    auto* pool = engine::GameObject::Create("PoolsSound")->AddComponent<PoolsSound>();
    pool->objectPrefab = prefab;
    return pool;
}

MusicManager* CreateMusicManager() {
    engine::GameObject* object = engine::GameObject::Create("MusicManager");
    engine::AudioSource* background =
        MakeMusicPlayer(object->transform(), "BackgroundMusic", "bg_music");
    engine::AudioSource* revive =
        MakeMusicPlayer(object->transform(), "ReviveMusic", "revive_music");
    auto* manager = object->AddComponent<MusicManager>();
    // Both links are set after AddComponent returns, so code that runs during that call cannot use
    // these players yet.
    manager->audioSourceBG = background;
    manager->audioSourceSave = revive;
    return manager;
}
