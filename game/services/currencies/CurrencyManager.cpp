/*
 * Adds to a currency through its own setter, so clamping at zero and the change event stay in one
 * place, and binds the manager in the container.
 */
#include "game/services/currencies/CurrencyManager.h"

#include <limits>

#include "engine/data/ObjectCodecs.h"
#include "engine/di/DiContainer.h"
#include "game/services/currencies/CurrenciesInstaller.h"
#include "game/services/currencies/Currency.h"

namespace Kelvadon::Core::CurrencySystem {

void CurrenciesSettings::Describe(Engine::Schema<CurrenciesSettings>& schema) {
    schema.Field("UseInGame", &CurrenciesSettings::UseInGame);
}

void CurrencyManager::AddCurrencyAnimated(Currency& type, std::int32_t amount) {
    // The sum is held within the 32-bit range instead of wrapping around.
    const std::int64_t sum = static_cast<std::int64_t>(type.Amount()) + amount;
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    // Adding 1000 to 2147483000 stores 2147483647. Only the top is bounded here: with a held
    // amount of zero or more, even the lowest negative addend fits in 32 bits.
    type.SetAmount(static_cast<std::int32_t>(sum > limit ? limit : sum));
}

void CurrenciesInstaller::InstallBindings() {
    Container().BindInterfacesAndSelfTo<CurrencyManager>().AsSingle();
}

}  // namespace Kelvadon::Core::CurrencySystem
