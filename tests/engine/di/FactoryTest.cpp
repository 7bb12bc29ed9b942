/*
 * Exercises how factories are bound to a container and where a call to Create ends up: in a lambda
 * given to FromMethod, or in a factory class given to FromFactory. The tests bind, then resolve a
 * factory by its type, by type and identifier, or as part of a list of factories of that type, and
 * check what Create returns. Bullets made by the lambdas belong to a Store that is itself bound in
 * the container. The last test covers a factory that was given no source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/di/PlaceholderFactory.h"

namespace DiTest::Factories {

using Engine::ContainerError;
using Engine::DiContainer;
using ::testing::HasSubstr;

struct BulletInfo {
    int Damage = 0;
};

struct Bullet {
    std::string Kind;
    int Damage = 0;
};

class BulletFactory : public Engine::PlaceholderFactory<Bullet*, const BulletInfo&> {};

// Keeps what the creation methods make.
struct Store {
    std::vector<std::unique_ptr<Bullet>> Bullets;
    // The vector holds pointers, so the address returned stays valid when a later push_back moves
    // its elements. The bullet lives as long as the Store does.
    Bullet* Add(std::string kind, int damage) {
        Bullets.push_back(std::make_unique<Bullet>(Bullet{std::move(kind), damage}));
        return Bullets.back().get();
    }
};

// The identifier in the Inject list picks the binding, while the constructor sees a plain
// reference. That is why Fire makes "player" bullets even though two BulletFactory bindings exist.
class Shooter {
public:
    using Inject = Engine::Deps<Engine::Id<"PlayerBullet", BulletFactory&>>;
    explicit Shooter(BulletFactory& factory) : _factory(factory) {}
    // The temporary BulletInfo ends with this statement, so a creation method may read it but must
    // not keep a reference to it.
    Bullet* Fire(int damage) { return _factory.Create(BulletInfo{damage}); }

private:
    BulletFactory& _factory;
};

TEST(FactoryTest, TwoFactoriesOfOneTypeAreToldApartByIdentifier) {
    Store store;
    auto container = DiContainer::Create();
    // The creation methods below reach this same object through Resolve. It is declared before the
    // container and so outlives it.
    container->BindInstance(store);
    container->BindFactory<BulletFactory>()
        .WithId("PlayerBullet")
        .FromMethod([](DiContainer& c, const BulletInfo& info) {
            return c.Resolve<Store>().Add("player", info.Damage);
        });
    container->BindFactory<BulletFactory>()
        .WithId("EnemyBullets")
        .FromMethod([](DiContainer& c, const BulletInfo& info) {
            return c.Resolve<Store>().Add("enemy", info.Damage);
        });
    container->Bind<Shooter>().AsSingle();

    BulletFactory& player = container->Resolve<BulletFactory>("PlayerBullet");
    BulletFactory& enemy = container->Resolve<BulletFactory>("EnemyBullets");
    EXPECT_NE(&player, &enemy);
    EXPECT_EQ(&player, &container->Resolve<BulletFactory>("PlayerBullet")) << "one factory per binding";
    EXPECT_EQ(enemy.Create(BulletInfo{4})->Kind, "enemy");
    // Fire(7) wraps the 7 in a BulletInfo, the player lambda adds Bullet{"player", 7} to the
    // store, and the stored address comes back.
    Bullet* shot = container->Resolve<Shooter>().Fire(7);
    EXPECT_EQ(shot->Kind, "player");
    EXPECT_EQ(shot->Damage, 7);
    // Both bindings carry an identifier, so a lookup without one matches neither and TryResolve
    // answers with null.
    EXPECT_EQ(container->TryResolve<BulletFactory>(), nullptr) << "no factory without an identifier";
}

struct Scene {
    std::string Name;
};
struct LevelData {
    int Number = 0;
};
struct Level {
    std::string Where;
    int Number;
};
struct ResourceProvider {
    int Loads = 0;
};

class LevelFactory : public Engine::PlaceholderFactory<std::shared_ptr<Level>, Scene&, const LevelData&> {};

class CustomLevelFactory : public Engine::IFactory<std::shared_ptr<Level>, Scene&, const LevelData&> {
public:
    using Inject = Engine::Deps<DiContainer&, ResourceProvider&>;
    CustomLevelFactory(DiContainer& container, ResourceProvider& provider)
        : Container(container), _provider(provider) {}

    // Scene is a non-const reference, so callers must pass a named object. Its name is copied into
    // the level, which keeps no tie to the scene.
    std::shared_ptr<Level> Create(Scene& scene, const LevelData& data) override {
        ++_provider.Loads;
        return std::make_shared<Level>(Level{scene.Name, data.Number});
    }

    DiContainer& Container;

private:
    ResourceProvider& _provider;
};

TEST(FactoryTest, AFactoryHandsItsCallsToAFactoryClassMadeByTheContainer) {
    ResourceProvider provider;
    auto project = DiContainer::Create();
    project->BindInstance(provider);
    // Callers resolve LevelFactory only. The class behind it gets its two constructor references
    // from the container.
    project->BindFactory<LevelFactory>().FromFactory<CustomLevelFactory>();
    auto scene = project->CreateSubContainer();

    Scene game{"Game"};
    // The binding sits in the project container and is found through the sub-container. Loads
    // going from 0 to 1 shows that CustomLevelFactory did the work.
    std::shared_ptr<Level> level = scene->Resolve<LevelFactory>().Create(game, LevelData{3});
    EXPECT_EQ(level->Where, "Game");
    EXPECT_EQ(level->Number, 3);
    EXPECT_EQ(provider.Loads, 1);
}

// A factory that takes a value of its own at binding time and is found among all factories by it.
struct Template {
    std::string Name;
};
class PooledFactory : public Engine::PlaceholderFactory<std::string, int> {
public:
    using Inject = Engine::Deps<const Template&>;
    // Copies the name, so the Template need not outlive the constructor.
    explicit PooledFactory(const Template& source) : TemplateName(source.Name) {}
    std::string TemplateName;
};

class PoolObjectsFactory {
public:
    using Inject = Engine::Deps<Engine::All<PooledFactory>>;
    explicit PoolObjectsFactory(const std::vector<PooledFactory*>& factories) {
        // Order keeps the sequence in which the container lists the factories. If a name came
        // twice, Order would hold it twice, but emplace would keep the first factory.
        for (PooledFactory* factory : factories) {
            Order.push_back(factory->TemplateName);
            Factories.emplace(factory->TemplateName, factory);
        }
    }
    std::vector<std::string> Order;
    std::map<std::string, PooledFactory*> Factories;
};

TEST(FactoryTest, FactoriesTakeArgumentsOfTheirOwnAndAreResolvedAllInBindingOrder) {
    auto container = DiContainer::Create();
    for (const char* name : {"Coin", "Bullet", "Popup"}) {
        container->BindFactory<PooledFactory>()
            .WithArguments(Template{name})
            .FromMethod([name = std::string(name)](DiContainer&, int position) {
                return name + "@" + std::to_string(position);
            });
    }
    container->Bind<PoolObjectsFactory>().AsSingle().Eager();
    container->Start();

    auto& all = container->Resolve<PoolObjectsFactory>();
    EXPECT_THAT(all.Order, ::testing::ElementsAre("Coin", "Bullet", "Popup"));
    EXPECT_EQ(all.Factories.at("Bullet")->Create(4), "Bullet@4");
}

TEST(FactoryTest, AFactoryNeedsASource) {
    auto container = DiContainer::Create();
    // An identifier alone is not a source. Binding succeeds, and the error comes from Start.
    container->BindFactory<BulletFactory>().WithId("PlayerBullet");
    EXPECT_THAT([&] { container->Start(); }, ::testing::ThrowsMessage<ContainerError>(HasSubstr(
                                                 "DiTest::Factories::BulletFactory has no source")));

    // A factory made by hand, outside a container, has no source either, and here it is Create
    // that throws.
    BulletFactory unbound;
    EXPECT_THAT([&] { unbound.Create(BulletInfo{}); },
                ::testing::ThrowsMessage<ContainerError>(HasSubstr("has no creation source")));
}

}  // namespace DiTest::Factories
