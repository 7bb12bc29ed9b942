/*
 * Checks a template reference and loads the object it names, using the installer both for the
 * error text and to find the asset database.
 */
#include "game/play/PoolTemplate.h"

#include <stdexcept>
#include <string>

#include "engine/data/AssetDatabase.h"

namespace Kelvadon::Game {

const Engine::SceneObject& PoolTemplate(const Engine::Component& installer, const char* installerType,
                                        const Engine::AssetRef& reference, const char* field) {
    // Tested before loading so that the error can name the settings field at fault.
    if (!reference.IsSet()) {
        throw std::invalid_argument(std::string(installerType) + " on \"" +
                                    installer.GetSceneObject().Name() + "\": " + field +
                                    " names no object template");
    }
    return Engine::AssetDatabase::Of(installer.GetRuntime()).LoadTemplate(reference.AssetGuid());
}

}  // namespace Kelvadon::Game
