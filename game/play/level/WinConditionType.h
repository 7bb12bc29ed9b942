#pragma once

#include "engine/data/EnumSchema.h"

namespace Kelvadon::Game::Level::WinConditions {

// Which win condition a level uses (the field of its LevelData).
enum class WinConditionType : int { KillAll = 0, CollectAll = 1 };

inline void Describe(Engine::EnumSchema<WinConditionType>& e) {
    e.Value("KillAll", WinConditionType::KillAll).Value("CollectAll", WinConditionType::CollectAll);
}

}  // namespace Kelvadon::Game::Level::WinConditions
