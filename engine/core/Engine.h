#pragma once
// The engine's world: the scenes, the wake/update order of components, deferred destruction,
// scene loading and the frame. One per process; backends drive it with Frame().
//
// Order within a frame:
//   1. the clock advances; platform answers are delivered; pre-update systems run (UI taps:
//      ray cast, presses, clicks; see engine/ui/EventSystem.h)
//   2. Start() of components not started yet, then Update() of every active one (wake order)
//   3. due timed calls (Invoke*), routines whose wait is over, tweens and delayed calls,
//      HTTP completions
//   4. the backend draws
//   5. routines waiting for the end of the frame
//   6. objects whose Destroy is due are destroyed (OnDestroy, then Refs read empty)
//   7. a requested scene load replaces the loaded scene

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"

namespace engine {

// A scene being loaded in the background. Its progress counts the scene's preparation steps,
// one done at the end of each frame, up to 0.9 when all are done, and stops there while
// activation is held back; once allowed, the scene replaces the loaded one at the end of a frame
// and isDone is set.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class Engine {
public:
    using SceneBuilder = std::function<void()>;
    // Work a scene needs before it is built (drawing its art, say). Each step must be harmless
    // to run again: every load of the scene runs the steps, one a frame when it loads in the
    // background, all at once before the builder otherwise.
    using PreparationStep = std::function<void()>;
    // An engine system polled once a frame in step 3 (tweens, HTTP); reset drops its state.
    struct FrameSystem {
        std::function<void()> update;
        std::function<void()> reset;
    };

    static Engine& Get();

    // One frame of `realSeconds`; `draw` runs after the updates (step 4 above).
    void Frame(double realSeconds, const std::function<void()>& draw = {});
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Systems run in the order they were added; the engine adds its own when it is made.
    void AddFrameSystem(FrameSystem system);
    // A system polled once a frame in step 1, after this frame's input is set and before any
    // Start or Update, so components see its effects in the same frame (UI events).
    void AddPreUpdateSystem(FrameSystem system);

    // Scenes are built by code: the builder makes the scene's objects with GameObject::Create.
    void RegisterScene(const std::string& name, SceneBuilder builder,
                       std::vector<PreparationStep> preparation = {});
    bool HasScene(const std::string& name) const;
    // Forgets every registered builder (tests: builders may hold what a finished test held).
    void UnregisterScenes();
    void LoadScene(const std::string& name);  // replaces the loaded scene at the end of the frame
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the loaded scene now, between frames (boot and tests).
    void LoadSceneNow(const std::string& name);

    Scene& loadedScene() { return *loaded_; }
    Scene& persistentScene() { return persistent_; }
    Scene& templateStore() { return templates_; }

    // Templates live in the template store for the whole run, like assets; make them once.
    GameObject* CreateTemplate(const std::string& name);
    GameObject* FindTemplate(const std::string& name) const;

    Scheduler& scheduler() { return scheduler_; }
    // Every woken, not yet destroyed component, in wake order (renderers and physics read it).
    std::vector<Component*> LiveComponents() const;

    // Drops every object, timer, routine and waiting player notice and resets the clock: a fresh
    // engine (tests).
    void Reset();

    // Used by GameObject and Component.
    void Wake(GameObject& object);
    void Wake(Component& component);
    void OnDeactivated(GameObject& object);
    void ScheduleDestroy(Object* object, float delay);
    GameObject* Clone(const GameObject& original, Transform* parent,
                      const Vec3* worldPosition = nullptr);
    void KeepAcrossLoads(GameObject* object);

private:
    Engine();
    void RunStarts();
    void RunUpdates();
    void FlushDestroys();
    void ApplySceneLoads();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void NotifyDestroyed(Component& component);
    void UnloadLoadedScene();
    void CompactLive();
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& map,
                                          std::vector<Component*>& components);

    struct PendingDestroy {
        ObjectId id;
        double due;
    };

    struct RegisteredScene {
        SceneBuilder build;
        std::vector<PreparationStep> preparation;
    };
    void PrepareAsync();
    // Replaces the loaded scene by `name`, running its preparation first unless `prepared`.
    void BuildScene(const std::string& name, bool prepared);

    std::map<std::string, RegisteredScene> builders_;
    std::unique_ptr<Scene> loaded_;
    Scene persistent_{"DontDestroyOnLoad", Scene::Kind::Persistent};
    Scene templates_{"Templates", Scene::Kind::Templates};
    std::vector<Ref<Component>> live_;
    std::vector<Ref<Component>> wakeQueue_;  // components made while a scene is built
    bool building_ = false;
    std::vector<PendingDestroy> pendingDestroys_;
    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::size_t asyncStepsDone_ = 0;
    std::vector<FrameSystem> systems_;
    std::vector<FrameSystem> preUpdateSystems_;
    Scheduler scheduler_;
};

// The scene loading calls game code uses.
class SceneManager {
public:
    static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Get().LoadSceneAsync(name);
    }
    static const std::string& ActiveSceneName() { return Engine::Get().loadedScene().name(); }
};

}  // namespace engine
