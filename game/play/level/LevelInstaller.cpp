/*
 * Fills the level's container: first the level's own records and scene references, then the win
 * condition chosen by the LevelData, then the spawner with its position generator and two unit
 * pools. Construct must run before InstallBindings, because the pool templates come from the
 * settings it stores.
 */
#include "game/play/level/LevelInstaller.h"

#include "game/foundation/random/NavMeshRandomPositionGenerator.h"
#include "game/play/PoolTemplate.h"
#include "game/play/level/CollectAllUnitsCondition.h"
#include "game/play/level/KillAllWinCondition.h"
#include "game/play/units/UnitSpawner.h"

namespace Kelvadon::Game::Level {

void LevelInstaller::Construct(const Units::UnitCommonSettings& unitCommonSettings) {
    _unitCommonSettings = &unitCommonSettings;
}

void LevelInstaller::InstallBindings() {
    // Injection of this field is optional, so null can still arrive here; the test must precede
    // the dereferences below.
    if (_levelData == nullptr) {
        Engine::ThrowConfigurationError(*this, "no LevelData is set or bound above the level");
    }
    Engine::DiContainer& container = Container();
    // The id must match the one in LevelFacade::Construct, since the type Transform alone does not
    // tell which transform is meant.
    container.Bind<Engine::Transform>()
        .WithId("PlayerStartingPoint")
        .FromInstance(Required(_playerStartingPoint, "_playerStartingPoint"))
        .IfNotBound();
    container.BindInstance(Required(_navMeshSurface, "_navMeshSurface")).IfNotBound();
    container.BindInstance(Required(_finishFacade, "_finishFacade")).IfNotBound();
    container.BindInstance(*_levelData).IfNotBound();
    // UnitSpawner asks for its Settings type and not for the LevelData, so the nested member gets
    // a binding of its own.
    container.BindInstance(_levelData->UnitSpawner).IfNotBound();
    container.BindInstance(Required(_levelFacade, "_levelFacade")).IfNotBound();
    InstallWinCondition();
    InstallUnitSpawner();
}

void LevelInstaller::InstallWinCondition() {
    using WinConditions::WinConditionType;
    switch (_levelData->WinConditionType) {
        case WinConditionType::CollectAll:
            Container().BindInterfacesTo<WinConditions::CollectAllUnitsCondition>().AsSingle();
            break;
        // A LevelData that leaves the field untouched lands here, as KillAll is its default.
        case WinConditionType::KillAll:
            Container().BindInterfacesTo<WinConditions::KillAllWinCondition>().AsSingle();
            break;
    }
    // Any other value binds nothing: the finish zone then cannot be given a win condition and the level's
    // creation fails with the container's report.
}

void LevelInstaller::InstallUnitSpawner() {
    if (_unitCommonSettings == nullptr) {
        Engine::ThrowConfigurationError(*this, "not injected (no UnitCommonSettings from the game settings)");
    }
    Engine::DiContainer& container = Container();
    // Bound through its interfaces, IInitializable and ITickable, which is how the first batch and
    // the per-frame spawning get driven.
    container.BindInterfacesTo<_wq682::Code::Units::UnitSpawner>().AsSingle();
    container.Bind<Utils::RandomPositionGenerators::IRandomPositionGenerator>()
        .To<Utils::RandomPositionGenerators::NavMeshRandomPositionGenerator>()
        .AsSingle();
    const Engine::SceneObject& unit =
        PoolTemplate(*this, "LevelInstaller", _unitCommonSettings->Template, "UnitCommonSettings.Template");
    const Engine::SceneObject& flyUnit = PoolTemplate(
        *this, "LevelInstaller", _unitCommonSettings->FlyUnitTemplate, "UnitCommonSettings.FlyUnitTemplate");
    // Ten is only the starting size: a level with default settings opens with 5 units, but its
    // settings allow up to 200.
    container.BindFactory<Units::UnitFacade::Factory>().FromPool<UnitFacadeMemoryPool>(
        Engine::MemoryPoolOptions{}.WithInitialSize(10).FromTemplate(unit).UnderGroup("Pool_Units"));
    // A flying copy is taken for each collected unit and returned on arrival, so the number in use
    // depends on how many units are collected within one flight time.
    container.BindFactory<Units::UnitFlyFacade::Factory>().FromPool<UnitFlyMemoryPool>(
        Engine::MemoryPoolOptions{}.WithInitialSize(10).FromTemplate(flyUnit).UnderGroup("Pool_FlyUnits"));
}

}  // namespace Kelvadon::Game::Level
