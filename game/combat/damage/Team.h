#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace Kelvadon::Game::DamageSystem {

// A side of the fight. It has no fields: the asset itself is the side, so two objects are on one side when
// they name the same Team asset.
class Team : public Engine::Asset {};

// Whether two references name one side: absent equals absent, and a destroyed asset counts as absent.
inline bool SameTeam(const Engine::Ref<Team>& a, const Engine::Ref<Team>& b) {
    return a == b;
}

}  // namespace Kelvadon::Game::DamageSystem
