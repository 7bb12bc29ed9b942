/*
 * Checks when trigger entries are reported, to whom, in what order and with which collider. Tests
 * place trigger and solid colliders, move them by transform or by velocity, and compare what
 * EntryRecorder or a local behaviour logged. Both objects of a pair are told, each receiving the
 * other's collider, and an overlap that lasts counts as one entry until it is broken. Entries are
 * delivered while steps run, so logs are read after Steps returns.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace PhysicsTests {
namespace {

using Engine::Collider;

class TriggerEntryTest : public PhysicsScene {
protected:
    // A bullet: a dynamic body without gravity whose only collider is a trigger sphere.
    Engine::SceneObject& Bullet(const glm::vec3& position, const glm::vec3& velocity, int layer = 0) {
        Engine::SphereCollider& sphere = Sphere("bullet", position, 0.1f, layer, true);
        auto& body = sphere.GetSceneObject().AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return sphere.GetSceneObject();
    }
};

TEST_F(TriggerEntryTest, EachEntryIsReportedOnceToBothObjects) {
    Collider& zone = Box("zone", glm::vec3(0), glm::vec3(2), 0, true);
    auto& zoneLog = zone.GetSceneObject().AddComponent<EntryRecorder>();
    // No Rigidbody here: the visitor is a bare collider moved through its transform, and that is
    // enough to cause entries.
    Collider& visitor = Sphere("visitor", glm::vec3(10, 0, 0), 0.5f);
    auto& visitorLog = visitor.GetSceneObject().AddComponent<EntryRecorder>();
    Engine::Transform& moved = visitor.GetTransform();

    std::vector<std::size_t> counts;
    // Moves the visitor, runs one step and notes the zone's running total, so counts holds
    // cumulative values and a repeated number means that step brought no new entry.
    auto step = [&](const glm::vec3& position) {
        moved.SetPosition(position);
        Steps(1);
        counts.push_back(zoneLog.Entered.size());
    };
    step(glm::vec3(10, 0, 0));
    // The zone spans -1 to 1 on x, so a sphere of radius 0.5 centred at 0.5 overlaps it, while at
    // 10 it is far outside.
    step(glm::vec3(0.5f, 0, 0));  // enters
    step(glm::vec3(0.3f, 0, 0));  // stays
    step(glm::vec3(-0.5f, 0, 0));
    step(glm::vec3(10, 0, 0));  // leaves
    step(glm::vec3(0, 0, 0));   // enters again
    // Disabling the collider ends the overlap without a move. The total stays at 2 for that step
    // and rises to 3 once it is enabled again.
    visitor.SetEnabled(false);
    step(glm::vec3(0, 0, 0));
    visitor.SetEnabled(true);  // back in the world inside the zone: a new entry
    step(glm::vec3(0, 0, 0));
    // Deactivating the whole object acts the same way: the total holds at 3, then becomes 4 on
    // return.
    visitor.GetSceneObject().SetActive(false);
    step(glm::vec3(0, 0, 0));
    visitor.GetSceneObject().SetActive(true);
    step(glm::vec3(0, 0, 0));

    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 1, 1, 1, 2, 2, 3, 3, 4}));
    // Four entries, all carrying the same collider, and the visitor's log mirrors them with the
    // zone.
    EXPECT_EQ(zoneLog.Colliders, std::vector<Collider*>(4, &visitor));
    EXPECT_EQ(visitorLog.Colliders, std::vector<Collider*>(4, &zone));
}

TEST_F(TriggerEntryTest, TheTriggersObjectHearsFirstAndOnlyActiveEnabledBehavioursHear) {
    std::vector<std::string> order;
    // All listeners write to one shared list, which records the order across objects. Order is
    // dereferenced unchecked, so it must be set before a step can deliver an entry.
    struct Listener : Engine::Behaviour {
        std::vector<std::string>* Order = nullptr;
        void OnTriggerEntered(Collider& other) override {
            Order->push_back(GetSceneObject().Name() + "<-" + other.GetSceneObject().Name());
        }
    };
    // The solid is created before the trigger, so the expected order cannot come from creation
    // order.
    Collider& solid = Box("solid", glm::vec3(0), glm::vec3(1));
    Collider& trigger = Box("trigger", glm::vec3(10, 0, 0), glm::vec3(1), 0, true);
    for (Collider* collider : {&solid, &trigger}) {
        collider->GetSceneObject().AddComponent<Listener>().Order = &order;
        // A second, disabled listener on the same object would add a duplicate line if it were
        // called.
        auto& off = collider->GetSceneObject().AddComponent<Listener>();
        off.Order = &order;
        off.SetEnabled(false);
    }
    // The parent has a listener but no collider. Hearing the entry of its child would add a
    // "parent<-trigger" line, so the two expected lines show that entries are not passed up the
    // hierarchy.
    Engine::SceneObject& parent = Object("parent", glm::vec3(0));
    parent.AddComponent<Listener>().Order = &order;
    solid.GetSceneObject().SetParent(&parent);

    trigger.GetTransform().SetPosition(glm::vec3(0.2f, 0, 0));
    Steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"trigger<-solid", "solid<-trigger"}));
}

TEST_F(TriggerEntryTest, ATriggerBodyPassesThroughCollidersAndReportsEachEntry) {
    // Kept 100 units up, away from the walls, and deactivated below so that it takes no part in
    // the run.
    Engine::SceneObject& templateBullet = Bullet(glm::vec3(0, 100, 0), glm::vec3(0, 0, 10));
    templateBullet.AddComponent<EntryRecorder>();
    templateBullet.SetActive(false);

    EntryRecorder* walls[3];
    // The walls are solid, not triggers; the bullet gets through because its own collider is the
    // trigger.
    walls[0] = &Box("wall1", glm::vec3(0, 0, 3), glm::vec3(4, 4, 0.5f))
                    .GetSceneObject()
                    .AddComponent<EntryRecorder>();
    walls[1] = &Box("wall2", glm::vec3(0, 0, 6), glm::vec3(4, 4, 0.5f))
                    .GetSceneObject()
                    .AddComponent<EntryRecorder>();
    walls[2] = &Sphere("ball", glm::vec3(0, 0, 9), 1.0f).GetSceneObject().AddComponent<EntryRecorder>();

    // A clone, as a pool would make it; placed and launched after it became active.
    Engine::SceneObject& bullet = Engine::Instantiate(templateBullet, *scene);
    bullet.SetActive(true);
    bullet.GetTransform().SetPosition(glm::vec3(0));
    bullet.GetComponent<Engine::Rigidbody>()->SetVelocity(glm::vec3(0, 0, 10));
    Steps(80);  // 1.6 s at 10 units per second

    // The order follows the flight path, with the obstacles centred at z = 3, 6 and 9.
    EXPECT_EQ(bullet.GetComponent<EntryRecorder>()->Entered,
              (std::vector<std::string>{"wall1", "wall2", "ball"}));
    for (EntryRecorder* wall : walls) {
        EXPECT_EQ(wall->Entered, std::vector<std::string>{"bullet(Clone)"});
    }
    // 1.6 s * 10 = 16, the full distance, so none of the three obstacles slowed the bullet.
    EXPECT_NEAR(bullet.GetTransform().Position().z, 16.0f, 0.05f);
    EXPECT_NEAR(bullet.GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(bullet.GetComponent<Engine::Rigidbody>()->Velocity().z, 10.0f, 1e-3f);
}

TEST_F(TriggerEntryTest, ATriggerBodyFallsOnlyWhenItUsesGravity) {
    Engine::SceneObject& falling = Bullet(glm::vec3(0, 10, 0), glm::vec3(1, 0, 0));
    falling.GetComponent<Engine::Rigidbody>()->SetUseGravity(true);
    // Five units away on z, so the two bullets do not overlap.
    Engine::SceneObject& level = Bullet(glm::vec3(0, 10, 5), glm::vec3(1, 0, 0));
    Steps(50);  // 1 s
    // The free fall formula gives 10 - 4.905 = 5.095 after one second. The tolerance leaves room
    // for integrating in steps: updating velocity before position would fall 0.5 * 9.81 * 1.02,
    // about 0.1 further.
    EXPECT_NEAR(falling.GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(falling.GetTransform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(level.GetTransform().Position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(level.GetTransform().Position().x, 1.0f, 1e-3f);
}

TEST_F(TriggerEntryTest, ABodyOfSeveralCollidersIsReportedWithTheOneThatEntered) {
    Box("ground", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20));
    // The zone spans y from 0.2 to 1.0, clear of the ground's top at 0, so the ground causes no
    // entry of its own.
    auto& zone = Box("zone", glm::vec3(0, 0.6f, 0), glm::vec3(10, 0.8f, 10), 0, true)
                     .GetSceneObject()
                     .AddComponent<EntryRecorder>();
    Engine::BoxCollider& lower = Box("crate", glm::vec3(0, 5, 0), glm::vec3(1));
    auto& upper = lower.GetSceneObject().AddComponent<Engine::SphereCollider>();
    // The sphere sits two units above the box. With the crate at rest at 0.5 its centre is at 2.5,
    // above the zone's top, so the box alone should be reported.
    upper.SetCenter(glm::vec3(0, 2, 0));
    lower.GetSceneObject().AddComponent<Engine::Rigidbody>();
    // The 4.5 unit fall takes just under one second of the three, leaving time to settle.
    Steps(150);
    EXPECT_NEAR(lower.GetTransform().Position().y, 0.5f, 0.05f);  // resting on the ground, through the zone
    EXPECT_EQ(zone.Colliders, std::vector<Collider*>{&lower});
}

TEST_F(TriggerEntryTest, ATriggerSensorOnASolidBodyMovesWithItAndPushesNothing) {
    Engine::BoxCollider& hull = Box("rover", glm::vec3(0), glm::vec3(1));
    auto& sensor = hull.GetSceneObject().AddComponent<Engine::SphereCollider>();
    sensor.SetRadius(1.5f);
    // The sensor surrounds the hull from the start, yet the expected log holds the posts alone:
    // colliders of one object do not report each other.
    sensor.SetIsTrigger(true);
    auto& log = hull.GetSceneObject().AddComponent<EntryRecorder>();
    auto& body = hull.GetSceneObject().AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(5, 0, 0));
    // Beside the hull's path, within the sensor's reach.
    auto& postLog =
        Box("post1", glm::vec3(4, 0, 1.2f), glm::vec3(0.5f)).GetSceneObject().AddComponent<EntryRecorder>();
    Box("post2", glm::vec3(8, 0, -1.2f), glm::vec3(0.5f));
    Steps(80);  // 8 units
    EXPECT_EQ(log.Entered, (std::vector<std::string>{"post1", "post2"}));
    EXPECT_EQ(postLog.Colliders, std::vector<Collider*>{&sensor});
    // Full distance and unchanged speed show that the sensor's contacts exert no force on the
    // rover.
    EXPECT_NEAR(hull.GetTransform().Position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-3f);
}

TEST_F(TriggerEntryTest, TheLayerMatrixDecidesWhichLayersReportEntries) {
    auto& zone =
        Box("zone", glm::vec3(0, 0, 5), glm::vec3(2), 8, true).GetSceneObject().AddComponent<EntryRecorder>();
    Engine::PhysicsProjectSettings settings;
    settings.LayerCollisions.SetCollide(8, 9, false);
    World().SetSettings(settings);
    // Both bullets cross the zone, which spans z from 4 to 6, and they differ in layer. They share
    // a name, so the layer of the recorded collider is what tells which one was reported.
    Bullet(glm::vec3(0), glm::vec3(0, 0, 10), 9);
    Bullet(glm::vec3(1, 0, 0), glm::vec3(0, 0, 10), 10);
    Steps(50);
    EXPECT_EQ(zone.Entered, std::vector<std::string>{"bullet"});
    // Stops the test here if the log is empty, because the next line indexes into it.
    ASSERT_EQ(zone.Colliders.size(), 1u);
    EXPECT_EQ(zone.Colliders[0]->Layer(), 10);
}

TEST_F(TriggerEntryTest, AHandlerThatSwitchesTheTriggerOffCancelsItsOtherEntries) {
    // A finish zone that closes when something enters, with two colliders of one robot entering together.
    struct ClosingZone : Engine::Behaviour {
        int Calls = 0;
        void OnTriggerEntered(Collider&) override {
            ++Calls;
            // Runs in the middle of delivery, while the robot's other collider still has an entry
            // waiting in the same step.
            GetSceneObject().GetComponent<Engine::BoxCollider>()->SetEnabled(false);
        }
    };
    Engine::BoxCollider& zone = Box("zone", glm::vec3(0), glm::vec3(4), 0, true);
    auto& closing = zone.GetSceneObject().AddComponent<ClosingZone>();
    Engine::SceneObject& robot = Object("robot", glm::vec3(10, 0, 0));
    robot.AddComponent<Engine::SphereCollider>();
    // The box sits on a child, so moving the robot's transform carries both colliders into the
    // zone together.
    auto& body = robot.CreateChild("body").AddComponent<Engine::BoxCollider>();
    auto& bodyLog = body.GetSceneObject().AddComponent<EntryRecorder>();
    robot.GetTransform().SetPosition(glm::vec3(0));
    Steps(2);
    // Two colliders entered but one call came through: the first entry closed the zone and the
    // second was dropped.
    EXPECT_EQ(closing.Calls, 1);
    EXPECT_TRUE(bodyLog.Entered.empty());  // the robot side of the cancelled entries hears nothing

    zone.SetEnabled(true);  // reopened with the robot still inside
    Steps(2);
    // Both colliders count as new entries after reopening, and the handler closes the zone again
    // after the first, so the total rises by one.
    EXPECT_EQ(closing.Calls, 2);
}

}  // namespace
}  // namespace PhysicsTests
