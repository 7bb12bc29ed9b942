#pragma once

#include <cstdint>
#include <optional>

namespace Kelvadon::Core::SavingService {

// The bounds of a save record that come from the game's designer data rather than from the record itself:
// the number of robot tiers, so that a saved tier index names one of them. Unset when the composition
// knows no tier, since the game then keeps the index 0 and must read it back; only indexes below zero are
// refused then.
struct SaveRecordLimits {
    std::optional<std::int32_t> TierCount;
};

}  // namespace Kelvadon::Core::SavingService
