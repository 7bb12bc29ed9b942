#pragma once

#include "engine/data/Schema.h"
#include "game/services/audio/IVibrationService.h"

namespace Kelvadon::Core::VibrationService {

// A vibration service whose on/off switch lives in the settings record it was given.
class VibrationServiceBase : public IVibrationService {
public:
    struct Settings {
        bool HasVibration = false;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("HasVibration", &Settings::HasVibration);
        }
    };

    explicit VibrationServiceBase(Settings& settings) : _settings(settings) {}

    bool Enabled() const override { return _settings.HasVibration; }
    void SetEnabled(bool enabled) override { _settings.HasVibration = enabled; }

protected:
    Settings& _settings;
};

}  // namespace Kelvadon::Core::VibrationService
