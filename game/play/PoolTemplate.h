#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetRef.h"

namespace Kelvadon::Game {

// The root of a pool's object template, named by the settings field that holds it; an unset reference fails
// with a message naming the installer (`installerType` on its object) and the field.
const Engine::SceneObject& PoolTemplate(const Engine::Component& installer, const char* installerType,
                                        const Engine::AssetRef& reference, const char* field);

}  // namespace Kelvadon::Game
