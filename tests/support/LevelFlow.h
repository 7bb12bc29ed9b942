#pragma once

// Steps of the shipped game's level flow that game tests share: a profile that is past the agreement, the
// level standing, the popups around an attempt and the start of play.

#include <functional>
#include <string_view>

#include "tests/support/GameHarness.h"

namespace Kelvadon::Game::Level {
class LevelFacade;
}

namespace TestSupport {

inline constexpr const char* kStartPopup = "Popups/Canvas/StartGamePopup(Clone)";
inline constexpr const char* kWinPopup = "Popups/Canvas/WinPopup(Clone)";
inline constexpr const char* kLosePopup = "Popups/Canvas/LosePopup(Clone)";

// Options of a game whose save file is that of an earlier run that accepted the agreement and completed
// `completed` levels.
GameHarnessOptions AcceptedEarlier(int completed = 0);

// The level the level manager holds: the Game scene's level once it stands, else null.
Kelvadon::Game::Level::LevelFacade* LoadedLevel(GameHarness& game);

// Whether the object at the path exists and is active.
bool IsShown(const GameHarness& game, std::string_view path);

// Runs frames until the object at the path exists and is active (RunUntilShown) or until there is none
// (RunUntilGone), calling `eachFrame` before each test of it; gives whether it came true.
bool RunUntilShown(GameHarness& game, std::string_view path, int frameLimit = 600,
                   const std::function<void()>& eachFrame = {});
bool RunUntilGone(GameHarness& game, std::string_view path, int frameLimit = 600,
                  const std::function<void()>& eachFrame = {});

// Waits for the start popup, lets its show animation play, taps its Start button and waits until it is
// gone: play has begun.
void StartPlay(GameHarness& game, const std::function<void()>& eachFrame = {});

}  // namespace TestSupport
