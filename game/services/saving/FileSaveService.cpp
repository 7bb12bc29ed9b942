#include "game/services/saving/FileSaveService.h"

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"
#include "game/services/currencies/Currency.h"
#include "game/services/saving/FileManager.h"

namespace Kelvadon::Core::SavingService {

using CurrencySystem::Currency;
using CurrencySystem::SerializedCurrency;

// The saved entries of the currency restore: the ones from `Next` on are not restored yet. The restore walks
// this copy, so a save that rebuilds the profile's list meanwhile cannot disturb it.
struct FileSaveService::RestoreState {
    std::vector<SerializedCurrency> Entries;
    std::size_t Next = 0;
    bool ServiceAlive = true;

    bool IsPending() const { return Next < Entries.size(); }
};

namespace {

Engine::Log& GameLog() {
    return Engine::Runtime::RequireCurrent().GetLog();
}

}  // namespace

FileSaveService::FileSaveService(SaveSettings& settings,
                                 const CurrencySystem::CurrenciesSettings& currenciesSettings,
                                 Game::ResourceProviders::IResourceProvider& resourceProvider)
    : _settings(settings), _currenciesSettings(currenciesSettings), _resourceProvider(resourceProvider) {
    LoadDataFromDisk();
    RestoreSavedCurrencies();
}

FileSaveService::~FileSaveService() {
    if (_restore) {
        _restore->ServiceAlive = false;
    }
}

bool FileSaveService::IsRestoringCurrencies() const {
    return _restore && _restore->IsPending();
}

FileSaveService::FileState FileSaveService::ReadSaveFile(const std::string& fileName,
                                                         bool createWhenMissing) {
    const bool existed = FileManager::Exists(fileName);
    if (!existed && !createWhenMissing) {
        return FileState::Missing;
    }
    std::string text;
    if (!FileManager::LoadFromFile(fileName, text)) {
        return FileState::Refused;  // the read failure is logged
    }
    if (Engine::IsBlankText(text)) {
        return existed ? FileState::Empty : FileState::Missing;
    }
    const std::string path = FileManager::PathOf(fileName).string();
    // The text is checked on a scratch record first, so a damaged file changes nothing.
    SaveData scratch;
    try {
        const nlohmann::ordered_json json = Engine::ParseJson(text, path);
        Engine::ReadContext check(path, Engine::UnknownKeys::Ignore);
        Engine::ReadJson(scratch, json, check);
        check.RunDeferred();
        if (check.HasIssues()) {
            throw Engine::DataError(check.TakeIssues());
        }
        Engine::ReadContext apply(path, Engine::UnknownKeys::Ignore);
        Engine::ReadJson(_settings.SaveData, json, apply);
        apply.RunDeferred();
    } catch (const Engine::DataError& error) {
        GameLog().Error("Refused the save file " + path + ", it is not a valid save record: " + error.what());
        return FileState::Refused;
    }
    return FileState::Good;
}

void FileSaveService::LoadDataFromDisk() {
    const FileState main = ReadSaveFile(_settings.SaveFilename, true);
    if (main == FileState::Good) {
        _loadedFrom = LoadSource::SaveFile;
        _rotateBackup = true;
        return;
    }
    const FileState backup = ReadSaveFile(_settings.BackupSaveFilename, false);
    if (backup == FileState::Good) {
        _loadedFrom = LoadSource::BackupFile;
        GameLog().Info("Loaded the profile from the backup " + _settings.BackupSaveFilename);
    }
    // The empty file of a first start may become the backup; a refused file, or one that would take the
    // place of an existing backup, stays where it is until a good save replaces it.
    _rotateBackup = (main == FileState::Missing || main == FileState::Empty) && backup == FileState::Missing;
}

void FileSaveService::RestoreSavedCurrencies() {
    _restore = std::make_shared<RestoreState>();
    _restore->Entries = _settings.SaveData.Player.Currencies;
    if (_restore->Entries.empty()) {
        return;
    }
    RestoreAsync(_restore, _resourceProvider).Forget();
}

void FileSaveService::RebuildSavedCurrencies() {
    std::vector<SerializedCurrency>& saved = _settings.SaveData.Player.Currencies;
    saved.clear();
    for (const Currency* currency : _currenciesSettings.UseInGame) {
        if (currency == nullptr) {
            continue;
        }
        SerializedCurrency entry = currency->GetSerializedCurrency();
        // An amount still waiting for its restore is saved as it was read, not as the start count.
        if (_restore) {
            for (std::size_t i = _restore->Next; i < _restore->Entries.size(); ++i) {
                if (_restore->Entries[i].CurrencyGuid == entry.CurrencyGuid) {
                    entry.Amount = _restore->Entries[i].Amount;
                }
            }
        }
        saved.push_back(std::move(entry));
    }
}

void FileSaveService::SaveAll() {
    RebuildSavedCurrencies();
    const std::string text = _settings.SaveData.ToJson();
    if (_rotateBackup && FileManager::Exists(_settings.SaveFilename)) {
        // A failed backup is logged; the save itself is still written (it replaces the file atomically).
        FileManager::CopyFile(_settings.SaveFilename, _settings.BackupSaveFilename);
    }
    if (!FileManager::WriteToFile(_settings.SaveFilename, text)) {
        return;
    }
    _rotateBackup = true;
    GameLog().Info("Save successful " + _settings.SaveFilename);
}

Engine::Task<> FileSaveService::RestoreAsync(std::shared_ptr<RestoreState> state,
                                             Game::ResourceProviders::IResourceProvider& resourceProvider) {
    try {
        while (state->ServiceAlive && state->IsPending()) {
            const SerializedCurrency entry = state->Entries[state->Next];
            Currency* currency = co_await resourceProvider.LoadAssetAsync<Currency>(entry.CurrencyGuid);
            if (!state->ServiceAlive) {
                co_return;
            }
            currency->SetAmount(entry.Amount);
            ++state->Next;
        }
    } catch (...) {
        // The restore stops at the entry that failed; that entry and the ones after it keep their current
        // amounts, and the failure is logged as an unhandled error of this task.
        state->Next = state->Entries.size();
        throw;
    }
}

}  // namespace Kelvadon::Core::SavingService
