#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "game/combat/damage/DamagePopup.h"
#include "game/combat/damage/IDamagePopupService.h"
#include "game/combat/damage/Team.h"

namespace Kelvadon::Game::DamageSystem {

// Shows damage as pooled popups, scattered and scaled at random; damage to the player's side only when
// the settings ask for it. The Game scene binds it as its IDamagePopupService.
class DamagePopupManager : public IDamagePopupService {
public:
    // Designer values, all without code defaults.
    struct Settings {
        // The popup's object template; the Game scene's pool is built from it.
        Engine::TemplateRef<DamagePopup> Template;
        // Half-width of the random offset on each axis.
        glm::vec3 SpreadRange{0.0f};
        float MinScale = 0.0f;
        float MaxScale = 0.0f;
        // When false, damage to PlayerTeam shows nothing.
        bool DoShowForPlayer = false;
        Engine::Ref<DamageSystem::Team> PlayerTeam;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("Template", &Settings::Template)
                .Field("SpreadRange", &Settings::SpreadRange)
                .Field("MinScale", &Settings::MinScale)
                .Field("MaxScale", &Settings::MaxScale)
                .Field("DoShowForPlayer", &Settings::DoShowForPlayer)
                .Field("PlayerTeam", &Settings::PlayerTeam);
        }
    };

    using Inject = Engine::Deps<DamagePopup::Factory&, const Settings&>;
    using Implements = Engine::Interfaces<IDamagePopupService>;

    DamagePopupManager(DamagePopup::Factory& factory, const Settings& settings);

    // Offsets the position by a random amount within SpreadRange (x, y, z drawn in that order), then draws
    // a uniform scale between MinScale and MaxScale, and creates a popup of `damage` there.
    void ShowDamage(int damage, glm::vec3 position, Engine::Ref<DamageSystem::Team> team) override;

private:
    DamagePopup::Factory& _factory;
    const Settings& _settings;
};

}  // namespace Kelvadon::Game::DamageSystem
