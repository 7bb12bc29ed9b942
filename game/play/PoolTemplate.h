#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetRef.h"

namespace Kelvadon::Game {

// The root of a pool's object template, named by the settings field that holds it; an unset reference is a
// ConfigurationError naming the installer's object and the field (`installerType` is no longer used: the
// installer's registered type name is given).
const Engine::SceneObject& PoolTemplate(const Engine::Component& installer, const char* installerType,
                                        const Engine::AssetRef& reference, const char* field);

}  // namespace Kelvadon::Game
