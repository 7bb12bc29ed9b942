/*
 * Drives the colour of a weapon's renderers during and after a reload. OnCreated looks up the
 * colour property, and OnStart uses it to record the starting colours that both the pulse and the
 * way back rely on. SetOverheat switches between two writers of that colour: OnUpdate blends it
 * each frame while overheated, and tweens restore it afterwards. The lists are matched by index,
 * one entry per renderer.
 */
#include "game/combat/shooting/WeaponOverheat.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/RendererTweens.h"

namespace Kelvadon::Game::Shooting {

void WeaponOverheat::OnCreated() {
    _colorId = Engine::Material::PropertyToId("_BaseColor");
}

void WeaponOverheat::OnStart() {
    // White fills the slot of a missing renderer, so that the indices stay aligned.
    _defaultColors.assign(_renderers.size(), Engine::Color::White());
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        if (Engine::Renderer* renderer = _renderers[i].Get()) {
            _defaultColors[i] = renderer->GetMaterial().GetColor(_colorId);
        }
    }
    if (_overheatColors.size() < _renderers.size()) {
        GetRuntime().GetLog().Error("WeaponOverheat on '" + GetSceneObject().Name() + "' has " +
                                    std::to_string(_renderers.size()) + " renderers but " +
                                    std::to_string(_overheatColors.size()) +
                                    " overheat colours; the renderers without one keep their colour");
    }
    _tweens.resize(_renderers.size());
}

Engine::Color WeaponOverheat::OverheatColor(std::size_t index) const {
    // Falling back to the default colour makes both ends of the blend equal, so the pulse leaves
    // that renderer's colour unchanged.
    return index < _overheatColors.size() ? _overheatColors[index] : _defaultColors[index];
}

void WeaponOverheat::KillColorTweens() {
    for (Engine::TweenHandle& tween : _tweens) {
        if (tween.IsActive()) {
            tween.Kill();
        }
        // The handle is emptied but its slot stays, since SetOverheat assigns tweens by index.
        tween = Engine::TweenHandle();
    }
}

void WeaponOverheat::SetOverheat(bool overheat, const Settings& settings) {
    // Only the address is kept and OnUpdate reads through it, so the settings must outlive the
    // pulse.
    _settings = &settings;
    _isOverheat = overheat;
    // Each switch restarts the pattern from its beginning.
    _time = 0.0f;
    // A tween back from an earlier switch would fight the pulse (or a newer tween back).
    KillColorTweens();
    if (overheat) {
        return;
    }
    // Before OnStart the default colours are empty, so the loop does nothing and never indexes the
    // tweens, which are sized there as well.
    for (std::size_t i = 0; i < _renderers.size() && i < _defaultColors.size(); ++i) {
        if (Engine::Renderer* renderer = _renderers[i].Get()) {
            _tweens[i] = Engine::TweenColor(*renderer, _colorId, _defaultColors[i], settings.Duration);
        }
    }
}

void WeaponOverheat::OnUpdate() {
    if (!_isOverheat || _settings == nullptr) {
        return;
    }
    // Speed scales curve time: at 2, half a second of frames advances the pattern by 1.
    _time += GetRuntime().GetTime().DeltaTime() * _settings->Speed;
    // The clamp keeps the colour between its two ends whatever the curve returns. With t at 0.5, a
    // channel going from 0.2 to 1.0 is set to 0.6.
    const float t = std::clamp(_settings->Pattern.Evaluate(_time), 0.0f, 1.0f);
    for (std::size_t i = 0; i < _renderers.size() && i < _defaultColors.size(); ++i) {
        Engine::Renderer* renderer = _renderers[i].Get();
        if (renderer == nullptr) {
            continue;
        }
        const Engine::Color from = _defaultColors[i];
        const Engine::Color to = OverheatColor(i);
        renderer->GetMaterial().SetColor(
            _colorId, Engine::Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                    from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t));
    }
}

void WeaponOverheat::OnDestroyed() {
    // Stops tweens still on their way back, so that none runs on after the component.
    KillColorTweens();
}

}  // namespace Kelvadon::Game::Shooting
