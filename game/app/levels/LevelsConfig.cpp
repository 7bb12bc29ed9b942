/*
 * Maps progress to a level in two stages: a count of completed levels becomes a level index, and
 * the index selects an entry from the tutorial or main list. Both stages wrap within the main
 * list, so GetLevelData also accepts indices that did not come from LevelIndexFor. Validate
 * rejects empty entries, which GetLevelData dereferences without a check.
 */
#include "game/app/levels/LevelsConfig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/data/FieldProblem.h"

namespace Kelvadon::Core::LevelSystem {

int LevelsConfig::LevelIndexFor(int completedLevels) const {
    const int tutorial = static_cast<int>(_tutorial.size());
    const int main = static_cast<int>(_main.size());
    if (completedLevels < tutorial + main || main == 0) {
        return completedLevels;
    }
    // With 2 tutorial and 3 main levels, a count of 7 gives 2 + (7 - 2) % 3 = 4, the last main
    // level. The tutorial part is never repeated.
    return tutorial + (completedLevels - tutorial) % main;
}

LevelData& LevelsConfig::GetLevelData(int levelIndex) const {
    if (levelIndex < 0) {
        throw std::domain_error("level index " + std::to_string(levelIndex) + " is negative");
    }
    const int tutorial = static_cast<int>(_tutorial.size());
    if (levelIndex < tutorial) {
        return *_tutorial[static_cast<std::size_t>(levelIndex)];
    }
    const int main = static_cast<int>(_main.size());
    if (main == 0) {
        throw std::out_of_range("level index " + std::to_string(levelIndex) +
                                " lies past the tutorial and the main list is empty");
    }
    // The repeat k - floor(k / M) * M, worked out in single precision as the designers' tools do.
    const float k = static_cast<float>(levelIndex - tutorial);
    const float m = static_cast<float>(main);
    // For k = 7 and m = 3 this is 7 - 2 * 3 = 1, the second main level. The clamp includes m
    // itself, so the result can equal the list size.
    const float repeat = std::clamp(k - std::floor(k / m) * m, 0.0f, m);
    const int r = static_cast<int>(repeat);
    // Catches that upper bound, which would index one past the end of the list.
    if (r >= main) {
        throw std::out_of_range("level index " + std::to_string(levelIndex) + " gives main level " +
                                std::to_string(r) + " of " + std::to_string(main));
    }
    return *_main[static_cast<std::size_t>(r)];
}

void LevelsConfig::Validate() const {
    const auto hasEmpty = [](const std::vector<LevelData*>& list) {
        return std::find(list.begin(), list.end(), nullptr) != list.end();
    };
    if (hasEmpty(_tutorial)) {
        throw Engine::FieldProblem("Tutorial", "every entry must name a LevelData asset");
    }
    if (hasEmpty(_main)) {
        throw Engine::FieldProblem("Main", "every entry must name a LevelData asset");
    }
    if (_main.empty()) {
        throw Engine::FieldProblem(
            "Main",
            "expected 1 or more levels (the main levels repeat after the tutorial), found an empty list");
    }
}

}  // namespace Kelvadon::Core::LevelSystem
