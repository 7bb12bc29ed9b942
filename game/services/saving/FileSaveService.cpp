#include "game/services/saving/FileSaveService.h"

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"
#include "game/services/currencies/Currency.h"
#include "game/services/saving/FileManager.h"
#include "game/services/saving/SaveFolderError.h"

namespace Kelvadon::Core::SavingService {

using CurrencySystem::Currency;
using CurrencySystem::SerializedCurrency;

// The saved entries of the currency restore: the ones from `Next` on are not restored yet. The restore walks
// this copy, so a save that rebuilds the profile's list meanwhile cannot disturb it.
struct FileSaveService::RestoreState {
    std::vector<SerializedCurrency> Entries;
    // Where the entries were read: the file named in a failure, and the JSON path of the list in it.
    std::string File;
    std::size_t Next = 0;

    bool IsPending() const { return Next < Entries.size(); }
};

namespace {

Engine::Log& GameLog() {
    return Engine::Runtime::RequireCurrent().GetLog();
}

// The rules of a save record that its schema alone does not state: the profile is there, no count is below
// zero, and the selected tier is one of the tiers the limits know. Each broken rule is one issue with its
// JSON path.
std::vector<Engine::DataIssue> RecordProblems(const nlohmann::ordered_json& json, const SaveData& record,
                                              const SaveRecordLimits& limits, const std::string& path) {
    if (!json.is_object() || !json.contains("Player")) {
        return {Engine::DataIssue{path, "$", "expected an object with the profile under the key \"Player\""}};
    }
    std::vector<Engine::DataIssue> problems;
    const auto atLeastZero = [&](const char* key, std::int32_t value, const char* what) {
        if (value < 0) {
            problems.push_back(Engine::DataIssue{
                path, std::string("$.Player.") + key,
                std::string("expected ") + what + " of 0 or more, found " + std::to_string(value)});
        }
    };
    const Game::Player::PlayerData& player = record.Player;
    atLeastZero("CompletedLevels", player.CompletedLevels, "a count");
    atLeastZero("_collectedUnits", player.CollectedUnits(), "a count");
    atLeastZero("_selectedRobotIndex", player.SelectedRobotIndex(), "a tier index");
    // The index only has to name a tier: one above the unlocked tiers is still a record the game reads.
    if (const std::int32_t selected = player.SelectedRobotIndex();
        limits.TierCount && selected >= *limits.TierCount) {
        problems.push_back(Engine::DataIssue{path, "$.Player._selectedRobotIndex",
                                             "expected a tier index of 0 to " +
                                                 std::to_string(*limits.TierCount - 1) + ", found " +
                                                 std::to_string(selected)});
    }
    return problems;
}

}  // namespace

FileSaveService::FileSaveService(SaveSettings& settings,
                                 const CurrencySystem::CurrenciesSettings& currenciesSettings,
                                 Game::ResourceProviders::IResourceProvider& resourceProvider,
                                 const SaveRecordLimits& limits)
    : _settings(settings),
      _currenciesSettings(currenciesSettings),
      _resourceProvider(resourceProvider),
      _limits(limits) {
    CheckFolder();
    LoadDataFromDisk();
    RestoreSavedCurrencies();
}

bool FileSaveService::IsRestoringCurrencies() const {
    return _restore && _restore->IsPending();
}

void FileSaveService::CheckFolder() const {
    const std::string& save = _settings.SaveFilename;
    const std::string& backup = _settings.BackupSaveFilename;
    // The files and the temporary files their writes go through.
    for (const std::string& name : {save, save + ".tmp", backup, backup + ".tmp"}) {
        if (auto what = FileManager::EntryInTheWay(name)) {
            const std::filesystem::path path = FileManager::PathOf(name);
            throw SaveFolderError("cannot use the data folder " + path.parent_path().string() + ": " +
                                  path.string() + " is " + *what +
                                  ", where the save keeps a file; move it out of the way");
        }
    }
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
        if (std::vector<Engine::DataIssue> problems = RecordProblems(json, scratch, _limits, path);
            !problems.empty()) {
            throw Engine::DataError(std::move(problems));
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
        _loadedFile = FileManager::PathOf(_settings.SaveFilename).string();
        _rotateBackup = true;
        return;
    }
    const FileState backup = ReadSaveFile(_settings.BackupSaveFilename, false);
    if (backup == FileState::Good) {
        _loadedFrom = LoadSource::BackupFile;
        _loadedFile = FileManager::PathOf(_settings.BackupSaveFilename).string();
        GameLog().Info("Loaded the profile from the backup " + _settings.BackupSaveFilename);
    }
    // The empty file of a first start may become the backup; a refused file, or one that would take the
    // place of an existing backup, stays where it is until a good save replaces it.
    _rotateBackup = (main == FileState::Missing || main == FileState::Empty) && backup == FileState::Missing;
}

void FileSaveService::RestoreSavedCurrencies() {
    _restore = std::make_shared<RestoreState>();
    _restore->Entries = _settings.SaveData.Player.Currencies;
    _restore->File = _loadedFile.empty() ? std::string("the initial profile") : _loadedFile;
    if (_restore->Entries.empty()) {
        return;
    }
    RestoreAsync(GetLifespan().Ref(), _restore, _resourceProvider).Forget();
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
        // The previous save becomes the backup without being rewritten.
        FileManager::LinkFile(_settings.SaveFilename, _settings.BackupSaveFilename);
    }
    if (!FileManager::WriteToFile(_settings.SaveFilename, text)) {
        _lastSaveFailed = true;
        return;
    }
    _lastSaveFailed = false;
    _rotateBackup = true;
    GameLog().Info("Save successful " + _settings.SaveFilename);
}

Engine::Task<> FileSaveService::RestoreAsync(Engine::LifespanRef service, std::shared_ptr<RestoreState> state,
                                             Game::ResourceProviders::IResourceProvider& resourceProvider) {
    co_await Engine::OwnedBy(service);
    try {
        while (state->IsPending()) {
            const SerializedCurrency entry = state->Entries[state->Next];
            Currency* currency = co_await resourceProvider.LoadAssetAsync<Currency>(entry.CurrencyGuid);
            currency->SetAmount(entry.Amount);
            ++state->Next;
        }
    } catch (const std::exception& failure) {
        // The restore stops at the entry that failed; that entry and the ones after it keep their current
        // amounts. The line names the entry where it was read.
        GameLog().Error("Failed to restore the saved currency " + state->File + ": $.Player.Currencies[" +
                        std::to_string(state->Next) + "].CurrencyGuid: " + failure.what());
        state->Next = state->Entries.size();
    } catch (...) {
        state->Next = state->Entries.size();
        throw;
    }
}

}  // namespace Kelvadon::Core::SavingService
