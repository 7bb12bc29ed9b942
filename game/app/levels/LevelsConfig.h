#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Schema.h"
#include "game/play/level/LevelData.h"

namespace Kelvadon::Core::LevelSystem {

// The designer's list of levels: the tutorial levels are played once, in order, then the main levels repeat
// in order.
class LevelsConfig : public Engine::Asset {
public:
    const std::vector<LevelData*>& Tutorial() const { return _tutorial; }
    const std::vector<LevelData*>& Main() const { return _main; }
    LevelData* PlayingLevelData() const { return _playingLevelData; }

    // The level index for a count of completed levels: the count while it is within the two lists, then the
    // main list repeated (the count itself when the main list is empty).
    int LevelIndexFor(int completedLevels) const;

    // The level at a level index: the tutorial list first, then the main list repeated. A negative index
    // throws std::domain_error; an index past the tutorial with an empty main list std::out_of_range.
    LevelData& GetLevelData(int levelIndex) const;

    // Checks the lists for empty entries and the main list for at least one level. A configuration read past
    // this check (built in code) still meets the run-time errors of GetLevelData.
    void Validate() const;

    static void Describe(Engine::Schema<LevelsConfig>& schema) {
        schema.Field("Tutorial", &LevelsConfig::_tutorial)
            .Field("Main", &LevelsConfig::_main)
            .Field("PlayingLevelData", &LevelsConfig::_playingLevelData);
    }

private:
    std::vector<LevelData*> _tutorial;
    std::vector<LevelData*> _main;
    LevelData* _playingLevelData = nullptr;
};

}  // namespace Kelvadon::Core::LevelSystem
