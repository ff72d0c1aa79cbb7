// Objects, components, references, cloning, destruction and scene loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// Records the hooks that probe components receive in one shared journal, so that tests can compare
// exact call sequences. Tests build small hierarchies, run frames or load scenes through the
// engine, then check the journal together with references, names and positions. The journal is
// global and keeps growing, so a test clears it just before the stretch it wants to compare.
std::vector<std::string> journal;

// Writes every hook it receives into the journal, tagged with its label.
class Probe : public engine::Behaviour<Probe> {
public:
    std::string label;
    Ref<GameObject> target;  // remapped when it points inside a cloned hierarchy
    void Awake() override { journal.push_back(label + ".Awake"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        journal.push_back(label + (paused ? ".Pause" : ".Resume"));
    }
    // Without this the target of a copied probe would still lead to the original's child; the map
    // swaps it for the counterpart in the copy.
    void RemapReferences(const engine::CloneMap& map) override { target = map.Remap(target); }
};

// The label is set after AddComponent returns, so an Awake that runs inside that call is logged
// without it. Inside a scene builder Awake comes later and carries the label.
Probe* MakeProbe(const std::string& label, engine::Transform* parent = nullptr) {
    auto* probe = GameObject::Create(label, parent)->AddComponent<Probe>();
    probe->label = label;
    return probe;
}

// The journal outlives each test. The base fixture is constructed first, so clearing here also
// drops anything logged during its setup.
class ObjectsTest : public tessera::test::GameTest {
protected:
    ObjectsTest() { journal.clear(); }
};

TEST_F(ObjectsTest, HooksRunInWakeOrderAndStartPrecedesFirstUpdate) {
    Engine::Get().RegisterScene("Hooks", [] {
        MakeProbe("a");
        MakeProbe("b");
    });
    Engine::Get().LoadSceneNow("Hooks");
    // Awake waits for the builder so wired fields are set; a, b wake in creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "b.Awake"}));
    journal.clear();
    Frames(2);
    // Both Starts come before either Update, so a component's first Update can rely on its
    // neighbours having started. The second frame adds Updates alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                                 "a.Update", "b.Update"}));
}

TEST_F(ObjectsTest, InactiveObjectsWakeWhenActivatedAndGetNoUpdates) {
    Probe* probe = MakeProbe("p");
    journal.clear();
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Probe* child = MakeProbe("child", &parent->transform());
    Frames(1);
    // The active probe shows that the frame really ran; the exact match shows that the child under
    // the inactive parent got no hook at all.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Start", "p.Update"}));
    journal.clear();
    parent->SetActive(true);
    // Activation wakes the child inside the call, before any frame; its Start waits for the next
    // one.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake"}));
    // Disabling the component silences p although its object stays active, so the next frame adds
    // entries for the child alone.
    probe->enabled = false;
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.Start", "child.Update"}));
    (void)child;
}

TEST_F(ObjectsTest, DestroyTakesEffectAtEndOfFrameAndRefsThenReadEmpty) {
    Probe* probe = MakeProbe("p");
    GameObject* child = GameObject::Create("child", &probe->transform());
    // Three kinds of reference are watched: to the object, to a component on it and to the
    // transform of a child.
    Ref<GameObject> objectRef(&probe->gameObject());
    Ref<Probe> componentRef(probe);
    Ref<engine::Transform> childRef(&child->transform());

    engine::Destroy(&probe->gameObject());
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(componentRef.get(), nullptr);
    // OnDestroy comes last, after whatever the probe logged during its final frame.
    EXPECT_EQ(journal.back(), "p.OnDestroy");
}

TEST_F(ObjectsTest, DestroyWithDelayFollowsGameTime) {
    Probe* probe = MakeProbe("p");
    Ref<Probe> ref(probe);
    engine::Destroy(&probe->gameObject(), 0.5f);
    // The two waits bracket the delay of 0.5 s: the object is there at 0.45 s and gone by 0.55 s.
    Seconds(0.45);
    EXPECT_TRUE(ref);
    Seconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectsTest, DestroyingAComponentLeavesItsObject) {
    Probe* probe = MakeProbe("p");
    // Taken before the destruction, because the probe can't be used to reach its object
    // afterwards.
    GameObject& object = probe->gameObject();
    engine::Destroy(probe);
    Frames(1);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(object.name, "p");
}

TEST_F(ObjectsTest, InstantiateCopiesTheHierarchyAndRemapsInnerReferences) {
    GameObject* original = Engine::Get().CreateTemplate("Piece");
    original->tag = "Block";
    original->transform().localScale = {2, 2, 1};
    GameObject* cell = GameObject::Create("Cell", &original->transform());
    cell->transform().localPosition = {0.85f, 0, 0};
    auto* probe = original->AddComponent<Probe>();
    probe->label = "piece";
    probe->target = cell;
    EXPECT_TRUE(journal.empty()) << "templates never wake";

    GameObject* holder = GameObject::Create("holder");
    holder->transform().localPosition = {10, 0, 0};
    GameObject* copy = engine::Instantiate(*original, &holder->transform());

    EXPECT_EQ(copy->name, "Piece(Clone)");
    EXPECT_EQ(copy->tag, "Block");
    ASSERT_EQ(copy->transform().childCount(), 1);
    EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name, "Cell");
    // The holder's 10 plus the cell's offset 0.85 times the copied scale 2 gives 11.7.
    EXPECT_EQ(copy->transform().GetChild(0)->position(), (Vec3{11.7f, 0, 0}));
    auto* copiedProbe = copy->GetComponent<Probe>();
    ASSERT_NE(copiedProbe, nullptr);
    EXPECT_NE(copiedProbe, probe);
    EXPECT_EQ(copiedProbe->target.get(), &copy->transform().GetChild(0)->gameObject());
    // Only the copy woke, and the label in its entry shows that the fields were copied before
    // Awake ran.
    EXPECT_EQ(journal, (std::vector<std::string>{"piece.Awake"}));
}

