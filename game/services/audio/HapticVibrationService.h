#pragma once

#include "engine/kits/IHaptics.h"
#include "game/services/audio/VibrationServiceBase.h"

namespace Kelvadon::Core::VibrationService {

// Haptic impacts over the device's haptics (never a plain vibration where haptics are missing). Not bound
// by the composition.
class HapticVibrationService final : public VibrationServiceBase {
public:
    // Over the haptics installed in the current runtime's service slots.
    explicit HapticVibrationService(Settings& settings);
    HapticVibrationService(Settings& settings, Engine::IHaptics& haptics);

    // Plays the preset's impact when vibration is switched on.
    void Vibrate(VibrationPreset preset) override;
    // Cancels running vibrations, whether or not vibration is switched on.
    void CancelVibration() override;

    // Light gives a light impact, Hard a heavy one, anything else a medium one.
    static Engine::HapticImpact ToHapticType(VibrationPreset preset);

private:
    Engine::IHaptics& _haptics;
};

}  // namespace Kelvadon::Core::VibrationService
