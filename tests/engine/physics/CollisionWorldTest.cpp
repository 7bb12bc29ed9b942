/*
 * Checks that collider records and a body stay usable after the collision world they were built on
 * is destroyed. They are first put into a live world, then the world goes, then the body, and each
 * stage must leave the survivors detached.
 */
#include "engine/physics/CollisionWorld.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"

namespace Engine {
namespace {

// Components may outlive the world of a runtime that is torn down around them.
TEST(CollisionWorldTest, RecordsAndBodiesOutliveTheirWorld) {
    auto world = std::make_unique<CollisionWorld>();
    int group = 0;
    auto body = std::make_unique<BodyRecord>(*world, nullptr, &group);
    auto solid = std::make_unique<ColliderRecord>(*world, nullptr, &group);
    auto trigger = std::make_unique<ColliderRecord>(*world, nullptr, &group);
    trigger->SetTrigger(true);
    for (ColliderRecord* record : {solid.get(), trigger.get()}) {
        record->SetBody(body.get());
        record->SetEnabled(true);
    }
    body->SetEnabled(true);
    world->Step(0.02f);
    // Without this, the checks after the reset would also pass for records that had never entered
    // the world.
    ASSERT_TRUE(solid->InWorld() && trigger->InWorld() && body->InWorld());

    world.reset();
    EXPECT_FALSE(solid->InWorld());
    EXPECT_FALSE(trigger->InWorld());
    EXPECT_FALSE(body->InWorld());
    // Toggling after the world is gone must be harmless, and enabling must not claim membership
    // again.
    solid->SetEnabled(false);
    solid->SetEnabled(true);
    body->SetKinematic(true);
    EXPECT_FALSE(solid->InWorld());
    // The records still refer to this body, so its destruction has to clear their link even with
    // no world left.
    body.reset();
    EXPECT_EQ(solid->Body(), nullptr);
    EXPECT_EQ(trigger->Body(), nullptr);
}

}  // namespace
}  // namespace Engine
