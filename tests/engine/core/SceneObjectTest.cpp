/*
 * Checks scene objects: handles that empty on destruction, component lookup through the hierarchy,
 * sibling order, and cloning. The cloning tests build a source with references pointing inside and
 * outside its own hierarchy, instantiate it, and compare the clone's fields and addresses with the
 * source. Which fields a clone copies must be registered with the runtime before Instantiate is
 * called; other fields keep their freshly constructed values. A journal shared by the recorders
 * shows when lifecycle calls reach a clone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/CloneFields.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class SceneObjectTest : public TestSupport::RuntimeFixture {
protected:
    // A cloned recorder would otherwise have no journal and write nothing, and the tests that
    // expect calls from clones would see an empty list.
    SceneObjectTest() { TestSupport::Recorder::KeepJournalInClones(runtime); }
    std::vector<std::string> journal;
};

// Has no engine base class, so a lookup or handle through it must get from the component to an
// unrelated interface.
class IMarker {
public:
    virtual ~IMarker() = default;
    virtual int Value() const = 0;
};

// A component with one reference of each shape cloning has to follow: to an object, to a
// component, and a list of transforms. The default value lets it be constructed without arguments.
class Marker : public Engine::Behaviour, public IMarker {
public:
    explicit Marker(int value = 0) : _value(value) {}
    int Value() const override { return _value; }
    int _value;
    Engine::Ref<Engine::SceneObject> _target;
    Engine::Ref<Marker> _peer;
    std::vector<Engine::Ref<Engine::Transform>> _transforms;
    int Hits = 0;  // run-time state: a clone starts with none

    // What a schema gives a registered type: the designer fields clones copy.
    static void CloneDesignerFields(Engine::Runtime& runtime) {
        TestSupport::CloneFields<Marker, &Marker::_value, &Marker::_target, &Marker::_peer,
                                 &Marker::_transforms>(runtime);
    }
};

// A component without designer fields.
class Counter : public Engine::Behaviour {
public:
    int Count = 0;
};

// Polymorphic but no engine object: IsAlive must answer false for it although the pointer is valid
// and the value exists.
struct PlainValue {
    virtual ~PlainValue() = default;
};

TEST_F(SceneObjectTest, HandlesAndIsAlive) {
    Engine::Ref<Engine::SceneObject> empty;
    EXPECT_EQ(empty, Engine::Ref<Engine::SceneObject>(nullptr));
    EXPECT_FALSE(Engine::IsAlive(empty));

    auto& a = scene->CreateObject("A");
    auto& b = scene->CreateObject("B");
    Engine::Ref<Engine::SceneObject> ra(a), rb(b);
    EXPECT_NE(ra, rb);
    // The handle is made from an interface pointer, yet it must still notice when the component
    // behind it is destroyed with its object.
    Engine::Ref<IMarker> viaInterface(&a.AddComponent<Marker>(3));
    EXPECT_EQ(viaInterface->Value(), 3);

    PlainValue plain;
    EXPECT_FALSE(Engine::IsAlive(&plain));
    EXPECT_TRUE(Engine::IsAlive(&a));

    Engine::Destroy(a);
    Engine::Destroy(b);
    Frames(1);
    EXPECT_FALSE(viaInterface);
    // Two handles to destroyed objects read as empty and are equal.
    EXPECT_EQ(ra, rb);
    // A handle that once pointed somewhere cannot be told from one that was never set.
    EXPECT_EQ(ra, empty);
}

TEST_F(SceneObjectTest, ComponentQueriesFollowHierarchyOrder) {
    auto& root = scene->CreateObject("Root");
    auto& first = root.CreateChild("First");
    auto& inactive = root.CreateChild("Inactive");
    auto& deep = first.CreateChild("Deep");
    // Markers are added deepest first and the root's last, so a result in hierarchy order cannot
    // come from the order of creation.
    auto& mDeep = deep.AddComponent<Marker>(2);
    auto& mInactive = inactive.AddComponent<Marker>(3);
    auto& mRoot = root.AddComponent<Marker>(1);
    inactive.SetActive(false);

    EXPECT_EQ(root.GetComponent<Marker>(), &mRoot);
    EXPECT_EQ(root.GetComponentInChildren<IMarker>(), &mRoot);
    EXPECT_EQ(first.GetComponentInChildren<Marker>(), &mDeep);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&mRoot, &mDeep}));
    // Passing true includes inactive objects. The order is depth first: Deep, below the first
    // child, comes before the second child, whereas going level by level would put mInactive ahead
    // of mDeep.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&mRoot, &mDeep, &mInactive}));
    EXPECT_EQ(deep.GetComponentInParent<Marker>(), &mDeep);
    // First has no marker of its own, so the search goes on to its parent. In the line above, it
    // stops at the starting object.
    EXPECT_EQ(first.GetComponentInParent<Marker>(), &mRoot);
    EXPECT_EQ(&root.GetComponents<Engine::Component>().front()->GetTransform(), &root.GetTransform());
}

TEST_F(SceneObjectTest, SiblingOrderCanBeChanged) {
    auto& root = scene->CreateObject("Root");
    auto& a = root.CreateChild("A");
    auto& b = root.CreateChild("B");
    auto& c = root.CreateChild("C");
    // C moves from index 2 to 0 and pushes A to 1 and B to 2.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Children(), (std::vector<Engine::SceneObject*>{&c, &a, &b}));
    EXPECT_EQ(b.SiblingIndex(), 2);
    EXPECT_EQ(root.Find("B"), &b);
    a.CreateChild("Leaf");
    EXPECT_EQ(scene->Find("Root/A/Leaf"), a.Find("Leaf"));
    // A is a child of Root, so this would close a cycle in the hierarchy.
    EXPECT_THROW(root.SetParent(&a), std::invalid_argument);
    // The highest layer is 31, since a layer mask has 32 bits.
    EXPECT_THROW(root.SetLayer(32), std::out_of_range);
}

TEST_F(SceneObjectTest, InstantiateRepointsInternalReferencesIntoTheClone) {
    Marker::CloneDesignerFields(runtime);
    auto& source = scene->CreateObject("Enemy");
    source.SetLayer(7);
    source.SetTag("Hostile");
    auto& gun = source.CreateChild("Gun");
    auto& outsider = scene->CreateObject("Outsider");
    auto& marker = source.AddComponent<Marker>(5);
    // Not among the registered designer fields, so the clone must show 0 here while its _value is
    // the copied 5.
    marker.Hits = 3;
    auto& gunMarker = gun.AddComponent<Marker>(6);
    gunMarker.SetEnabled(false);
    source.AddComponent<Counter>().Count = 4;
    // _target, _peer and the first transform point into the source hierarchy and must be
    // redirected to the clone's counterparts. The second transform and the gun marker's _target
    // point to the outsider and must be kept.
    marker._target = gun;
    marker._peer = gunMarker;
    marker._transforms = {gun.GetTransform(), outsider.GetTransform()};
    gunMarker._target = outsider;
    gun.AddComponent<TestSupport::Recorder>(&journal);
    journal.clear();

    std::vector<std::string> seenBeforeLifecycle;
    // The callback gets the root of the clone once, before its lifecycle calls. This is the place
    // to set up a clone before its behaviours run.
    auto& clone = Engine::Instantiate(source, nullptr, [&](Engine::SceneObject& c) {
        seenBeforeLifecycle.push_back(c.Name());
        EXPECT_TRUE(journal.empty());
    });
    EXPECT_EQ(seenBeforeLifecycle, std::vector<std::string>{"Enemy(Clone)"});
    // The root alone is renamed with "(Clone)"; the child keeps its name, so its recorder writes
    // plain "Gun".
    EXPECT_EQ(journal, (std::vector<std::string>{"Gun:created", "Gun:enabled"}));
    EXPECT_EQ(clone.Layer(), 7);
    EXPECT_EQ(clone.Tag(), "Hostile");

    auto* cloneMarker = clone.GetComponent<Marker>();
    Engine::SceneObject* cloneGun = clone.Find("Gun");
    ASSERT_NE(cloneMarker, nullptr);
    ASSERT_NE(cloneGun, nullptr);
    EXPECT_NE(cloneMarker, &marker);
    EXPECT_EQ(cloneMarker->_value, 5);
    EXPECT_EQ(cloneMarker->Hits, 0);
    EXPECT_TRUE(cloneMarker->Enabled());
    EXPECT_FALSE(cloneGun->GetComponent<Marker>()->Enabled());
    // Without designer fields a clone is a freshly constructed component.
    ASSERT_NE(clone.GetComponent<Counter>(), nullptr);
    EXPECT_EQ(clone.GetComponent<Counter>()->Count, 0);
    EXPECT_EQ(cloneMarker->_target.Get(), cloneGun);
    EXPECT_EQ(cloneMarker->_peer.Get(), cloneGun->GetComponent<Marker>());
    EXPECT_EQ(cloneMarker->_transforms[0].Get(), &cloneGun->GetTransform());
    // References that point outside the source hierarchy stay as they were.
    EXPECT_EQ(cloneMarker->_transforms[1].Get(), &outsider.GetTransform());
    EXPECT_EQ(cloneGun->GetComponent<Marker>()->_target.Get(), &outsider);
    // The source is untouched.
    EXPECT_EQ(marker._target.Get(), &gun);

    // Instantiating a component clones its whole object, children included, and returns the
    // matching component of the clone. The outsider serves as the parent here.
    auto& componentClone = Engine::Instantiate(marker, &outsider);
    EXPECT_EQ(componentClone.GetSceneObject().Parent(), &outsider);
    EXPECT_EQ(componentClone._target.Get(), componentClone.GetSceneObject().Find("Gun"));
}

TEST_F(SceneObjectTest, DetachedPrototypesGetNoLifecycleCalls) {
    auto prototype = Engine::SceneObject::CreateDetached(runtime, "Bullet");
    prototype->AddComponent<TestSupport::Recorder>(&journal);
    prototype->CreateChild("Trail");
    // Inactive in the hierarchy although nobody switched it off: without a scene it cannot be
    // active, and the frame below leaves its recorder silent.
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    Frames(1);
    EXPECT_TRUE(journal.empty());

    auto& instance = Engine::Instantiate(*prototype, *scene);
    EXPECT_EQ(instance.Name(), "Bullet(Clone)");
    EXPECT_NE(instance.Find("Trail"), nullptr);
    // The created call appears here for the first time, under the clone's name, so it comes from
    // the instance and not from the prototype.
    EXPECT_EQ(journal, (std::vector<std::string>{"Bullet(Clone):created", "Bullet(Clone):enabled"}));
}

}  // namespace
