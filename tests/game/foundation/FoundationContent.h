#pragma once

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Camera.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/FoundationTypes.h"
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

inline void RegisterTypes(Engine::TypeRegistry& types) {
    Kelvadon::Utils::RegisterFoundationTypes(types);
    types.AddComponent<Engine::Rigidbody>("Rigidbody");
    types.AddComponent<Engine::BoxCollider>("BoxCollider");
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
