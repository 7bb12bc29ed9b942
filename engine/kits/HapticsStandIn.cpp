/*
 * Logs haptic calls in memory, each with its frame number.
 */
#include "engine/kits/HapticsStandIn.h"

namespace Engine {

HapticsStandIn::HapticsStandIn(Runtime& runtime, bool deviceHasHaptics)
    : _runtime(runtime), _deviceHasHaptics(deviceHasHaptics) {}

void HapticsStandIn::PlayImpact(HapticImpact impact) {
    // The device flag becomes Played, so without haptics the call is still recorded, with Played
    // false.
    _records.push_back(
        {_runtime.GetTime().FrameCount(), HapticsRecord::CallKind::Impact, impact, _deviceHasHaptics});
}

void HapticsStandIn::Cancel() {
    _records.push_back(
        {_runtime.GetTime().FrameCount(), HapticsRecord::CallKind::Cancel, HapticImpact::Light, false});
}

}  // namespace Engine
