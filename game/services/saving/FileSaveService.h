#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Lifespan.h"
#include "engine/di/Deps.h"
#include "game/services/currencies/CurrenciesSettings.h"
#include "game/services/currencies/SerializedCurrency.h"
#include "game/services/resources/IResourceProvider.h"
#include "game/services/saving/ISaveService.h"
#include "game/services/saving/SaveRecordLimits.h"
#include "game/services/saving/SaveSettings.h"

namespace Kelvadon::Core::SavingService {

// The save service. Created once, it reads the save file into the shared profile (in place: the objects
// keep their identity) and starts restoring the saved currency amounts; SaveAll writes the whole profile.
//
// The save file is replaced atomically and the previous save is kept as the backup, so the save file is at
// every moment either the previous complete save or the new one. At start a save file that is missing,
// empty or not a valid save record is passed over for the backup, read the same way; when neither is
// usable the initial profile stays. A refused file is named in one error line and left as it is until a
// good save replaces it. A valid save record is an object with the profile under "Player", each key once,
// with no count below zero (levels, units, the selected tier) and, where the limits give the number of
// tiers, a selected tier that is one of them. The constructor throws SaveFolderError when
// an entry that is not a file (a folder, for example) sits under the name of the save, of its backup or of
// their temporary files. The restore of the currency amounts stops with the service.
class FileSaveService final : public ISaveService, public Engine::HasLifespan {
public:
    using Implements = Engine::Interfaces<ISaveService>;
    using Inject = Engine::Deps<SaveSettings&, const CurrencySystem::CurrenciesSettings&,
                                Game::ResourceProviders::IResourceProvider&, const SaveRecordLimits&>;

    // Where the profile of this run came from.
    enum class LoadSource { InitialProfile, SaveFile, BackupFile };

    FileSaveService(SaveSettings& settings, const CurrencySystem::CurrenciesSettings& currenciesSettings,
                    Game::ResourceProviders::IResourceProvider& resourceProvider,
                    const SaveRecordLimits& limits = {});
    ~FileSaveService() override = default;
    FileSaveService(const FileSaveService&) = delete;
    FileSaveService& operator=(const FileSaveService&) = delete;

    void SaveAll() override;

    LoadSource LoadedFrom() const { return _loadedFrom; }
    // Whether the last SaveAll of this run failed to write the save file (false before the first).
    bool LastSaveFailed() const { return _lastSaveFailed; }
    // Whether saved currency amounts are still waiting for their currency lookup.
    bool IsRestoringCurrencies() const;

private:
    enum class FileState { Missing, Empty, Good, Refused };
    struct RestoreState;

    void CheckFolder() const;
    void LoadDataFromDisk();
    FileState ReadSaveFile(const std::string& fileName, bool createWhenMissing);
    void RestoreSavedCurrencies();
    void RebuildSavedCurrencies();
    static Engine::Task<> RestoreAsync(Engine::LifespanRef service, std::shared_ptr<RestoreState> state,
                                       Game::ResourceProviders::IResourceProvider& resourceProvider);

    SaveSettings& _settings;
    const CurrencySystem::CurrenciesSettings& _currenciesSettings;
    Game::ResourceProviders::IResourceProvider& _resourceProvider;
    SaveRecordLimits _limits;
    LoadSource _loadedFrom = LoadSource::InitialProfile;
    std::string _loadedFile;  // the full path of the file the profile was read from; empty for none
    // Whether the file now under the save name may become the backup at the next save: true once it is a
    // good save, or when it is the empty file of a first start and no backup exists.
    bool _rotateBackup = false;
    bool _lastSaveFailed = false;
    std::shared_ptr<RestoreState> _restore;
};

}  // namespace Kelvadon::Core::SavingService