TEST_F(ObjectsTest, ObjectsKeptAcrossLoadsSurviveAndOthersAreDestroyed) {
    Engine::Get().RegisterScene("Next", [] { MakeProbe("next"); });
    Probe* kept = MakeProbe("kept");
    Probe* dropped = MakeProbe("dropped");
    engine::DontDestroyOnLoad(&kept->gameObject());
    Ref<Probe> keptRef(kept), droppedRef(dropped);
    journal.clear();
    Engine::Get().LoadScene("Next");
    EXPECT_TRUE(droppedRef) << "loads happen at the end of the frame";
    Frames(1);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
    // Searched for instead of compared as a whole, since the surviving probe logs its own hooks in
    // the same frame.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "dropped.OnDestroy"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "next.Awake"), journal.end());
}

TEST_F(ObjectsTest, BackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    Engine::Get().RegisterScene("Later", [] { MakeProbe("later"); });
    auto operation = Engine::Get().LoadSceneAsync("Later");
    // Has to be set before any frame runs, or the scene could activate as soon as it is ready.
    operation->allowSceneActivation = false;
    Frames(30);
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Later");
    operation->allowSceneActivation = true;
    // One frame is enough once activation is allowed, because the loading part is already done.
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Later");
}

TEST_F(ObjectsTest, ApplicationPauseReachesActiveComponents) {
    MakeProbe("on");
    Probe* off = MakeProbe("off");
    // Switched off after its creation, so its silence below comes from being inactive when the
    // pause arrives.
    off->gameObject().SetActive(false);
    journal.clear();
    backend().SendPause(true);
    backend().SendPause(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

// Loads another scene from its pause or focus handler: the components after it are freed at once.
class SceneSwitcher : public engine::Behaviour<SceneSwitcher> {
public:
    // The switcher belongs to the scene being replaced while its own handler is still running, so
    // nothing may use its members after the load.
    void OnApplicationPause(bool) override { Engine::Get().LoadSceneNow("Other"); }
    void OnApplicationFocus(bool) override { Engine::Get().LoadSceneNow("Other"); }
};

TEST_F(ObjectsTest, AHandlerThatFreesLaterComponentsStopsTheirCalls) {
    for (const bool focus : {false, true}) {
        Engine::Get().RegisterScene("First", [] {
            // Created before the late probe so that the event reaches the switcher first; the
            // other way round, late would be called before the load.
            GameObject::Create("switcher")->AddComponent<SceneSwitcher>();
            MakeProbe("late");
        });
        Engine::Get().RegisterScene("Other", [] { MakeProbe("other"); });
        Engine::Get().LoadSceneNow("First");
        Frames(1);
        journal.clear();
        if (focus) {
            backend().SendFocus(false);
        } else {
            backend().SendPause(true);
        }
        // In the pause round, a Pause entry from late would mean a call to a freed component, and
        // one from other would mean that the event leaked into the new scene.
        EXPECT_EQ(journal, (std::vector<std::string>{"late.OnDestroy", "other.Awake"})) << focus;
    }
}

TEST_F(ObjectsTest, TransformChainsPositionRotationAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {1, 2, 0};
    parent->transform().localRotationZ = 450;  // beyond a full turn: 90 degrees in effect
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().localPosition = {1, 0, -1};
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (1, 2), which gives (1, 4). Depth is -1 times the z scale 1.
    const Vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 1, 1e-5);
    EXPECT_NEAR(world.y, 4, 1e-5);
    EXPECT_NEAR(world.z, -1, 1e-5);
    // The angle is reported as the plain sum, not wrapped into one turn.
    EXPECT_FLOAT_EQ(child->transform().rotationZ(), 450);

    // Detaching keeps the world position, so the local position has to take over what the parent
    // contributed.
    child->transform().SetParent(nullptr);
    const Vec3 kept = child->transform().position();
    EXPECT_NEAR(kept.x, 1, 1e-5);
    EXPECT_NEAR(kept.y, 4, 1e-5);
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(parent->transform().Find("child"), nullptr);
}

}  // namespace
