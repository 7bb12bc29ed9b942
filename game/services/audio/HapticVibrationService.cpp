/*
 * Turns a vibration preset into a haptic impact, gated by the switch in the settings record.
 */
#include "game/services/audio/HapticVibrationService.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Core::VibrationService {

HapticVibrationService::HapticVibrationService(Settings& settings)
    : HapticVibrationService(settings, Engine::Runtime::RequireCurrent().Services().Get<Engine::IHaptics>()) {
}

HapticVibrationService::HapticVibrationService(Settings& settings, Engine::IHaptics& haptics)
    : VibrationServiceBase(settings), _haptics(haptics) {}

void HapticVibrationService::Vibrate(VibrationPreset preset) {
    // Read afresh on each call, so a change to the switch counts from the next call on.
    if (!_settings.HasVibration) {
        return;
    }
    _haptics.PlayImpact(ToHapticType(preset));
}

void HapticVibrationService::CancelVibration() {
    // The switch is not consulted, so a running impact can still be stopped after vibration is
    // turned off.
    _haptics.Cancel();
}

Engine::HapticImpact HapticVibrationService::ToHapticType(VibrationPreset preset) {
    switch (preset) {
        case VibrationPreset::Light:
            return Engine::HapticImpact::Light;
        case VibrationPreset::Hard:
            return Engine::HapticImpact::Heavy;
        // Medium lands here, as does a value cast from a number without a name, such as 7.
        default:
            return Engine::HapticImpact::Medium;
    }
}

}  // namespace Kelvadon::Core::VibrationService
