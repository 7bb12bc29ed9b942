#pragma once

#include <cstdint>
#include <string>

#include "engine/data/Schema.h"

namespace Kelvadon::Core::CurrencySystem {

// The saved form of one currency: its identifier and its amount.
struct SerializedCurrency {
    std::string CurrencyGuid;
    std::int32_t Amount = 0;

    SerializedCurrency() = default;
    SerializedCurrency(std::string currencyGuid, std::int32_t amount)
        : CurrencyGuid(std::move(currencyGuid)), Amount(amount) {}

    static void Describe(Engine::Schema<SerializedCurrency>& schema);

    friend bool operator==(const SerializedCurrency&, const SerializedCurrency&) = default;
};

}  // namespace Kelvadon::Core::CurrencySystem
