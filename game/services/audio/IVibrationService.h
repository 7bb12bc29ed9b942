/*
 * Lets callers vibrate by preset, cancel, and switch vibration on or off without knowing which
 * device mechanism does the work.
 */
#pragma once

#include "game/services/audio/VibrationPreset.h"

namespace Kelvadon::Core::VibrationService {

class IVibrationService {
public:
    virtual ~IVibrationService() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Vibrate(VibrationPreset preset) = 0;
    virtual void CancelVibration() = 0;
};

}  // namespace Kelvadon::Core::VibrationService
