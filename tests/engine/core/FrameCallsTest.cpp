// Which per-frame calls a behaviour type overrides, and the per-call lists the frame walks: only the
// behaviours that override a call, in hierarchy order, kept up to date as the hierarchy changes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameCalls.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Engine::Behaviour;
using Engine::FrameCall;
using Engine::FrameCallBit;
using Engine::Detail::FrameCallsOf;

// One bit for each call, so the overrides of a type combine into a single mask, as in the Recorder
// check below.
constexpr std::uint8_t kFixed = FrameCallBit(FrameCall::FixedUpdate);
constexpr std::uint8_t kUpdate = FrameCallBit(FrameCall::Update);
constexpr std::uint8_t kLate = FrameCallBit(FrameCall::LateUpdate);

class Plain : public Behaviour {
protected:
    void OnStart() override {}
};
// The override is private here and protected or public in the next two types: access must not
// change what is detected.
class PrivateUpdate : public Behaviour {
    void OnUpdate() override {}
};
class PublicLate : public Behaviour {
public:
    void OnLateUpdate() override {}
};
class ProtectedFixed : public Behaviour {
protected:
    void OnFixedUpdate() override {}
};
// Overridden in a base between, in a final class.
class FromBase final : public PrivateUpdate {};
// Made public without overriding: still Behaviour's own.
class Republished : public Behaviour {
public:
    using Behaviour::OnUpdate;
};
// Another base declares a call of the same name: the lookup is ambiguous, so it counts as overridden.
class OtherBase {
public:
    virtual ~OtherBase() = default;
    virtual void OnLateUpdate() {}
};
class Ambiguous : public Behaviour, private OtherBase {};

// Evaluated at compile time, so a wrong mask stops the build before a test can run.
static_assert(FrameCallsOf<Plain>::Value == 0);
static_assert(FrameCallsOf<PrivateUpdate>::Value == kUpdate);
static_assert(FrameCallsOf<PublicLate>::Value == kLate);
static_assert(FrameCallsOf<ProtectedFixed>::Value == kFixed);
static_assert(FrameCallsOf<FromBase>::Value == kUpdate);
static_assert(FrameCallsOf<Republished>::Value == 0);
static_assert(FrameCallsOf<Ambiguous>::Value == kLate);
static_assert(FrameCallsOf<TestSupport::Recorder>::Value == (kFixed | kUpdate | kLate));

// Gives one entry per behaviour, not per object: an object with two listed behaviours appears
// twice in a row.
std::vector<std::string> Names(const std::vector<Behaviour*>& behaviours) {
    std::vector<std::string> names;
    for (const Behaviour* behaviour : behaviours) {
        names.push_back(behaviour->GetSceneObject().Name());
    }
    return names;
}

using FrameCallsTest = TestSupport::RuntimeFixture;

TEST_F(FrameCallsTest, EachCallListsTheBehavioursThatOverrideItInHierarchyOrder) {
    Engine::SceneObject& a = scene->CreateObject("A");
    Engine::SceneObject& b = scene->CreateObject("B");
    // C is created last but sits under A, so the walk is A, C, B. Creation order would give A, B,
    // C and fail the checks below.
    Engine::SceneObject& c = a.CreateChild("C");
    a.AddComponent<Plain>();
    a.AddComponent<PublicLate>();
    b.AddComponent<FromBase>();
    b.AddComponent<ProtectedFixed>();
    c.AddComponent<PrivateUpdate>();
    c.AddComponent<Ambiguous>();
    Engine::BehaviourList& list = runtime.Behaviours();

    // Without a call, the snapshot holds all six behaviours, including Plain, which overrides none
    // of the three per-frame calls and is missing from the lists below.
    EXPECT_EQ(Names(list.Snapshot()), (std::vector<std::string>{"A", "A", "C", "C", "B", "B"}));
    EXPECT_EQ(Names(list.Snapshot(FrameCall::Update)), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(Names(list.Snapshot(FrameCall::LateUpdate)), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Names(list.Snapshot(FrameCall::FixedUpdate)), (std::vector<std::string>{"B"}));

    // Deactivating, moving and destroying keep the per-call lists in step.
    a.SetActive(false);
    // C goes inactive together with its parent A, which leaves the update that FromBase inherits
    // on B.
    EXPECT_EQ(Names(list.Snapshot(FrameCall::Update)), (std::vector<std::string>{"B"}));
    // Moving from the inactive A to the active B makes C active again, and its behaviours now come
    // after those of B.
    c.SetParent(&b);
    EXPECT_EQ(Names(list.Snapshot(FrameCall::Update)), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Names(list.Snapshot(FrameCall::LateUpdate)), (std::vector<std::string>{"C"}));
    a.SetActive(true);
    EXPECT_EQ(Names(list.Snapshot(FrameCall::LateUpdate)), (std::vector<std::string>{"A", "C"}));
    // C is a child of B by now and goes with it. The frame is needed before the checks because
    // Destroy takes effect at the end of a frame.
    Engine::Destroy(b);
    runtime.Frame(0.001f);
    EXPECT_TRUE(list.Snapshot(FrameCall::Update).empty());
    EXPECT_EQ(Names(list.Snapshot(FrameCall::LateUpdate)), (std::vector<std::string>{"A"}));
}

TEST_F(FrameCallsTest, ClonesKeepTheCallsOfTheirType) {
    Engine::SceneObject& source = scene->CreateObject("Source");
    source.AddComponent<Plain>();
    source.AddComponent<FromBase>();
    Engine::SceneObject& clone = Engine::Instantiate(source, nullptr);
    // The lists are compared by object name, so the clone needs a name of its own to be told from
    // its source.
    clone.SetName("Clone");
    // FromBase puts each object in the update list once; Plain adds nothing, in the source or in
    // the clone.
    EXPECT_EQ(Names(runtime.Behaviours().Snapshot(FrameCall::Update)),
              (std::vector<std::string>{"Source", "Clone"}));
    EXPECT_TRUE(runtime.Behaviours().Snapshot(FrameCall::FixedUpdate).empty());
}

}  // namespace
