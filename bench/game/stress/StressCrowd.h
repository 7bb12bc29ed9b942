#pragma once

#include <filesystem>

#include "bench/game/stress/StressGame.h"

namespace StressBench {

// The stress level with another number of enemies: the shipped stress level's floor, pillars, ponds, turrets
// and units, its enemies replaced by `enemies` robots on the same six rings (each ring's share of the crowd
// as in the shipped level, bosses first, then heavies, then basics, in the shipped level's proportions),
// written to a folder of its own that goes when the crowd does. Sixty gives the shipped level itself.
class StressCrowd {
public:
    explicit StressCrowd(int enemies);
    ~StressCrowd();
    StressCrowd(const StressCrowd&) = delete;
    StressCrowd& operator=(const StressCrowd&) = delete;

    const StressGame::Level& Level() const { return _level; }

private:
    std::filesystem::path _folder;
    StressGame::Level _level;
};

}  // namespace StressBench
