/*
 * Steps a shooter through whole volleys and checks their timing, then covers the conversion of
 * waits, the aim of bullets and the validation of weapon data. A volley waits for the aiming time,
 * starts each shot followed by its delay, stops, and reloads if a shot was really fired.
 * TestShooter writes starts and stops into a journal with frame numbers relative to FirstFrame, so
 * the expected timing reads as text. FireOnStart stands in for the animation event that turns a
 * started shot into bullets.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/data/Asset.h"
#include "engine/data/Content.h"
#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/combat/shooting/TestShooter.h"

namespace {

using CombatTest::TestShooter;
using Kelvadon::Game::Shooting::ShootingHandler;
using Kelvadon::Game::Shooting::ShootSettings;

class ShootingHandlerTest : public CombatTest::CombatFixture {
protected:
    ShootingHandlerTest() {
        Compose();
        target = Spawn("dummy-hostile", {0, 0, 10}).GetComponent<Engine::Collider>();
        Engine::SceneObject& muzzle = scene->CreateObject("Muzzle");
        muzzle.GetTransform().SetPosition({0, 1, 0});
        // Built here and not as an initializer, because it needs the composed bullets and the
        // muzzle created just above.
        shooter = std::make_unique<TestShooter>(Bullets(), muzzle.GetTransform(), &PlayerTeam());
    }

    // A frame of 50 ms makes the waits of 0.05 s and 0.1 s used below last exactly one and two
    // frames.
    static constexpr float kStep = 0.05f;

    Engine::Collider* target = nullptr;
    std::unique_ptr<TestShooter> shooter;
};

TEST_F(ShootingHandlerTest, AVolleyAimsShootsWaitsAndReloadsOnlyWhenAShotWasFired) {
    struct Case {
        const char* Name;
        float Aiming;
        int Shots;
        float Delay;
        int BulletsPerShot;
        // When false, shots are started but Fire is never called, as if the clip had no event.
        bool AnimationSendsItsEvent;
        std::vector<std::string> Journal;
        std::size_t Bullets;
        int Reloads;
    };
    // In the first case, aiming for 0.1 s takes two frames, so the shots start at frames 2, 3 and
    // 4 with one frame between them. The delay also follows the last shot, which puts the stop at
    // frame 5, and 3 shots of 2 bullets give 6. A wait of zero still costs one frame, hence the
    // shot at frame 1 without aiming. The reload depends on Fire having been called, not on
    // bullets: zero bullets still reload, a missing event does not.
    const std::vector<Case> cases = {
        {"three shots of two bullets",
         0.1f,
         3,
         0.05f,
         2,
         true,
         {"shot at frame 2", "shot at frame 3", "shot at frame 4", "stop at frame 5"},
         6,
         1},
        {"longer delays",
         0.1f,
         2,
         0.1f,
         1,
         true,
         {"shot at frame 2", "shot at frame 4", "stop at frame 6"},
         2,
         1},
        {"no aiming, no delay", 0.0f, 1, 0.0f, 1, true, {"shot at frame 1", "stop at frame 2"}, 1, 1},
        {"no shots: no reload", 0.1f, 0, 0.05f, 1, true, {"stop at frame 2"}, 0, 0},
        {"no bullets still reloads",
         0.0f,
         2,
         0.05f,
         0,
         true,
         {"shot at frame 1", "shot at frame 2", "stop at frame 3"},
         0,
         1},
        {"no event from the animation: no reload",
         0.05f,
         1,
         0.05f,
         1,
         false,
         {"shot at frame 1", "stop at frame 2"},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        shooter->Journal.clear();
        shooter->Spawned.clear();
        shooter->Reloads = 0;
        // All cases share one shooter and a running frame counter, so each needs its own zero
        // point for the journal.
        shooter->FirstFrame = runtime.GetTime().FrameCount();
        shooter->Weapon.TimeForAiming = c.Aiming;
        shooter->Weapon.NumberOfShots = c.Shots;
        shooter->Weapon.DelayBetweenShots = c.Delay;
        shooter->Weapon.NumberOfBullets = c.BulletsPerShot;
        shooter->FireOnStart = c.AnimationSendsItsEvent;

        shooter->StartShooting(*target);
        EXPECT_TRUE(shooter->Firing()) << "the first step has run when StartShooting returns";
        EXPECT_FALSE(shooter->Fired());
        // The longest case stops at frame 6; the remaining frames would expose a late extra shot
        // or stop.
        Frames(10, kStep);
        EXPECT_EQ(shooter->Journal, c.Journal);
        EXPECT_EQ(shooter->Spawned.size(), c.Bullets);
        EXPECT_EQ(shooter->Reloads, c.Reloads);
        EXPECT_FALSE(shooter->Firing());
        EXPECT_EQ(shooter->Aim(), nullptr) << "the target is forgotten";
        // Hands the bullets back to the pool so that none is still in flight during the next case.
        for (auto* bullet : shooter->Spawned) {
            bullet->Dispose();
        }
    }
}

TEST_F(ShootingHandlerTest, AStoppedVolleyStartsNoFurtherShotAndANewOneRunsOnItsOwn) {
    shooter->Weapon.TimeForAiming = 0.1f;
    shooter->Weapon.NumberOfShots = 3;
    shooter->Weapon.DelayBetweenShots = 0.1f;

    // A stop during the aiming wait: no shot, no bullet, no reload.
    shooter->StartShooting(*target);
    // One frame is 50 ms, half of the aiming time.
    Frames(1, kStep);
    shooter->StopShooting();
    Frames(10, kStep);
    EXPECT_EQ(shooter->Journal, std::vector<std::string>{"stop at frame 1"});
    EXPECT_EQ(shooter->Reloads, 0);

    // A stop between shots, then a new volley in the same frame: the old waits resume nothing.
    shooter->Journal.clear();
    shooter->FirstFrame = runtime.GetTime().FrameCount();
    shooter->StartShooting(*target);
    Frames(3, kStep);  // aimed, first shot at frame 2
    // The first volley's next shot was due at frame 4. The new volley starts at frame 3, aims
    // until frame 5, shoots every two frames and stops at 11, so an old wait that survived would
    // show up as a shot at frame 4.
    shooter->StopShooting();
    shooter->StartShooting(*target);
    Frames(12, kStep);
    EXPECT_EQ(shooter->Journal,
              (std::vector<std::string>{"shot at frame 2", "stop at frame 3", "shot at frame 5",
                                        "shot at frame 7", "shot at frame 9", "stop at frame 11"}));
    // One reload for each volley that fired: the stopped one had already shot at frame 2.
    EXPECT_EQ(shooter->Reloads, 2);
}

TEST_F(ShootingHandlerTest, ANegativeWaitEndsTheVolleyThroughStopShooting) {
    shooter->Weapon.TimeForAiming = -0.5f;
    // The negative wait is noticed inside this call, so the stop is journaled at frame 0 without a
    // single frame being stepped.
    shooter->StartShooting(*target);
    EXPECT_FALSE(shooter->Firing()) << "a shooter that cannot aim is free to start again";
    EXPECT_EQ(shooter->Journal, std::vector<std::string>{"stop at frame 0"});
    EXPECT_EQ(
        log->Texts(Engine::LogLevel::Error),
        std::vector<std::string>{
            "ShootSettings.TimeForAiming of -0.500000 s is not a wait of 0 ms or more; the volley ends"});
    // The count of one error at the end of this test holds only if the first message is removed
    // here.
    log->Clear();

    shooter->Journal.clear();
    shooter->Weapon.TimeForAiming = 0.0f;
    shooter->Weapon.NumberOfShots = 3;
    shooter->Weapon.DelayBetweenShots = -1.0f;
    shooter->StartShooting(*target);
    Frames(5, kStep);
    // The zero aiming wait puts the shot at frame 1; the negative delay after it ends the volley
    // in that same frame, and the other two shots never start.
    EXPECT_EQ(shooter->Journal, (std::vector<std::string>{"shot at frame 1", "stop at frame 1"}));
    EXPECT_EQ(shooter->Reloads, 1) << "the shot was fired, so the reload follows";
    EXPECT_FALSE(shooter->Firing());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1u);
    log->Clear();
}

TEST_F(ShootingHandlerTest, WaitsAreWholeMillisecondsTruncatedAndHugeOnesDoNotFit) {
    struct Case {
        float Seconds;
        int Milliseconds;
    };
    // Truncation goes towards zero, so 0.9 ms and -0.4 ms both become 0 and the tiny negative
    // still counts as a valid wait. 3.0e6 s would be 3,000,000,000 ms, above the int maximum of
    // 2,147,483,647. Such values, infinity and NaN all map to the lowest int, which is negative
    // and therefore falls under the same refusal as a negative wait.
    const Case cases[] = {
        {0.0009f, 0},
        {1.2345f, 1234},
        {2.0f, 2000},
        {-0.0004f, 0},
        {-0.25f, -250},
        {3.0e6f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {std::nanf(""), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShootingHandler::ToMilliseconds(c.Seconds), c.Milliseconds) << c.Seconds;
    }
}

TEST_F(ShootingHandlerTest, BulletInfoAimsAtTheTargetWithAHorizontalSpread) {
    shooter->Weapon.Damage = 7;
    shooter->Weapon.Speed = 12.0f;
    const glm::vec3 from{0, 1, 0};
    const glm::vec3 to{0, 3, 10};
    const auto straight = shooter->FillBulletInfo(from, to, &PlayerTeam());
    EXPECT_EQ(straight.Spawn, from);
    EXPECT_LT(glm::length(straight.Direction - glm::normalize(to - from)), 1e-6f);
    EXPECT_TRUE(straight.Team == Engine::Ref<CombatTest::DamageSystem::Team>(&PlayerTeam()));
    EXPECT_EQ(straight.Damage, 7);
    EXPECT_EQ(straight.Speed, 12.0f);

    shooter->Weapon.SpreadAngle = 30.0f;
    const glm::vec3 aim = glm::normalize(to - from);
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The spread is drawn anew on every call, so repeated calls with the same points sample
        // its range.
        const glm::vec3 d = shooter->FillBulletInfo(from, to, nullptr).Direction;
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
        EXPECT_NEAR(d.y, aim.y, 1e-5f) << "the spread is horizontal only";
        // The angle is measured between the x and z parts alone, since the spread turns the aim
        // about the vertical axis. Clamping matters because rounding can push the dot product just
        // above 1, where acos returns NaN.
        const float degrees = glm::degrees(std::acos(
            std::clamp(glm::dot(glm::normalize(glm::vec2(d.x, d.z)), glm::normalize(glm::vec2(aim.x, aim.z))),
                       -1.0f, 1.0f)));
        EXPECT_LE(degrees, 30.01f);
        widest = std::max(widest, degrees);
    }
    // Without this lower bound, a spread that was never applied would pass every check above.
    EXPECT_GT(widest, 20.0f) << "the draws use the range";

    // Normalizing a zero vector would yield NaN. The result is a zero direction instead, with
    // which a bullet hangs at its start until its lifetime ends.
    EXPECT_EQ(shooter->FillBulletInfo(from, from, nullptr).Direction, glm::vec3(0.0f))
        << "a shooting point at the target's centre gives no direction";
}

// A designer asset holding a weapon record, as tiers and presets do.
class TestWeapon : public Engine::Asset {
public:
    ShootSettings Shoot;
    // The weapon is nested under the name "Shoot", which is why the reported paths read
    // $.Fields.Shoot and then the field.
    static void Describe(Engine::Schema<TestWeapon>& schema) { schema.Field("Shoot", &TestWeapon::Shoot); }
};

TEST(ShootSettingsTest, ANegativeAimingTimeOrShotDelayIsADataErrorAtItsField) {
    ShootSettings defaults;
    // Pins the default values together with the field names and their order in the written data.
    EXPECT_EQ(
        Engine::ToJson(defaults),
        R"({"Damage":1,"NumberOfShots":1,"NumberOfBullets":1,"DelayBetweenShots":1.0,"ReloadingTime":2.0,)"
        R"("TimeForAiming":1.0,"SpreadAngle":0.0,"Speed":1.0})");

    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("combat-shoot-settings-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before validation reads them.
        std::ofstream(root / "BuildList.json")
            << R"({"Scenes": [{"Name": "Range", "File": "Range.scene.json"}]})";
        std::ofstream(root / "Range.scene.json") << R"({"Objects": []})";
        std::ofstream(root / "Gun.asset.json")
            << R"({"Id": "gun", "Type": "TestWeapon", "Fields": {"Shoot": {"TimeForAiming": -1, "DelayBetweenShots": -0.5, "ReloadingTime": 3, "Damage": 4}}})";
    }
    const auto issues = Engine::ValidateContent(
        root, [](Engine::TypeRegistry& types) { types.AddAsset<TestWeapon>("TestWeapon"); });
    const std::string report = Engine::FormatIssues(issues);
    // The two negative times are the only faults in the asset, and both are reported: the first
    // does not end the validation.
    EXPECT_EQ(issues.size(), 2u) << report;
    EXPECT_NE(
        report.find(
            "Gun.asset.json: $.Fields.Shoot.TimeForAiming: expected a time of 0 seconds or more, found -1"),
        std::string::npos)
        << report;
    EXPECT_NE(
        report.find("$.Fields.Shoot.DelayBetweenShots: expected a time of 0 seconds or more, found -0.5"),
        std::string::npos)
        << report;

    // Read in place, a refused field keeps its value and the others are read.
    ShootSettings read;
    EXPECT_THROW(Engine::FromJson(read, R"({"TimeForAiming": -1, "Damage": 4})"), Engine::DataError);
    EXPECT_EQ(read.TimeForAiming, 1.0f);
    EXPECT_EQ(read.Damage, 4);
    std::filesystem::remove_all(root);
}

}  // namespace
