/*
 * Gives the foundation tests a runtime loaded with their own content folder, together with small
 * types that record what is called on them. The fixture passes RegisterTypes to the content
 * installer, so that content can name engine types, game types and these test types alike. Tests
 * then create instances through Spawn or load templates straight from the database, and read the
 * recorded counts and journal lines back.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/loop/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/foundation/SerializableAsset.h"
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
    // Reads the position and the pooled flag at the moment of the call, so a line shows how far
    // the spawn had got: "spawn at 0 -5 0" without " pooled" means that no pool was set yet.
    void OnSpawn() override {
        const glm::vec3 p = GetTransform().Position();
        Journal.push_back(fmt::format("spawn at {} {} {}{}", p.x, p.y, p.z, IsSpawned() ? " pooled" : ""));
    }
    void OnDespaw() override { Journal.push_back(IsSpawned() ? "despawn pooled" : "despawn"); }
};

// A designer asset found again by its identifier.
class TestWallet : public SerializableAsset {
public:
    int StartCount = 0;
    static void Describe(Engine::Schema<TestWallet>& schema) {
        schema.Field("StartCount", &TestWallet::StartCount);
    }
};

inline void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineTypes(types);
    Kelvadon::RegisterGameTypes(types);
    types.AddComponent<TestCoin>("TestCoin");
    types.AddAsset<TestWallet>("TestWallet");
    // The methods are bound by name as well, so that a designer event in the content can call
    // them.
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

    // Refers to the database returned by InstallContent. The runtime belongs to the base fixture,
    // so it is already built when the initializer uses it.
    Engine::AssetDatabase& database;
};

}  // namespace FoundationTest
