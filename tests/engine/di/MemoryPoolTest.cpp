/*
 * Tests memory pools that sit behind factories, in a loaded scene with real scene objects. The
 * fixture loads a scene whose installers bind a journal and two bullet pools, so each test starts
 * with filled pools. Create on a factory takes a member from its pool and activates it, and
 * Despawn switches it off and keeps it for reuse. The bullets log their injection and lifecycle
 * calls in the journal, which is how the tests check order and reuse. The last test builds a pool
 * inside an object context instead of a scene context.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/di/ContextRegistry.h"
#include "engine/di/DiTypes.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/MemoryPool.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/SceneContext.h"
#include "tests/engine/di/Journal.h"
#include "tests/support/CloneFields.h"
#include "tests/support/RuntimeFixture.h"

namespace DiTest::Pools {

using Engine::ContainerError;
using Engine::DiContainer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct BulletInfo {
    int Damage = 0;
};

// Construct must run before any other callback, since each of them writes through _journal, which
// is null until then.
class BulletFacade : public Engine::Behaviour, public Engine::Injectable<BulletFacade> {
public:
    class Factory : public Engine::PlaceholderFactory<BulletFacade*, const BulletInfo&> {};

    void Construct(Journal& journal) {
        _journal = &journal;
        Add("inject");
    }

    // Receives the arguments of the factory's Create, followed by the pool that made the call. The
    // pool is kept so that Dispose can give the bullet back.
    void OnSpawned(const BulletInfo& info, Engine::IMemoryPool& pool) {
        _pool = &pool;
        Damage = info.Damage;
        Add("spawned " + std::to_string(info.Damage) +
            (GetSceneObject().ActiveSelf() ? " active" : " inactive"));
    }
    // Forgets the pool, so Dispose must not be called again until the next spawn: it would go
    // through a null pointer.
    void OnDespawned() {
        Add(std::string("despawned") + (GetSceneObject().ActiveSelf() ? " active" : " inactive"));
        _pool = nullptr;
    }
    // Takes the bullet out of play.
    void Dispose() { _pool->Despawn(*this); }
    // Null while the bullet is idle, so a test that needs the pool after a despawn has to fetch it
    // before.
    Engine::IMemoryPool* Pool() const { return _pool; }

    int Damage = 0;

protected:
    void OnCreated() override { Add("created"); }
    void OnEnabled() override { Add("enabled"); }
    void OnDisabled() override { Add("disabled"); }

private:
    // The line ends with the object's name, which tells clones of the player template from clones
    // of the enemy template.
    void Add(const std::string& what) { _journal->Add(what + " " + GetSceneObject().Name()); }

    Journal* _journal = nullptr;
    Engine::IMemoryPool* _pool = nullptr;
};

class BulletFacadeMemoryPool : public Engine::MemoryPool<BulletFacade, const BulletInfo&> {};

// Declares the two bullet pools of a scene as the game scene's installer does.
class GameInstaller : public Engine::ComponentInstaller {
public:
    // Both templates must be set before InstallBindings runs, because it dereferences them.
    const Engine::SceneObject* PlayerBullet = nullptr;
    const Engine::SceneObject* EnemyBullet = nullptr;

    // Both bindings use the same factory and pool types. Only the identifier tells them apart, and
    // each has its own template, size and group.
    void InstallBindings() override {
        Container()
            .BindFactory<BulletFacade::Factory>()
            .WithId("PlayerBullet")
            .FromPool<BulletFacadeMemoryPool>(Engine::MemoryPoolOptions{}
                                                  .WithInitialSize(10)
                                                  .FromTemplate(*PlayerBullet)
                                                  .UnderGroup("Pool_PlayerBullets"));
        Container()
            .BindFactory<BulletFacade::Factory>()
            .WithId("EnemyBullets")
            .FromPool<BulletFacadeMemoryPool>(Engine::MemoryPoolOptions{}
                                                  .WithInitialSize(20)
                                                  .FromTemplate(*EnemyBullet)
                                                  .UnderGroup("Pool_EnemyBullets"));
    }
};

class MemoryPoolTest : public TestSupport::RuntimeFixture {
protected:
    // The templates are created by their member initialisers, which run before this body, so
    // components can be added to them at once.
    MemoryPoolTest() {
        playerBullet->AddComponent<BulletFacade>();
        enemyBullet->AddComponent<BulletFacade>();
        // Scene contexts are composed by the runtime's context registry (made with the project context when
        // there is one).
        Engine::ContextRegistry::Of(runtime);
        // The function only describes the scene here; it is called when the scene is loaded. It
        // captures this, so the fixture must still exist by then.
        runtime.Scenes().SetBuildList({{"Game", [this](Engine::Scene& built) {
                                            Engine::SceneObject& root = built.CreateObject("SceneContext");
                                            auto& context = root.AddComponent<Engine::SceneContext>();
                                            auto& installer = root.AddComponent<GameInstaller>();
                                            // These pointers are set while the scene is being
                                            // built, ahead of the installer's use of them.
                                            installer.PlayerBullet = playerBullet.get();
                                            installer.EnemyBullet = enemyBullet.get();
                                            context.Installers.push_back(&installer);
                                            auto& journalHolder = root.AddComponent<JournalInstaller>();
                                            journalHolder.Target = &journal;
                                            // Inserted at the front, so the order is journal
                                            // first, then the pools. The bullets need a bound
                                            // Journal when they are injected.
                                            context.Installers.insert(context.Installers.begin(),
                                                                      &journalHolder);
                                        }}});
        // Loading is asynchronous. One frame completes it, and only then is the scene taken from
        // the operation.
        auto operation = runtime.Scenes().LoadSceneAsync("Game");
        runtime.Frame(kFrame);
        game = operation->GetScene();
        // Points at the container owned by the scene's context, so it is valid only while that
        // scene is loaded.
        container = &game->Find("SceneContext")->GetComponent<Engine::SceneContext>()->Container();
    }

    class JournalInstaller : public Engine::ComponentInstaller {
    public:
        Journal* Target = nullptr;
        void InstallBindings() override { Container().BindInstance(*Target); }
    };

    // The identifier is required, as neither factory can be resolved without one.
    BulletFacade::Factory& Factory(const char* id) { return container->Resolve<BulletFacade::Factory>(id); }
    std::vector<std::string> Take() { return std::exchange(journal.Lines, {}); }

    Journal journal;
    std::unique_ptr<Engine::SceneObject> playerBullet =
        Engine::SceneObject::CreateDetached(runtime, "PlayerBullet");
    std::unique_ptr<Engine::SceneObject> enemyBullet =
        Engine::SceneObject::CreateDetached(runtime, "EnemyBullet");
    Engine::Scene* game = nullptr;
    DiContainer* container = nullptr;
};

TEST_F(MemoryPoolTest, APoolMakesItsInitialMembersInjectedAndIdleUnderItsGroup) {
    Engine::SceneObject* group = game->Find("Pool_PlayerBullets");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Parent(), nullptr) << "the group of a scene's pool is a root object of the scene";
    // The pools were filled during the load in the fixture's constructor. Nothing has been spawned
    // yet.
    ASSERT_EQ(group->ChildCount(), 10u);
    for (Engine::SceneObject* member : group->Children()) {
        EXPECT_FALSE(member->ActiveSelf());
        EXPECT_EQ(member->Name(), "PlayerBullet(Clone)");
    }
    ASSERT_NE(game->Find("Pool_EnemyBullets"), nullptr);
    EXPECT_EQ(game->Find("Pool_EnemyBullets")->ChildCount(), 20u);
    std::vector<std::string> lines = Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "inject PlayerBullet(Clone)"), 10);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "inject EnemyBullet(Clone)"), 20);
    // 10 player and 20 enemy injections make 30 lines. An extra "created" or "enabled" line would
    // break this count.
    EXPECT_EQ(lines.size(), 30u) << "idle members receive no lifecycle calls";
}

TEST_F(MemoryPoolTest, SpawnActivatesBeforeTheSpawnEntryAndDespawnDeactivatesAfterTheDespawnEntry) {
    // Drops the 30 injection lines left by the fixture.
    Take();
    BulletFacade* bullet = Factory("PlayerBullet").Create(BulletInfo{5});
    // A member is created and enabled on its first activation, so both lines come before the spawn
    // entry, which already sees the object as active.
    EXPECT_THAT(Take(), ElementsAre("created PlayerBullet(Clone)", "enabled PlayerBullet(Clone)",
                                    "spawned 5 active PlayerBullet(Clone)"));
    EXPECT_EQ(bullet->Damage, 5);

    bullet->Dispose();
    // The reverse order: the despawn entry still sees an active object, and "disabled" follows.
    EXPECT_THAT(Take(), ElementsAre("despawned active PlayerBullet(Clone)", "disabled PlayerBullet(Clone)"));
    // The pointer may still be used after Dispose, because the pool keeps the object and does not
    // destroy it.
    EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
    EXPECT_EQ(bullet->GetSceneObject().Parent(), game->Find("Pool_PlayerBullets")) << "kept under its group";

    EXPECT_EQ(Factory("PlayerBullet").Create(BulletInfo{6}), bullet) << "an idle member is taken again";
    // On reuse there is no second "inject" or "created" line, so state from an earlier life has to
    // be reset in OnSpawned, as Damage is.
    EXPECT_THAT(Take(), ElementsAre("enabled PlayerBullet(Clone)", "spawned 6 active PlayerBullet(Clone)"));
}

TEST_F(MemoryPoolTest, AnEmptyPoolGrowsWithoutMaximum) {
    std::vector<BulletFacade*> spawned;
    // The pool starts with 10 members and none is given back, so the last two calls have to make
    // new ones.
    for (int i = 0; i < 12; ++i) {
        spawned.push_back(Factory("PlayerBullet").Create(BulletInfo{i}));
    }
    Engine::SceneObject* group = game->Find("Pool_PlayerBullets");
    EXPECT_EQ(group->ChildCount(), 12u);
    std::vector<std::string> lines = Take();
    // The fixture's lines were not taken, so the 12 are 10 from the initial fill and 2 from
    // growth.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "inject PlayerBullet(Clone)"), 12)
        << "new members are injected";
    for (BulletFacade* bullet : spawned) {
        EXPECT_TRUE(bullet->GetSceneObject().ActiveSelf());
        // Spawned members stay under the group. Being in play shows in the active flag, not in the
        // parent.
        EXPECT_EQ(bullet->GetSceneObject().Parent(), group);
    }
}

TEST_F(MemoryPoolTest, TwoFactoriesOfOneTypeSpawnFromTheirOwnPools) {
    BulletFacade* enemy = Factory("EnemyBullets").Create(BulletInfo{2});
    BulletFacade* player = Factory("PlayerBullet").Create(BulletInfo{3});
    EXPECT_EQ(enemy->GetSceneObject().Name(), "EnemyBullet(Clone)");
    EXPECT_EQ(enemy->GetSceneObject().Parent(), game->Find("Pool_EnemyBullets"));
    EXPECT_EQ(player->GetSceneObject().Name(), "PlayerBullet(Clone)");
    EXPECT_EQ(container->TryResolve<BulletFacade::Factory>(), nullptr);
}

TEST_F(MemoryPoolTest, DespawningWhatThePoolDidNotSpawnFails) {
    BulletFacade* player = Factory("PlayerBullet").Create(BulletInfo{1});
    BulletFacade* enemy = Factory("EnemyBullets").Create(BulletInfo{1});
    // Both pools are fetched while the bullets are spawned, since Pool() is null after a despawn.
    Engine::IMemoryPool& playerPool = *player->Pool();
    Engine::IMemoryPool& enemyPool = *enemy->Pool();
    // Both pools are of one type, so membership is checked at run time. The failed call leaves the
    // bullet spawned, and its own pool can take it back next.
    EXPECT_THAT([&] { enemyPool.Despawn(*player); },
                ::testing::ThrowsMessage<ContainerError>(HasSubstr(
                    "PlayerBullet(Clone) is not a spawned member of the memory pool \"Pool_EnemyBullets\"")));
    playerPool.Despawn(*player);
    // The bullet is idle by now and no longer counts as spawned, so its own pool refuses it as
    // well.
    EXPECT_THROW(playerPool.Despawn(*player), ContainerError) << "despawned twice";
    EXPECT_EQ(playerPool.NumActive(), 0u);
    // The one player bullet is back, which gives 0 active and 10 idle. The enemy pool still has 1
    // active among its 20 members.
    EXPECT_EQ(playerPool.NumInactive(), 10u);
    EXPECT_EQ(enemyPool.NumActive(), 1u);
    EXPECT_EQ(enemyPool.NumTotal(), 20u);
}

// A pool of an object context keeps its group under the context's object.
struct Unit : public Engine::Behaviour {
    // UnitPool names no argument types beyond the unit, so the spawn entry gets just the pool and
    // Create takes nothing.
    void OnSpawned(Engine::IMemoryPool&) {}
    void OnDespawned() {}
};
class UnitPool : public Engine::MemoryPool<Unit> {};
class UnitFactory : public Engine::PlaceholderFactory<Unit*> {};

class LevelInstaller : public Engine::ComponentInstaller {
public:
    const Engine::SceneObject* Template = nullptr;
    void InstallBindings() override {
        Container().BindFactory<UnitFactory>().FromPool<UnitPool>(
            Engine::MemoryPoolOptions{}.WithInitialSize(2).FromTemplate(*Template).UnderGroup("Pool_Units"));
    }
};

TEST_F(MemoryPoolTest, TheGroupOfAnObjectContextsPoolIsAChildOfItsObject) {
    Engine::RegisterDiTypes(Engine::TypeRegistry::Of(runtime));
    // InstallBindings dereferences Template, so the installer inside the instantiated object needs
    // this pointer too, not only the one set up on the source object.
    TestSupport::CloneFields<LevelInstaller, &LevelInstaller::Template>(runtime);
    auto unit = Engine::SceneObject::CreateDetached(runtime, "Unit");
    unit->AddComponent<Unit>();
    auto level = Engine::SceneObject::CreateDetached(runtime, "Level");
    auto& installer = level->AddComponent<LevelInstaller>();
    installer.Template = unit.get();
    // The context works through its Installers list, so adding the component to the object is not
    // enough; it must be listed here.
    level->AddComponent<Engine::ObjectContext>().Installers.push_back(&installer);

    // Makes the level in the game scene with the scene's container passed in, and its context sets
    // up the pool on the way: the group can be looked up right after.
    Engine::SceneObject& made = Engine::HierarchyInjector::Instantiate(*container, *level, *game);
    // The search starts at the new object, not at the scene, so a group placed at the scene's root
    // would not be found.
    Engine::SceneObject* group = made.Find("Pool_Units");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->ChildCount(), 2u);
    // The factory is bound in the object context's own container, so it is resolved from there and
    // not from the scene's.
    Unit* spawned = made.GetComponent<Engine::ObjectContext>()->Container().Resolve<UnitFactory>().Create();
    EXPECT_EQ(spawned->GetSceneObject().Parent(), group);
}

}  // namespace DiTest::Pools
