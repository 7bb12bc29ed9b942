#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/kits/IHaptics.h"

namespace Engine {

// What the haptics stand-in was asked to do, with the frame it was asked in.
struct HapticsRecord {
    enum class CallKind { Impact, Cancel };

    std::int64_t Frame = 0;
    CallKind Call = CallKind::Impact;
    HapticImpact Impact = HapticImpact::Light;  // Impact calls
    bool Played = false;                        // Impact calls: whether the device played it
};

// A local stand-in for the device's haptics: nothing shakes; calls are kept in Records(). A device without
// haptics (deviceHasHaptics false) plays no impact at all, and nothing is turned into a plain vibration.
class HapticsStandIn final : public IHaptics {
public:
    explicit HapticsStandIn(Runtime& runtime, bool deviceHasHaptics = true);

    void PlayImpact(HapticImpact impact) override;
    void Cancel() override;

    bool DeviceHasHaptics() const { return _deviceHasHaptics; }
    const std::vector<HapticsRecord>& Records() const { return _records; }

private:
    Runtime& _runtime;
    bool _deviceHasHaptics;
    std::vector<HapticsRecord> _records;
};

}  // namespace Engine
