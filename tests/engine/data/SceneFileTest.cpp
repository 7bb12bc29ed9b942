/*
 * Loads scenes from content files through the runtime's scene manager and checks the objects that
 * come out: names, positions, references and shared assets. The fixture installs the "good"
 * fixture content first; scenes are then requested by index or by name and are there once a frame
 * has run. The last test works without that fixture and reads the build list straight from the
 * source tree's content folder.
 */
#include <gtest/gtest.h>

#include "engine/data/Content.h"
#include "tests/engine/data/TestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using namespace DataTestTypes;

class SceneFileTest : public TestSupport::RuntimeFixture {
protected:
    // The base fixture is constructed first, so the runtime exists by the time the content is
    // installed into it.
    SceneFileTest() : database(Engine::InstallContent(runtime, FixtureRoot("good"), RegisterTestTypes)) {}
    Engine::AssetDatabase& database;
};

TEST_F(SceneFileTest, TheBuildListGivesEverySceneItsIndex) {
    auto& scenes = runtime.Scenes();
    ASSERT_EQ(scenes.BuildList().size(), 2u);
    EXPECT_EQ(scenes.BuildIndexOf("Menu"), 0);
    EXPECT_EQ(scenes.BuildIndexOf("Arena"), 1);
}

TEST_F(SceneFileTest, ScenesLoadFromTheirFilesByIndexAndByName) {
    auto& scenes = runtime.Scenes();
    auto byIndex = scenes.LoadSceneAsync(0);
    auto byName = scenes.LoadSceneAsync("Arena");
    // Loading is asynchronous: both requests are finished by this one frame, and only then are the
    // scenes looked up.
    Frames(1);
    ASSERT_TRUE(byIndex->IsDone());
    ASSERT_TRUE(byName->IsDone());
    EXPECT_EQ(byIndex->Failure(), nullptr);
    EXPECT_EQ(byName->Failure(), nullptr);

    Engine::Scene* menu = scenes.GetSceneByBuildIndex(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name(), "Menu");
    ASSERT_EQ(menu->RootCount(), 2u);
    EXPECT_EQ(menu->Root(0).Name(), "Camera");
    Engine::SceneObject& title = menu->Root(1);
    EXPECT_EQ(title.GetComponent<TestLink>()->Self.Get(), &title);
    // Compares addresses: the component points at the very asset object that the database hands
    // out.
    EXPECT_EQ(title.GetComponent<TestLink>()->Coin, &database.LoadAsset<TestCurrency>("gems"));

    Engine::Scene* arena = scenes.GetSceneByName("Arena");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->BuildIndex(), 1);
    Engine::SceneObject& crate = arena->Root(0);
    EXPECT_EQ(crate.Name(), "Crate");
    EXPECT_EQ(crate.GetTransform().LocalPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
    auto* health = crate.GetComponent<TestHealth>();
    EXPECT_EQ(health->Created, 1);
    auto* spawner = arena->Root(1).GetComponent<TestLink>();
    EXPECT_EQ(spawner->Target.Get(), health);
    spawner->OnPoke.Invoke();
    EXPECT_EQ(health->Heals, 1);
    // The placed crate refers to its own objects.
    EXPECT_EQ(crate.Find("Lid")->GetComponent<TestLink>()->Target.Get(), health);

    // Loading again builds new objects from the file.
    scenes.UnloadSceneAsync("Arena");
    // Lets the unloading finish before the name is requested again. Heals was 1 in the old scene,
    // so the 0 below shows that the crate is a new object.
    Frames(1);
    scenes.LoadSceneAsync("Arena");
    Frames(1);
    Engine::Scene* again = scenes.GetSceneByName("Arena");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Root(0).GetComponent<TestHealth>()->Heals, 0);
}

TEST(ShippedContentTest, TheBuildListNamesTheFourScenesInOrder) {
    Engine::Runtime runtime;
    Engine::AssetDatabase database(runtime, std::filesystem::path(ROBOT_SOURCE_DIR) / "content");
    EXPECT_EQ(database.IndexIssues(), std::vector<Engine::DataIssue>{});
    std::vector<Engine::DataIssue> issues;
    const Engine::BuildList list = Engine::BuildList::Read(database, issues);
    EXPECT_EQ(issues, std::vector<Engine::DataIssue>{});
    std::vector<std::string> names;
    for (const auto& entry : list.Scenes) {
        names.push_back(entry.Name);
    }
    // The order matters as well as the names, since a scene's position in the list is its build
    // index.
    EXPECT_EQ(names, (std::vector<std::string>{"Startup", "Loader", "Popups", "Game"}));
}

}  // namespace
