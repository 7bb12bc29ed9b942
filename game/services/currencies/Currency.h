#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/data/Schema.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/SerializableAsset.h"
#include "game/services/currencies/SerializedCurrency.h"

namespace Kelvadon::Core::CurrencySystem {

// A currency: a designer asset that carries its own running amount. The amount starts from the start count
// when the asset is loaded, never goes below zero and announces every change with the stored amount. One
// asset is one object for the whole run, shared by every holder.
class Currency : public SerializableAsset {
public:
    Currency() = default;

    virtual std::int32_t Amount() const { return _currentAmount; }
    // Setting the current value does nothing; any other value is clamped at zero, stored and announced.
    virtual void SetAmount(std::int32_t value);

    // Raised with the stored amount.
    Engine::Event<std::int32_t> CountChanged;

    // The saved form: this currency's identifier and current amount.
    SerializedCurrency GetSerializedCurrency() const { return SerializedCurrency(Guid(), Amount()); }

    std::int32_t StartCount() const { return _startCount; }
    Engine::Sprite* ShopIcon = nullptr;

    static void Describe(Engine::Schema<Currency>& schema);

protected:
    // The asset is enabled when it is loaded: its amount becomes the start count.
    void OnLoaded() override;

private:
    std::int32_t _startCount = 0;
    std::int32_t _currentAmount = 0;
};

}  // namespace Kelvadon::Core::CurrencySystem
