/*
 * Turns a settings reference into a loaded template, stopping at an unset one before its guid is
 * read; `field` serves only to word the error.
 */
#include "game/play/PoolTemplate.h"

#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/di/ConfigurationError.h"

namespace Kelvadon::Game {

const Engine::SceneObject& PoolTemplate(const Engine::Component& installer, const char* /*installerType*/,
                                        const Engine::AssetRef& reference, const char* field) {
    if (!reference.IsSet()) {
        Engine::ThrowConfigurationError(installer, std::string(field) + " names no object template");
    }
    return Engine::AssetDatabase::Of(installer.GetRuntime()).LoadTemplate(reference.AssetGuid());
}

}  // namespace Kelvadon::Game
