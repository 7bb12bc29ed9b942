/*
 * Gives tests of single robot parts a runtime with the player test content installed, and places
 * templates in its scene without composing a whole robot.
 */
#pragma once

#include <filesystem>

#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/loop/EngineTypes.h"
#include "game/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace PlayerTest {

inline void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::RegisterEngineTypes(types);
    Kelvadon::RegisterGameTypes(types);
}

// A runtime whose content is tests/game/combat/player/content.
class ContentFixture : public TestSupport::RuntimeFixture {
protected:
    // The base fixture is constructed first, so its runtime already exists when the content is
    // installed into it.
    ContentFixture()
        : database(Engine::InstallContent(
              runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/combat/player/content",
              RegisterTypes)) {}

    Engine::SceneObject& Spawn(const char* templateId) {
        return Engine::Instantiate(database.LoadTemplate(templateId), *scene);
    }

    Engine::AssetDatabase& database;
};

}  // namespace PlayerTest
