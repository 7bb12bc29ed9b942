/*
 * Declares the manager that changes currency amounts on behalf of callers holding its interface,
 * with the currency settings injected by the container.
 */
#pragma once

#include "engine/di/Deps.h"
#include "game/services/currencies/CurrenciesSettings.h"
#include "game/services/currencies/ICurrencyManager.h"

namespace Kelvadon::Core::CurrencySystem {

// Adds amounts to currencies; there is no animation.
class CurrencyManager final : public ICurrencyManager {
public:
    using Implements = Engine::Interfaces<ICurrencyManager>;
    using Inject = Engine::Deps<const CurrenciesSettings&>;
    explicit CurrencyManager(const CurrenciesSettings& settings) : _settings(settings) {}

    void AddCurrencyAnimated(Currency& type, std::int32_t amount) override;

    const CurrenciesSettings& Settings() const { return _settings; }

private:
    // Held by reference, not copied, so the settings record must outlive the manager.
    const CurrenciesSettings& _settings;
};

}  // namespace Kelvadon::Core::CurrencySystem
