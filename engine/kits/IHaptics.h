#pragma once

namespace Engine {

// The strength of a haptic impact.
enum class HapticImpact { Light, Medium, Heavy };

// The impact's name as records write it ("Light", "Medium", "Heavy").
const char* HapticImpactName(HapticImpact impact);

// The device's haptics, as the game calls them. Tests put a mock in its place; runs use HapticsStandIn.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Plays one haptic impact. A device without haptics plays nothing: an impact never falls back to a
    // plain vibration.
    virtual void PlayImpact(HapticImpact impact) = 0;
    // Cancels running vibrations.
    virtual void Cancel() = 0;
};

}  // namespace Engine
