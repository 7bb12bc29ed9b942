#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Material.h"
#include "engine/animation/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/tween/TweenHandle.h"

namespace Kelvadon::Game::Shooting {

// The reload look of a weapon: while overheated its renderers pulse between their own colours and the
// overheat colours along the settings' pattern; switched off, they tween back to their own colours.
class WeaponOverheat : public Engine::Behaviour {
public:
    // Designer values shared by every weapon (ShootingCommonSettings.OverheatSettings), no code defaults.
    struct Settings {
        // Seconds of the tween back to the renderers' own colours.
        float Duration = 0.0f;
        // Blend factor towards the overheat colours over the curve's time, clamped to 0..1.
        Engine::AnimationCurve Pattern;
        // Curve seconds per second.
        float Speed = 0.0f;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("Duration", &Settings::Duration, Engine::Seconds(Engine::AtLeast(0.0f)))
                .Field("Pattern", &Settings::Pattern)
                .Field("Speed", &Settings::Speed, Engine::Speed(Engine::AtLeast(0.0f)));
        }
    };

    WeaponOverheat() = default;

    // Switches the look on (no colour changes at once) or off (every renderer tweens back to the colour
    // it had on start over settings.Duration).
    void SetOverheat(bool overheat, const Settings& settings);
    bool IsOverheat() const { return _isOverheat; }

    static void Describe(Engine::Schema<WeaponOverheat>& schema) {
        schema.Field("_renderers", &WeaponOverheat::_renderers)
            .Field("_overheatColors", &WeaponOverheat::_overheatColors);
    }

protected:
    void OnCreated() override;
    // Records each renderer's colour; a renderer without an overheat colour keeps its own.
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void KillColorTweens();
    Engine::Color OverheatColor(std::size_t index) const;

    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    std::vector<Engine::Color> _overheatColors;
    std::vector<Engine::Color> _defaultColors;
    std::int32_t _colorId = 0;
    const Settings* _settings = nullptr;
    bool _isOverheat = false;
    float _time = 0.0f;
    std::vector<Engine::TweenHandle> _tweens;
};

}  // namespace Kelvadon::Game::Shooting
