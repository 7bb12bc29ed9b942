/*
 * Checks that a currency's amount stays at zero or above whether it is set directly, taken from an
 * asset's start count or added through the manager. The tests compare the values raised by
 * CountChanged as well as the amount left, because a clamped write can raise an event without
 * changing the stored number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/di/DiContainer.h"
#include "game/services/currencies/CurrenciesInstaller.h"
#include "game/services/currencies/CurrenciesSettings.h"
#include "game/services/currencies/Currency.h"
#include "game/services/currencies/CurrencyManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using namespace ServicesTest;
using Kelvadon::Core::CurrencySystem::CurrenciesInstaller;
using Kelvadon::Core::CurrencySystem::CurrenciesSettings;
using Kelvadon::Core::CurrencySystem::Currency;
using Kelvadon::Core::CurrencySystem::CurrencyManager;
using Kelvadon::Core::CurrencySystem::ICurrencyManager;

class CurrencyTest : public ServicesFixture {};

TEST_F(CurrencyTest, AmountClampsAtZeroAndAnnouncesOnlyChanges) {
    struct Case {
        int from;
        int set;
        int stored;
        std::vector<int> raised;
    };
    const std::vector<Case> cases = {
        {3, 3, 3, {}},    // the current value: nothing
        {0, -1, 0, {0}},  // negative at 0: stores 0 again and says so
        {3, -5, 0, {0}},  // clamped
        {3, 10, 10, {10}}, {0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.set);
        Currency currency;
        currency.SetAmount(c.from);
        std::vector<int> raised;
        // Subscribed after the first SetAmount, so raised holds only what the second call
        // announces: {10} for 3 -> 10, not {3, 10}.
        currency.CountChanged.SubscribeForever([&](int amount) { raised.push_back(amount); });
        currency.SetAmount(c.set);
        EXPECT_EQ(currency.Amount(), c.stored);
        EXPECT_EQ(raised, c.raised);
    }
}

TEST_F(CurrencyTest, ALoadedCurrencyStartsFromItsStartCount) {
    EXPECT_EQ(Assets().LoadAsset<Currency>("coins").Amount(), 0);
    EXPECT_EQ(Assets().LoadAsset<Currency>("gems").Amount(), 5);
    EXPECT_EQ(Assets().LoadAsset<Currency>("debt").Amount(), 0);  // a negative start count starts at 0
    EXPECT_EQ(Assets().LoadAsset<Currency>("gems").StartCount(), 5);
    // The serialized form pairs the asset's identifier with its current amount, which is still the
    // start count here.
    const auto saved = Assets().LoadAsset<Currency>("gems").GetSerializedCurrency();
    EXPECT_EQ(saved.CurrencyGuid, "gems");
    EXPECT_EQ(saved.Amount, 5);
}

TEST_F(CurrencyTest, TheManagerAddsThroughTheSetter) {
    CurrenciesSettings settings;
    auto container = Engine::DiContainer::Create();
    container->BindInstance(settings);
    container->Install<CurrenciesInstaller>();
    container->Start();
    ICurrencyManager& manager = container->Resolve<ICurrencyManager>();
    // The cast gives both sides the same pointer type, so this compares the identity of one object
    // bound under its interface and its own class.
    EXPECT_EQ(&manager, static_cast<ICurrencyManager*>(&container->Resolve<CurrencyManager>()));
    Currency currency;
    currency.SetAmount(4);
    std::vector<int> raised;
    currency.CountChanged.SubscribeForever([&](int amount) { raised.push_back(amount); });
    // 4 + 6 raises 10, 10 - 20 is clamped and raises 0, and adding 0 to 0 sets the current value
    // and raises nothing.
    manager.AddCurrencyAnimated(currency, 6);
    manager.AddCurrencyAnimated(currency, -20);
    manager.AddCurrencyAnimated(currency, 0);
    EXPECT_EQ(currency.Amount(), 0);
    EXPECT_EQ(raised, (std::vector<int>{10, 0}));
}

}  // namespace
