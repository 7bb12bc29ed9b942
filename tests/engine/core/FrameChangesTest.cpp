// Structural changes made by a behaviour in the middle of a frame: what runs in the rest of the frame, and in
// which order. Each phase of behaviours sees the hierarchy as it stood when the phase began: a behaviour that
// joins later waits for the next phase, one that leaves (disabled, deactivated) stops at once, one that moves
// keeps its place until the phase ends.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Journal = std::vector<std::string>;
using TestSupport::Recorder;

// A frame this short runs no fixed step in the journal tests, so their lists hold no ":fixed"
// entries; the longer one runs exactly one.
constexpr float kNoFixedStep = 0.001f;
constexpr float kOneFixedStep = 0.02f;

// A recorder that runs an action once, in the call it is given for.
class Driver : public Recorder {
public:
    using Recorder::Recorder;
    // An empty function means that nothing happens in that call. A test sets one before the frame
    // in which it should run.
    std::function<void()> Start, Fixed, Update, Late;

protected:
    void OnStart() override {
        // The recorder writes its entry first, so "D:update" stands before whatever the action
        // causes, such as "Plain:created". The other three overrides keep the same order.
        Recorder::OnStart();
        RunOnce(Start);
    }
    void OnFixedUpdate() override {
        Recorder::OnFixedUpdate();
        RunOnce(Fixed);
    }
    void OnUpdate() override {
        Recorder::OnUpdate();
        RunOnce(Update);
    }
    void OnLateUpdate() override {
        Recorder::OnLateUpdate();
        RunOnce(Late);
    }

private:
    static void RunOnce(std::function<void()>& action) {
        if (action) {
            // The action is taken out of its slot before it runs, so it happens in one frame only
            // and may itself fill the slot again. A moved-from std::function has an unspecified
            // value, hence the explicit nullptr.
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

// Roots in this order: Before (a recorder), D (the driver), After (a recorder), Hidden (inactive, with an
// active child Inner that has a recorder), Plain (no behaviour). Everything has started when a test begins.
class FrameChangesTest : public TestSupport::RuntimeFixture {
public:
    using TestSupport::RuntimeFixture::runtime;

    // Members are initialised in the order of their declaration, which therefore sets the order of
    // the roots. The field hidden must stay declared before inner, which is created from it.
    FrameChangesTest()
        : before(scene->CreateObject("Before")),
          d(scene->CreateObject("D")),
          after(scene->CreateObject("After")),
          hidden(scene->CreateObject("Hidden")),
          inner(hidden.CreateChild("Inner")),
          plain(scene->CreateObject("Plain")) {
        Recorder::KeepJournalInClones(runtime);
        beforeRecorder = &before.AddComponent<Recorder>(&journal);
        driver = &d.AddComponent<Driver>(&journal);
        afterRecorder = &after.AddComponent<Recorder>(&journal);
        innerRecorder = &inner.AddComponent<Recorder>(&journal);
        hidden.SetActive(false);
        hidden.SetActive(true);
        // Lets all four recorders start while Hidden is still active. A behaviour that has not
        // started gets no late update, so without this frame the case that activates Hidden could
        // not expect "Inner:late".
        runtime.Frame(kNoFixedStep);
        hidden.SetActive(false);
        journal.clear();
    }

    // All recorders of the fixture write to this one list, which makes the order between different
    // objects visible.
    Journal journal;
    Engine::SceneObject& before;
    Engine::SceneObject& d;
    Engine::SceneObject& after;
    Engine::SceneObject& hidden;
    Engine::SceneObject& inner;
    Engine::SceneObject& plain;
    Recorder* beforeRecorder = nullptr;
    Driver* driver = nullptr;
    Recorder* afterRecorder = nullptr;
    Recorder* innerRecorder = nullptr;
};

TEST_F(FrameChangesTest, ABehaviourAddedByAnUpdateStartsOnTheNextFrame) {
    driver->Update = [&] { plain.AddComponent<Recorder>(&journal); };
    runtime.Frame(kNoFixedStep);
    // The new recorder gets neither an update nor a late update in this frame, as it has not
    // started. In the next frame its start precedes all updates, and its update comes last because
    // Plain is the last root.
    EXPECT_EQ(journal, (Journal{"Before:update", "D:update", "Plain:created", "Plain:enabled", "After:update",
                                "Before:late", "D:late", "After:late"}));
    journal.clear();
    runtime.Frame(kNoFixedStep);
    EXPECT_EQ(journal, (Journal{"Plain:start", "Before:update", "D:update", "After:update", "Plain:update",
                                "Before:late", "D:late", "After:late", "Plain:late"}));
}

TEST_F(FrameChangesTest, ABehaviourAddedByALateUpdateStartsOnTheNextFrame) {
    driver->Late = [&] { before.AddComponent<Recorder>(&journal); };
    runtime.Frame(kNoFixedStep);
    runtime.Frame(kNoFixedStep);
    // Before carries two recorders after the first frame, hence the repeated "Before:update" and
    // "Before:late". The single "Before:start" belongs to the new one.
    EXPECT_EQ(journal,
              (Journal{"Before:update", "D:update", "After:update", "Before:late", "D:late", "Before:created",
                       "Before:enabled", "After:late", "Before:start", "Before:update", "Before:update",
                       "D:update", "After:update", "Before:late", "Before:late", "D:late", "After:late"}));
}

TEST_F(FrameChangesTest, ABehaviourAddedByAFixedUpdateStartsAndUpdatesInTheSameFrame) {
    driver->Fixed = [&] { plain.AddComponent<Recorder>(&journal); };
    runtime.Frame(kOneFixedStep);
    // Fixed steps come before the starts of a frame, so the new recorder still starts and updates
    // in it. It gets no "Plain:fixed", since that phase had already begun.
    EXPECT_EQ(journal, (Journal{"Before:fixed", "D:fixed", "Plain:created", "Plain:enabled", "After:fixed",
                                "Plain:start", "Before:update", "D:update", "After:update", "Plain:update",
                                "Before:late", "D:late", "After:late", "Plain:late"}));
}

TEST_F(FrameChangesTest, ABehaviourAddedByAStartWaitsForTheNextFrame) {
    // This object is made after the fixture's frame, so its driver has its start still to come,
    // and the action can run inside the start phase.
    auto& late = scene->CreateObject("Late");
    auto& starter = late.AddComponent<Driver>(&journal);
    starter.Start = [&] { before.AddComponent<Recorder>(&journal); };
    journal.clear();
    runtime.Frame(kNoFixedStep);
    EXPECT_EQ(journal,
              (Journal{"Late:start", "Before:created", "Before:enabled", "Before:update", "D:update",
                       "After:update", "Late:update", "Before:late", "D:late", "After:late", "Late:late"}));
    journal.clear();
    runtime.Frame(kNoFixedStep);
    // The recorder added during the start phase missed that phase, so its start opens the
    // following frame.
    EXPECT_EQ(journal.front(), "Before:start");
}

// What the driver's update changes, and the frame that follows from it.
struct Change {
    const char* Name;
    // Optional, and run between frames: it sets up the state that Act changes, and its journal
    // entries are dropped. Act runs inside the driver's update, and Expected is the whole journal
    // of that frame.
    std::function<void(FrameChangesTest&)> Prepare;
    std::function<void(FrameChangesTest&)> Act;
    Journal Expected;
};

void RunChange(FrameChangesTest& t, const Change& change) {
    if (change.Prepare) {
        change.Prepare(t);
    }
    t.journal.clear();
    // The action refers to t and change without copying them, which works because the frame below
    // runs it and empties the slot before this function returns.
    t.driver->Update = [&t, &change] { change.Act(t); };
    t.runtime.Frame(kNoFixedStep);
    EXPECT_EQ(t.journal, change.Expected);
}

// Everything back as the fixture made it, for the next case of a table.
void Reset(FrameChangesTest& t) {
    // Restores enabled and active states but not parents or sibling order, which the reparenting
    // test puts back itself. Entries written here vanish when the next RunChange clears the
    // journal.
    t.beforeRecorder->SetEnabled(true);
    t.afterRecorder->SetEnabled(true);
    t.before.SetActive(true);
    t.after.SetActive(true);
    t.hidden.SetActive(false);
}

TEST_F(FrameChangesTest, EnablingDisablingActivatingAndDeactivating) {
    // Disabled and inactive differ here. After, disabled on an active object, keeps its place in
    // the running phase, so enabling it from D's update still gives "After:update". After on an
    // inactive object is not in the phase's list, so activating it gives "After:enabled" and a
    // late update, but no update. Before has its turn ahead of D, so enabling or activating it
    // comes too late for an update either way.
    const Change changes[] = {
        {"disable a later one",
         {},
         [](auto& t) { t.afterRecorder->SetEnabled(false); },
         {"Before:update", "D:update", "After:disabled", "Before:late", "D:late"}},
        {"disable an earlier one",
         {},
         [](auto& t) { t.beforeRecorder->SetEnabled(false); },
         {"Before:update", "D:update", "Before:disabled", "After:update", "D:late", "After:late"}},
        {"deactivate a later one",
         {},
         [](auto& t) { t.after.SetActive(false); },
         {"Before:update", "D:update", "After:disabled", "Before:late", "D:late"}},
        {"enable a later one",
         [](auto& t) { t.afterRecorder->SetEnabled(false); },
         [](auto& t) { t.afterRecorder->SetEnabled(true); },
         {"Before:update", "D:update", "After:enabled", "After:update", "Before:late", "D:late",
          "After:late"}},
        {"enable an earlier one",
         [](auto& t) { t.beforeRecorder->SetEnabled(false); },
         [](auto& t) { t.beforeRecorder->SetEnabled(true); },
         {"D:update", "Before:enabled", "After:update", "Before:late", "D:late", "After:late"}},
        {"activate a later one",
         [](auto& t) { t.after.SetActive(false); },
         [](auto& t) { t.after.SetActive(true); },
         {"Before:update", "D:update", "After:enabled", "Before:late", "D:late", "After:late"}},
        {"activate a later parent",
         {},
         [](auto& t) { t.hidden.SetActive(true); },
         {"Before:update", "D:update", "Inner:enabled", "After:update", "Before:late", "D:late", "After:late",
          "Inner:late"}},
        {"activate an earlier one",
         [](auto& t) { t.before.SetActive(false); },
         [](auto& t) { t.before.SetActive(true); },
         {"D:update", "Before:enabled", "After:update", "Before:late", "D:late", "After:late"}},
    };
    // A mismatch is reported with the name of its case and does not end the loop, so the remaining
    // cases still run from the restored state.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        RunChange(*this, change);
        Reset(*this);
    }
}

TEST_F(FrameChangesTest, ReparentingAndReordering) {
    // The updates keep the old order in all these cases, because the move happens while that phase
    // runs; the late updates show the new one. With After moved under Before, the updates run
    // Before, D, After and the late updates Before, After, D.
    const Change changes[] = {
        {"a later one under an earlier one",
         {},
         [](auto& t) { t.after.SetParent(&t.before); },
         {"Before:update", "D:update", "After:update", "Before:late", "After:late", "D:late"}},
        {"a later one first among the roots",
         {},
         [](auto& t) { t.after.SetSiblingIndex(0); },
         {"Before:update", "D:update", "After:update", "After:late", "Before:late", "D:late"}},
        {"an earlier one last among the roots",
         {},
         [](auto& t) { t.before.SetParent(nullptr); },
         {"Before:update", "D:update", "After:update", "D:late", "After:late", "Before:late"}},
        {"a later one under an inactive parent",
         {},
         [](auto& t) { t.after.SetParent(&t.hidden); },
         {"Before:update", "D:update", "After:disabled", "Before:late", "D:late"}},
        {"an inactive parent's child to the first root",
         {},
         [](auto& t) {
             // Leaving the inactive parent enables Inner at once. It was not in the list of the
             // running update phase, so its first call is the late update, where index 0 puts it
             // ahead of Before.
             t.inner.SetParent(nullptr);
             t.inner.SetSiblingIndex(0);
         },
         {"Before:update", "D:update", "Inner:enabled", "After:update", "Inner:late", "Before:late", "D:late",
          "After:late"}},
        {"the driver itself after the later one",
         {},
         [](auto& t) { t.d.SetSiblingIndex(2); },
         {"Before:update", "D:update", "After:update", "Before:late", "After:late", "D:late"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        RunChange(*this, change);
        Reset(*this);
        // Back to the fixture's order: Before, D, After, Hidden (with Inner), Plain.
        for (auto* object : {&before, &d, &after, &hidden}) {
            // SetParent(nullptr) moves an object to the end of the roots even if it is a root
            // already. Calling it on the objects in the wanted order therefore rebuilds that
            // order, with Plain moved last below.
            object->SetParent(nullptr);
        }
        inner.SetParent(&hidden);
        plain.SetParent(nullptr);
        journal.clear();
    }
}

TEST_F(FrameChangesTest, DestroyingDuringAnUpdateTakesEffectAtTheEndOfTheFrame) {
    // Both Destroy calls wait for the end of the frame, so Before still gets its late update.
    // Deactivating After works at once even though it is due to be destroyed, which is why its
    // update is missing and "After:disabled" comes early.
    driver->Update = [&] {
        Engine::Destroy(after);
        Engine::Destroy(*beforeRecorder);
        after.SetActive(false);
    };
    runtime.Frame(kNoFixedStep);
    EXPECT_EQ(journal, (Journal{"Before:update", "D:update", "After:disabled", "Before:late", "D:late",
                                "After:destroyed", "Before:disabled", "Before:destroyed"}));
    journal.clear();
    runtime.Frame(kNoFixedStep);
    // The object Before still exists, but the recorder that wrote its entries is gone, so D is the
    // only one left writing.
    EXPECT_EQ(journal, (Journal{"D:update", "D:late"}));
}

TEST_F(FrameChangesTest, AnObjectInstantiatedDuringAnUpdateStartsOnTheNextFrame) {
    driver->Update = [&] { Engine::Instantiate(after, &before); };
    runtime.Frame(kNoFixedStep);
    EXPECT_EQ(journal, (Journal{"Before:update", "D:update", "After(Clone):created", "After(Clone):enabled",
                                "After:update", "Before:late", "D:late", "After:late"}));
    journal.clear();
    runtime.Frame(kNoFixedStep);
    // The clone is a child of Before, so its calls fall between those of Before and D, while its
    // start runs ahead of all updates.
    EXPECT_EQ(journal, (Journal{"After(Clone):start", "Before:update", "After(Clone):update", "D:update",
                                "After:update", "Before:late", "After(Clone):late", "D:late", "After:late"}));
}

// A behaviour that writes its own name for each update and late update.
class Probe : public Engine::Behaviour {
public:
    explicit Probe(Journal* journal = nullptr) : _journal(journal) {}
    // Public so that the random test can set it on cloned probes. It must point to a journal
    // before the probe's next frame, because both calls write through it.
    Journal* _journal;

protected:
    void OnUpdate() override { _journal->push_back(Name() + ":update"); }
    void OnLateUpdate() override { _journal->push_back(Name() + ":late"); }
};

// Works out the expected calls from the hierarchy alone, without the engine's behaviour lists. An
// object with probes P0 and P1 and a child with P2 gives P0, P1, P2. An inactive object ends the
// walk for its whole subtree, as nothing below it can be active in the hierarchy.
void ExpectedOrder(const Engine::SceneObject& object, const char* call, Journal& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* probe = dynamic_cast<Probe*>(component.get()); probe != nullptr && probe->Enabled()) {
            out.push_back(probe->Name() + ":" + call);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ExpectedOrder(object.Child(i), call, out);
    }
}

// Many random changes between frames: each frame's updates and late updates run over every active, enabled
// behaviour in hierarchy order (scenes in load order, an object's components before its children).
TEST_F(FrameChangesTest, UpdatesFollowTheHierarchyThroughRandomChanges) {
    using Engine::SceneObject;
    // The fixed seed makes a failing step repeatable with the same build. The distribution's
    // algorithm is left to the standard library, so another library may make other choices.
    std::mt19937 random(20240517u);
    auto pick = [&random](std::size_t count) {
        // The count must be at least 1, since 0 - 1 wraps round to the largest std::size_t. Handle
        // lists are therefore checked with live before an index is picked.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::vector<Engine::Ref<SceneObject>> objects;
    std::vector<Engine::Ref<Probe>> probes;
    int names = 0;
    // Drops the handles whose target has been destroyed, then tells whether any are left. One
    // Destroy can empty several handles, as children go with their parent.
    auto live = [](auto& handles) {
        std::erase_if(handles, [](const auto& h) { return !h; });
        return !handles.empty();
    };
    auto addProbe = [&](SceneObject& object) {
        auto& probe = object.AddComponent<Probe>(&journal);
        // The counter only grows and is shared with the names of child objects, so no two probes
        // get the same name and a journal entry identifies one probe.
        probe.SetName("P" + std::to_string(names++));
        probes.emplace_back(probe);
    };
    Engine::Scene& second = runtime.Scenes().CreateScene("Second");
    for (int i = 0; i < 6; ++i) {
        // R0, R2 and R4 go to the fixture's scene, R1, R3 and R5 to the second one, so the order
        // between scenes is tested too.
        SceneObject& object = (i % 2 == 0 ? *scene : second).CreateObject("R" + std::to_string(i));
        objects.emplace_back(object);
        addProbe(object);
    }
    for (int step = 0; step < 400; ++step) {
        for (int change = 0; change < 3; ++change) {
            if (!live(objects)) {
                break;
            }
            SceneObject& object = *objects[pick(objects.size())];
            switch (pick(9)) {
                case 0:
                    objects.emplace_back(object.CreateChild("C" + std::to_string(names++)));
                    break;
                case 1:
                    addProbe(object);
                    break;
                case 2:
                    object.SetActive(!object.ActiveSelf());
                    break;
                case 3:
                    if (live(probes)) {
                        Probe& probe = *probes[pick(probes.size())];
                        probe.SetEnabled(!probe.Enabled());
                    }
                    break;
                case 4: {
                    SceneObject& parent = *objects[pick(objects.size())];
                    // Skips a move under the object itself or one of its descendants, which would
                    // make a cycle.
                    if (&parent != &object && !parent.IsChildOf(object)) {
                        object.SetParent(pick(4) == 0 ? nullptr : &parent, pick(2) == 0);
                    }
                    break;
                }
                case 5:
                    object.SetSiblingIndex(static_cast<int>(pick(4)));
                    break;
                case 6:
                    // Destroys a whole object in one of three picks and otherwise a single probe,
                    // so the hierarchy is not used up too quickly.
                    if (pick(3) == 0) {
                        Engine::Destroy(object);
                    } else if (live(probes)) {
                        Engine::Destroy(*probes[pick(probes.size())]);
                    }
                    break;
                case 7: {
                    SceneObject& clone = Engine::Instantiate(object, object.Parent());
                    // Only the top object of the clone becomes a target for later changes. Objects
                    // below it are not added, but the walk still registers their probes.
                    objects.emplace_back(clone);
                    clone.Walk([&](SceneObject& o) {
                        for (Probe* probe : o.GetComponents<Probe>()) {
                            probe->_journal = &journal;
                            probe->SetName("P" + std::to_string(names++));
                            probes.emplace_back(*probe);
                        }
                    });
                    break;
                }
                default:
                    // Values 7 and below have their own cases, so 8 ends up here. Only a root that
                    // belongs to a scene qualifies, and then in one pick out of four.
                    if (object.Parent() == nullptr && object.GetScene() != nullptr && pick(4) == 0) {
                        runtime.Scenes().MakePersistent(object);
                    }
                    break;
            }
        }
        if (!live(objects)) {
            break;
        }
        // Built after the changes and before the frame. Anything passed to Destroy in this step is
        // still in the hierarchy and expected to run once more, and probes added in this step
        // start in this frame ahead of the updates.
        Journal expected;
        // The call is the outer loop because the updates of all scenes finish before the first
        // late update.
        for (const char* call : {"update", "late"}) {
            for (int i = 0; i < runtime.Scenes().SceneCount(); ++i) {
                for (const SceneObject* root : runtime.Scenes().GetSceneAt(i)->RootObjects()) {
                    ExpectedOrder(*root, call, expected);
                }
            }
        }
        journal.clear();
        runtime.Frame(kNoFixedStep);
        // The fixture's recorders write to the same journal and are not part of the expected list.
        // Probe names start with P; the object Plain does too, but it has no behaviour in this
        // test.
        std::erase_if(journal, [](const std::string& entry) { return entry[0] != 'P'; });
        // Stops at the first wrong step, whose number together with the seed leads back to the
        // changes that caused it.
        ASSERT_EQ(journal, expected) << "step " << step;
    }
}

}  // namespace
