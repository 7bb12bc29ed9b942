#pragma once

#include <vector>

#include "engine/data/Schema.h"

namespace Kelvadon::Core::CurrencySystem {

class Currency;

// The currencies in use, in the order in which their amounts are saved. Bound by the project settings.
struct CurrenciesSettings {
    std::vector<Currency*> UseInGame;

    static void Describe(Engine::Schema<CurrenciesSettings>& schema);
};

}  // namespace Kelvadon::Core::CurrencySystem
