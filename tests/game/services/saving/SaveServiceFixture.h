#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/currencies/CurrenciesSettings.h"
#include "game/services/currencies/Currency.h"
#include "game/services/resources/AssetSystemResourceProvider.h"
#include "game/services/saving/FileSaveService.h"
#include "game/services/saving/SaveSettings.h"
#include "tests/game/services/ServicesFixture.h"

namespace ServicesTest {

using Kelvadon::Core::CurrencySystem::CurrenciesSettings;
using Kelvadon::Core::CurrencySystem::Currency;
using Kelvadon::Core::SavingService::FileSaveService;
using Kelvadon::Core::SavingService::SaveSettings;
using Kelvadon::Game::ResourceProviders::AssetSystemResourceProvider;

// The save service as the project context makes it: the settings asset of the content, the currencies in
// use, the asset provider and the limits of a record.
class SaveServiceFixture : public ServicesFixture {
public:
    SaveSettings& Settings() { return Assets().LoadAsset<SaveSettings>("save-settings"); }
    Currency& CurrencyOf(const std::string& id) { return Assets().LoadAsset<Currency>(id); }

    void UseInGame(const std::vector<std::string>& ids) {
        currencies.UseInGame.clear();
        for (const std::string& id : ids) {
            currencies.UseInGame.push_back(&CurrencyOf(id));
        }
    }

protected:
    FileSaveService& StartService() {
        service.emplace(Settings(), currencies, provider, limits);
        return *service;
    }

    // Ends the run and starts a new one on the same folder, with a new service.
    FileSaveService& Restart(const std::vector<std::string>& useInGame = {}) {
        service.reset();
        StartRuntime();
        UseInGame(useInGame);
        return StartService();
    }

    void TearDown() override {
        service.reset();
        ServicesFixture::TearDown();
    }

    CurrenciesSettings currencies;
    AssetSystemResourceProvider provider;
    // What the composition knows of the game's tiers; none unless a test gives them.
    Kelvadon::Core::SavingService::SaveRecordLimits limits;
    std::optional<FileSaveService> service;
};

}  // namespace ServicesTest
