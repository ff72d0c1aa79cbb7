/*
 * Runs the game's frame loop and owns the object trees: the loaded scene, the objects kept across
 * loads and the templates. Frame advances time, starts and updates components, runs timed calls,
 * routines and systems, draws, and then applies the destroys and scene loads requested meanwhile.
 * Components enter live_ when they wake, and its order is the order of their Start and Update
 * calls. live_ holds handles, so a destroyed component leaves an empty entry until CompactLive
 * removes it. While a scene is being built, wakes are queued and carried out after the builder
 * returns.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawAhead.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Every object of the tree, parents before children, inactive ones included.
std::vector<GameObject*> Flatten(GameObject& root, bool activeOnly) {
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an object here also skips everything below it, since its children are never
        // pushed.
        if (activeOnly && !o->activeSelf()) {
            continue;
        }
        all.push_back(o);
        // Children are pushed last to first so that the first is popped first: a root with
        // children A and B, where A has a child A1, gives root, A, A1, B.
        for (int i = o->transform().childCount() - 1; i >= 0; --i) {
            stack.push_back(&o->transform().GetChild(i)->gameObject());
        }
    }
    return all;
}

}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() : loaded_(std::make_unique<Scene>("Empty", Scene::Kind::Loaded)) {
    // Each pair is an update, called every frame, and a reset, called by Reset. UI events are
    // handled before Start and Update; tweens and HTTP results come after the routines.
    AddFrameSystem({UpdateTweens, ClearTweens});
    AddFrameSystem({Http::Poll, Http::CancelAll});
    AddPreUpdateSystem({ProcessUiEvents, ResetUiEvents});
}

void Engine::AddFrameSystem(FrameSystem system) {
    systems_.push_back(std::move(system));
}

void Engine::AddPreUpdateSystem(FrameSystem system) {
    preUpdateSystems_.push_back(std::move(system));
}

void Engine::Frame(double realSeconds, const std::function<void()>& draw) {
    Time::Advance(realSeconds);
    Platform().Poll();
    // The desktop's full-screen key, whatever scene runs.
    if (Input::GetKeyDown(KeyCode::F11)) {
        Screen::SetFullScreen(!Screen::fullScreen());
    }
    for (auto& system : preUpdateSystems_) {
        system.update();
    }
    RunStarts();
    RunUpdates();
    scheduler_.RunInvokes();
    scheduler_.RunRoutines();
    for (auto& system : systems_) {
        system.update();
    }
    // An empty function is allowed: the frame then runs in full without drawing.
    if (draw) {
        draw();
    }
    scheduler_.RunEndOfFrameRoutines();
    // Destroys and scene loads wait until here so that objects are not freed by them while the
    // loops above are still calling into components. Destroys go first, so those due get their
    // OnDestroy before a load replaces the scene.
    FlushDestroys();
    ApplySceneLoads();
    CompactLive();
}

void Engine::RunStarts() {
    // Components woken by a Start are started in the same pass.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        // The entry is fetched by index, and the size read again on each turn, because a Start may
        // wake components and make live_ grow and move. A disabled component stays unstarted and
        // is tried again next frame.
        Component* c = live_[i].get();
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunUpdates() {
    // The count is fixed before the loop: with 5 live components, one woken by an Update lands at
    // index 5 and is not reached. The next frame's RunStarts comes to it before its first Update.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i].get();
        if (c && c->started_ && c->isActiveAndEnabled()) {
            c->Update();
        }
    }
}

// A handler may destroy others (a scene load frees them at once): each one is looked up
// through its handle right before its call, never through a pointer taken before.
void Engine::SendApplicationPause(bool paused) {
    // The loop walks a copy because a handler may wake components, and growing live_ would
    // invalidate the iteration. Components woken during the loop do not get this call.
    const std::vector<Ref<Component>> components = live_;
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) {
            c->OnApplicationPause(paused);
        }
    }
}

void Engine::SendApplicationFocus(bool focused) {
    const std::vector<Ref<Component>> components = live_;
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) {
            c->OnApplicationFocus(focused);
        }
    }
}

// Leaves out destroyed entries. The result holds plain pointers, so it must not be kept across
// anything that may destroy components.
std::vector<Component*> Engine::LiveComponents() const {
    std::vector<Component*> components;
    components.reserve(live_.size());
    for (const auto& ref : live_) {
        if (Component* c = ref.get()) {
            components.push_back(c);
        }
    }
    return components;
}

void Engine::CompactLive() {
    // Erasing shifts the later entries, so this must not run while RunStarts or RunUpdates is
    // walking live_ by index.
    std::erase_if(live_, [](const Ref<Component>& ref) { return !ref; });
}

void Engine::Wake(GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // An Awake may destroy components further down the list.
    std::vector<Ref<Component>> components;
    for (GameObject* o : Flatten(object, true)) {
        for (auto& c : o->components_) {
            components.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref.get()) {
            Wake(*c);
        }
    }
}

void Engine::Wake(Component& component) {
    if (component.awoken_ || !component.owner_ || !component.owner_->activeInHierarchy()) {
        return;
    }
    // awoken_ stays false for a queued component, so BuildScene can pass it through here again.
    // One queued twice still wakes once, as the check above stops the second.
    if (building_) {
        wakeQueue_.push_back(&component);
        return;
    }
    // The flag is set before Awake so that a wake reached from inside it does nothing. Joining
    // live_ first puts this component ahead of those its Awake wakes.
    component.awoken_ = true;
    live_.push_back(&component);
    component.Awake();
}

void Engine::OnDeactivated(GameObject& object) {
    // Covers the whole subtree, objects inactive in themselves included. Routines are stopped
    // here; calls made with Invoke are left alone.
    for (GameObject* o : Flatten(object, false)) {
        for (auto& c : o->components_) {
            scheduler_.StopRoutines(c->Id());
        }
    }
}

void Engine::ScheduleDestroy(Object* object, float delay) {
    if (!object) {
        return;
    }
    if (dynamic_cast<Transform*>(object)) {
        Log::Warning("Destroy: a Transform cannot be destroyed; destroy its game object");
        return;
    }
    // The identifier is stored, not the pointer, because the object may be gone by the time it is
    // due. With game time at 10, a delay of 2 makes it due at 12; a delay of 0 falls to the next
    // FlushDestroys.
    pendingDestroys_.push_back({object->Id(), Time::time() + delay});
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more objects: repeat until nothing due is left.
    for (;;) {
        std::vector<ObjectId> due;
        // Due entries leave the list before any object is destroyed, since an OnDestroy may call
        // ScheduleDestroy and change the list. What it adds with no delay is taken by the next
        // round.
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
            if (p.due <= Time::time() + Time::kEpsilon) {
                due.push_back(p.id);
                return true;
            }
            return false;
        });
        if (due.empty()) {
            return;
        }
        for (ObjectId id : due) {
            // An identifier that no longer finds an object gives null, which fails both casts and
            // is skipped.
            Object* object = Object::Lookup(id);
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyNow(*c);
            }
        }
    }
}

void Engine::NotifyDestroyed(Component& component) {
    scheduler_.Forget(component.Id());
    // A component that never woke gets no OnDestroy. Clearing the flag first keeps a destroy
    // reached from inside OnDestroy from sending a second one.
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
}

void Engine::DestroyNow(GameObject& object) {
    const Ref<GameObject> self(&object);
    // The whole tree is notified before any of it is freed here, so a handler can still reach its
    // parent and children.
    for (GameObject* o : Flatten(object, false)) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            NotifyDestroyed(*o->components_[i]);
        }
    }
    // An OnDestroy may itself have led to this object being freed; without this check the lines
    // below would read freed memory.
    if (!self) {
        return;
    }
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
        // Ownership moves out before the erase, so the sibling list is already whole when the
        // tree's destructors run at the end of this block.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        siblings.erase(it);
    }
}

void Engine::DestroyNow(Component& component) {
    NotifyDestroyed(component);
    auto& list = component.owner_->components_;
    // Frees the component, so the reference is dangling after this line.
    std::erase_if(list, [&](const auto& p) { return p.get() == &component; });
}

GameObject* Engine::Clone(const GameObject& original, Transform* parent,
                          const Vec3* worldPosition) {
    CloneMap map;
    std::vector<Component*> components;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, components);
    copy->name = original.name + "(Clone)";
    GameObject* raw = copy.get();
    GameObject* up = parent ? &parent->gameObject() : nullptr;
    // Without a parent the copy goes to the loaded scene, even when the original is a template or
    // a kept object.
    Scene* scene = up ? up->scene_ : loaded_.get();
    raw->parent_ = up;
    (up ? up->children_ : scene->roots_).push_back(std::move(copy));
    for (GameObject* o : Flatten(*raw, false)) {
        o->scene_ = scene;
    }
    if (worldPosition) {
        raw->transform().SetPosition(*worldPosition);
    }
    // References are remapped after the entire tree is copied, because a component may refer to an
    // object that was copied after it. Waking comes last, so each Awake finds the parent, scene,
    // position and references in place.
    for (Component* c : components) {
        c->RemapReferences(map);
    }
    Wake(*raw);
    return raw;
}

std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, CloneMap& map,
                                              std::vector<Component*>& components) {
    auto copy = std::make_unique<GameObject>(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    // Set directly on the field, so copying an inactive object sets off no activation or
    // deactivation work.
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_->localPosition = original.transform_->localPosition;
    copy->transform_->localRotationZ = original.transform_->localRotationZ;
    copy->transform_->localScale = original.transform_->localScale;
    map.Add(&original, copy.get());
    map.Add(original.transform_.get(), copy->transform_.get());
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> cloned = c->Clone();
        cloned->owner_ = copy.get();
        map.Add(c.get(), cloned.get());
        components.push_back(cloned.get());
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : original.children_) {
        std::unique_ptr<GameObject> childCopy = CloneTree(*child, map, components);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void Engine::KeepAcrossLoads(GameObject* object) {
    if (!object || !object->scene_ || object->scene_->kind() != Scene::Kind::Loaded) {
        return;
    }
    // A scene owns its roots and they own the rest, so the whole tree moves: keeping a child also
    // keeps its parent and siblings.
    GameObject* root = object;
    while (root->parent_) {
        root = root->parent_;
    }
    auto& roots = root->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == root; });
    persistent_.roots_.push_back(std::move(*it));
    roots.erase(it);
    for (GameObject* o : Flatten(*root, false)) {
        o->scene_ = &persistent_;
    }
}

GameObject* Engine::CreateTemplate(const std::string& name) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    raw->scene_ = &templates_;
    templates_.roots_.push_back(std::move(object));
    return raw;
}

GameObject* Engine::FindTemplate(const std::string& name) const {
    // Looks at roots only, in the order they were created, so with two templates of one name the
    // first is found.
    for (const auto& root : templates_.roots_) {
        if (root->name == name) {
            return root.get();
        }
    }
    return nullptr;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder,
                           std::vector<PreparationStep> preparation) {
    builders_[name] = {std::move(builder), std::move(preparation)};
}

bool Engine::HasScene(const std::string& name) const {
    return builders_.contains(name);
}

void Engine::UnregisterScenes() {
    builders_.clear();
}

void Engine::LoadScene(const std::string& name) {
    // Nothing is loaded until the end of the frame. A later call in the same frame replaces the
    // name, and an empty name means that no load is waiting.
    pendingLoad_ = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    // A second call before activation replaces the first operation, which then makes no further
    // progress.
    pendingAsync_ = std::make_shared<AsyncOperation>();
    pendingAsync_->sceneName = name;
    asyncStepsDone_ = 0;
    return pendingAsync_;
}

void Engine::PrepareAsync() {
    const auto it = builders_.find(pendingAsync_->sceneName);
    const std::size_t steps = it == builders_.end() ? 0 : it->second.preparation.size();
    // One step runs per frame, to spread the work. With 4 steps the progress goes 0.225, 0.45,
    // 0.675, 0.9 and then waits for allowSceneActivation. An unknown scene has no steps, reaches
    // 0.9 at once and is reported by BuildScene.
    if (asyncStepsDone_ < steps) {
        it->second.preparation[asyncStepsDone_++]();
    }
    const float prepared = steps == 0 ? 1 : static_cast<float>(asyncStepsDone_) / steps;
    pendingAsync_->progress = std::max(pendingAsync_->progress, 0.9f * prepared);
}

void Engine::ApplySceneLoads() {
    if (pendingAsync_) {
        PrepareAsync();
        if (pendingAsync_->progress >= 0.9f && pendingAsync_->allowSceneActivation) {
            // Moved out before the build, so a new asynchronous load requested by the builder or
            // an Awake is kept for the next frame and not overwritten. When a plain load is
            // waiting too, it runs afterwards and its scene is the one that stays.
            auto operation = std::move(pendingAsync_);
            BuildScene(operation->sceneName, true);
            operation->progress = 1;
            operation->isDone = true;
        }
    }
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        LoadSceneNow(name);
    }
}

void Engine::UnloadLoadedScene() {
    for (GameObject* root : loaded_->rootObjects()) {
        for (GameObject* o : Flatten(*root, false)) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                NotifyDestroyed(*o->components_[i]);
            }
        }
    }
    loaded_->roots_.clear();
}

void Engine::LoadSceneNow(const std::string& name) {
    BuildScene(name, false);
}

void Engine::BuildScene(const std::string& name, bool prepared) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("scene: no scene named \"" + name + "\" is registered");
        // Returns before anything is unloaded, so an unknown name leaves the present scene
        // running.
        return;
    }
    // An asynchronous load has already run these steps one per frame, so prepared skips them.
    for (std::size_t i = 0; !prepared && i < it->second.preparation.size(); ++i) {
        it->second.preparation[i]();
    }
    UnloadLoadedScene();
    loaded_ = std::make_unique<Scene>(name, Scene::Kind::Loaded);
    building_ = true;
    it->second.build();
    building_ = false;
    // building_ is false by now, so these wakes call Awake directly. The queue is moved out first,
    // and its handles are checked because one Awake may destroy a component further along.
    auto queue = std::move(wakeQueue_);
    wakeQueue_.clear();
    for (auto& ref : queue) {
        if (Component* c = ref.get()) {
            Wake(*c);
        }
    }
    CompactLive();
}

void Engine::Reset() {
    // OnDestroy handlers run before the lists below are cleared, so any destroy or scene load they
    // ask for is dropped. Registered scenes and frame systems stay; the systems have their state
    // reset.
    UnloadLoadedScene();
    for (Scene* scene : {&persistent_, &templates_}) {
        for (GameObject* root : scene->rootObjects()) {
            for (GameObject* o : Flatten(*root, false)) {
                for (std::size_t i = 0; i < o->components_.size(); ++i) {
                    NotifyDestroyed(*o->components_[i]);
                }
            }
        }
        scene->roots_.clear();
    }
    loaded_ = std::make_unique<Scene>("Empty", Scene::Kind::Loaded);
    scheduler_.Clear();
    for (auto* list : {&preUpdateSystems_, &systems_}) {
        for (auto& system : *list) {
            system.reset();
        }
    }
    live_.clear();
    wakeQueue_.clear();
    building_ = false;
    pendingDestroys_.clear();
    pendingLoad_.clear();
    pendingAsync_.reset();
    PlayerNotices::Clear();
    DrawAhead::Clear();
    Time::Reset();
}

}  // namespace engine
