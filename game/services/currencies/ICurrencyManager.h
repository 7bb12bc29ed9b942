#pragma once

#include <cstdint>

namespace Kelvadon::Core::CurrencySystem {

class Currency;

class ICurrencyManager {
public:
    virtual ~ICurrencyManager() = default;
    // Adds `amount` (which may be negative) to the currency's amount through its setter.
    virtual void AddCurrencyAnimated(Currency& type, std::int32_t amount) = 0;
};

}  // namespace Kelvadon::Core::CurrencySystem
