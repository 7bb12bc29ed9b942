#pragma once

#include <string>

#include "engine/data/AssetRef.h"
#include "game/services/resources/ComponentReference.h"

// The level's root component lives with the level; the reference needs it complete only where it is read
// from data or loaded.
namespace Kelvadon::Game::Level {
class LevelFacade;
}

namespace Kelvadon::Utils {

// A reference to an object template whose root carries a LevelFacade: the type of LevelData.Template.
class LevelComponentReference : public Engine::TemplateRef<Game::Level::LevelFacade> {
public:
    using ReferencedComponent = Game::Level::LevelFacade;

    LevelComponentReference() = default;
    explicit LevelComponentReference(std::string guid) : TemplateRef(std::move(guid)) {}
};

}  // namespace Kelvadon::Utils
