#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/FoundationTypes.h"
#include "game/foundation/pools/PoolObject.h"
#include "tests/support/RuntimeFixture.h"

namespace FoundationTest {

// Counts the designer-event calls it receives.
class EventProbe : public Engine::Behaviour {
public:
    int EnabledCalls = 0;
    int DisabledCalls = 0;
    void Enabled() { ++EnabledCalls; }
    void Disabled() { ++DisabledCalls; }
};

// A pooled object that notes what it saw in its hooks.
class TestCoin : public Kelvadon::Utils::Pools::PoolObject {
public:
    std::vector<std::string> Journal;

protected:
    void OnSpawn() override {
        const glm::vec3 p = GetTransform().Position();
        Journal.push_back(fmt::format("spawn at {} {} {}{}", p.x, p.y, p.z, IsSpawned() ? " pooled" : ""));
    }
    void OnDespaw() override { Journal.push_back(IsSpawned() ? "despawn pooled" : "despawn"); }
};

inline void RegisterTypes(Engine::TypeRegistry& types) {
    Kelvadon::Utils::RegisterFoundationTypes(types);
    types.AddComponent<Engine::Rigidbody>("Rigidbody");
    types.AddComponent<Engine::BoxCollider>("BoxCollider");
    types.AddComponent<TestCoin>("TestCoin");
    types.AddComponent<EventProbe>("EventProbe")
        .Method("Enabled", &EventProbe::Enabled)
        .Method("Disabled", &EventProbe::Disabled);
}

// A runtime whose content is tests/game/foundation/content.
class ContentFixture : public TestSupport::RuntimeFixture {
protected:
    ContentFixture()
        : database(Engine::InstallContent(
              runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/foundation/content",
              RegisterTypes)) {}

    Engine::SceneObject& Spawn(const char* templateId) {
        return Engine::Instantiate(database.LoadTemplate(templateId), *scene);
    }

    Engine::AssetDatabase& database;
};

}  // namespace FoundationTest
