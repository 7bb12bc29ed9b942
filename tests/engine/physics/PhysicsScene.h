/*
 * Shared support for the physics tests: a fixture that registers the physics types with its
 * runtime, places objects with colliders in the scene and advances time by fixed steps, plus a
 * behaviour that logs the trigger entries it hears. A test builds its objects through the helpers,
 * adds bodies or recorders through the returned collider's scene object, calls Steps, then reads
 * transforms or logs. The world and the scene both belong to the fixture's runtime, so what one
 * helper places can meet what another placed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/RuntimeFixture.h"

namespace PhysicsTests {

// Records the trigger entries its object receives, as "<collider's object name>".
class EntryRecorder : public Engine::Behaviour {
public:
    std::vector<std::string> Entered;
    // Filled in step with Entered, so the same index in both means the same entry. The pointers
    // tell apart colliders that share one object or one name, and they do not own anything.
    std::vector<Engine::Collider*> Colliders;

protected:
    void OnTriggerEntered(Engine::Collider& other) override {
        Entered.push_back(other.GetSceneObject().Name());
        Colliders.push_back(&other);
    }
};

// A runtime whose frames each run exactly one fixed step, with helpers that place colliders.
class PhysicsScene : public TestSupport::RuntimeFixture {
protected:
    PhysicsScene() { Engine::RegisterPhysicsTypes(Engine::TypeRegistry::Of(runtime)); }

    // In seconds, so Steps(50) covers one second of simulated time.
    static constexpr float kStep = 0.02f;

    Engine::PhysicsWorld& World() { return Engine::PhysicsWorld::Of(runtime); }

    void Steps(int count) { Frames(count, kStep); }

    Engine::SceneObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        Engine::SceneObject& object = scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }

    Engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             int layer = 0, bool trigger = false) {
        Engine::SceneObject& object = Object(name, position, layer);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    Engine::SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius,
                                   int layer = 0, bool trigger = false) {
        Engine::SceneObject& object = Object(name, position, layer);
        auto& sphere = object.AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
};

}  // namespace PhysicsTests
