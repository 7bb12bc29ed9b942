#pragma once

#include "engine/core/Event.h"

namespace Kelvadon::Game::Level {

// A level's win condition: raises WinConditionMet when it is met, once per attempt.
class ILevelWinCondition {
public:
    virtual ~ILevelWinCondition() = default;
    virtual Engine::Event<>& WinConditionMet() = 0;
};

}  // namespace Kelvadon::Game::Level
