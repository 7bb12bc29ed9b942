/*
 * Fills the scene's container in one pass. Construct has to run before InstallBindings, because
 * the bullet and popup steps dereference the two settings pointers it stores. Pool templates are
 * resolved while binding, so an unset reference stops the installation instead of surfacing at the
 * first spawn.
 */
#include "game/play/GameInstaller.h"

#include <stdexcept>
#include <string>

#include "game/combat/enemy/EnemyRegistry.h"
#include "game/foundation/registries/UnitRegistry.h"
#include "game/play/GameHandler.h"
#include "game/play/PoolTemplate.h"

namespace Kelvadon::Game {

void GameInstaller::Construct(const Shooting::ShootingCommonSettings& shootingCommonSettings,
                              const DamageSystem::DamagePopupManager::Settings& damagePopupSettings) {
    // Only the addresses are kept, so both settings objects must stay alive until InstallBindings
    // has read them.
    _shootingCommonSettings = &shootingCommonSettings;
    _damagePopupSettings = &damagePopupSettings;
}

void GameInstaller::InstallBindings() {
    Engine::Scene* scene = GetSceneObject().GetScene();
    if (scene == nullptr) {
        throw std::logic_error("GameInstaller on \"" + GetSceneObject().Name() + "\" belongs to no scene");
    }
    Engine::DiContainer& container = Container();
    // Supplies the Engine::Scene reference that GameHandler takes in its constructor.
    container.BindInstance(*scene);
    // Binding the interfaces along with the class lets the handler be resolved as an
    // IInitializable too, with one shared instance behind both.
    container.BindInterfacesAndSelfTo<GameHandler>().AsSingle();
    container.Bind<Enemy::EnemyRegistry>().AsSingle();
    container.Bind<Units::UnitRegistry>().AsSingle();
    InstallBullets();
    InstallDamagePopups();
}

void GameInstaller::InstallBullets() {
    const Engine::SceneObject& player = PoolTemplate(
        *this, "GameInstaller", _shootingCommonSettings->PlayerBullet, "ShootingCommonSettings.PlayerBullet");
    const Engine::SceneObject& enemy = PoolTemplate(
        *this, "GameInstaller", _shootingCommonSettings->EnemyBullet, "ShootingCommonSettings.EnemyBullet");
    // Both bullet factories have the same type, so the identifier alone tells them apart.
    // Injection sites must match the spelling exactly: singular for the player, plural for the
    // enemy.
    Container()
        .BindFactory<Shooting::BulletFacade::Factory>()
        .WithId("PlayerBullet")
        .FromPool<BulletFacadeMemoryPool>(
            Engine::MemoryPoolOptions{}.WithInitialSize(10).FromTemplate(player).UnderGroup(
                "Pool_PlayerBullets"));
    Container()
        .BindFactory<Shooting::BulletFacade::Factory>()
        .WithId("EnemyBullets")
        .FromPool<BulletFacadeMemoryPool>(
            Engine::MemoryPoolOptions{}.WithInitialSize(20).FromTemplate(enemy).UnderGroup(
                "Pool_EnemyBullets"));
}

void GameInstaller::InstallDamagePopups() {
    Container().Bind<DamageSystem::IDamagePopupService>().To<DamageSystem::DamagePopupManager>().AsSingle();
    const Engine::SceneObject& popup = PoolTemplate(*this, "GameInstaller", _damagePopupSettings->Template,
                                                    "DamagePopupManager.Settings.Template");
    // No identifier is needed here, as this installer binds just one factory of this type.
    Container().BindFactory<DamageSystem::DamagePopup::Factory>().FromPool<DamagePopupMemoryPool>(
        Engine::MemoryPoolOptions{}.WithInitialSize(15).FromTemplate(popup).UnderGroup("Pool_DamagePopup"));
}

}  // namespace Kelvadon::Game
