// The lifespans a container gives the objects it makes: they end when the context is disposed, so a task of
// such an object stops where it waits and its guarded callbacks run nothing, before the object is deleted.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Lifespan.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/DiTypes.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "tests/support/RuntimeFixture.h"

namespace DiTest::Lifespans {

struct Steps {
    std::vector<std::string> Lines;
    int ConditionTests = 0;
};

// A service of an enemy's context: it waits for a condition on its own state, and hands out a callback.
class Sentry : public Engine::IInitializable, public Engine::HasLifespan {
public:
    using Inject = Engine::Deps<Steps&>;
    explicit Sentry(Steps& steps) : _steps(steps) {}
    ~Sentry() override { _steps.Lines.push_back("sentry deleted"); }

    void Initialize() override {
        Watch().Forget();
        Callback = GetLifespan().Guard([this] { _steps.Lines.push_back("callback"); });
    }

    std::function<void()> Callback;

private:
    Engine::Task<> Watch() {
        co_await Engine::OwnedBy(GetLifespan());
        auto armed = [this] {
            ++_steps.ConditionTests;
            return _armed;
        };
        co_await Engine::WaitUntil(armed);
        _steps.Lines.push_back("resumed");
    }

    Steps& _steps;
    bool _armed = false;
};

class SentryInstaller : public Engine::ComponentInstaller {
public:
    void InstallBindings() override { Container().BindInterfacesAndSelfTo<Sentry>().AsSingle(); }
};

class ContextLifespanTest : public TestSupport::RuntimeFixture {
protected:
    ContextLifespanTest() {
        Engine::ProjectContext::Create(
            runtime, [this](Engine::DiContainer& container) { container.BindInstance(steps); });
        runtime.Scenes().SetBuildList(
            {{"Game", [](Engine::Scene& scene) {
                  scene.CreateObject("SceneContext").AddComponent<Engine::SceneContext>();
                  Engine::SceneObject& enemy = scene.CreateObject("Enemy");
                  auto& context = enemy.AddComponent<Engine::ObjectContext>();
                  context.Installers.push_back(&enemy.AddComponent<SentryInstaller>());
              }}});
    }

    Engine::Scene& LoadGame() {
        auto operation = runtime.Scenes().LoadSceneAsync("Game");
        runtime.Frame(kFrame);
        return *operation->GetScene();
    }

    Steps steps;
};

TEST_F(ContextLifespanTest, ATaskOfAnObjectWhoseContextEndsStopsBeforeTheObjectIsDeleted) {
    Engine::Scene& scene = LoadGame();
    Engine::SceneObject* enemy = scene.Find("Enemy");
    Sentry& sentry = enemy->GetComponent<Engine::ObjectContext>()->Container().Resolve<Sentry>();
    std::function<void()> callback = sentry.Callback;
    Frames(3);
    const int tested = steps.ConditionTests;
    EXPECT_GE(tested, 3);
    callback();
    EXPECT_EQ(steps.Lines, std::vector<std::string>{"callback"});
    auto& scheduler = Engine::TaskScheduler::Of(runtime);
    EXPECT_EQ(scheduler.PendingCount(), 1u);

    Engine::Destroy(*enemy);
    Frames(1);
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    Frames(5);
    callback();  // after the sentry is deleted: runs nothing
    EXPECT_EQ(steps.ConditionTests, tested + 1) << "tested in the frame of the destruction, never after";
    EXPECT_EQ(steps.Lines, (std::vector<std::string>{"callback", "sentry deleted"}));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

// Objects a container instantiates get the container's lifespan too; one bound as an instance does not.
TEST(ContainerLifespanTest, DisposingTheContainerEndsTheLifespansOfTheObjectsItMade) {
    Steps steps;
    auto container = Engine::DiContainer::Create();
    container->BindInstance(steps);
    Sentry outside(steps);
    container->Bind<Sentry>().WithId("outside").FromInstance(outside);
    container->Start();
    Sentry& made = container->Instantiate<Sentry>();
    EXPECT_FALSE(made.GetLifespan().IsEnded());
    container->Dispose();
    EXPECT_TRUE(container->GetLifespan().IsEnded());
    EXPECT_TRUE(made.GetLifespan().IsEnded());
    EXPECT_FALSE(outside.GetLifespan().IsEnded());
}

}  // namespace DiTest::Lifespans
