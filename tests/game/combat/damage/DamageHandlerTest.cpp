/*
 * Checks how a DamageHandler takes damage, heals and reports its changes, and how damage popups
 * are placed, filtered and pooled. The handlers come from dummy templates spawned through the
 * fixture's container, which the constructor composes before a test body runs. Record turns a
 * handler's events into lines of one journal, so tests compare both the values and their order.
 * The popup tests use the container's service and factory or a pool of their own, and move time on
 * by running frames. The base fixture also fails a test that leaves an error in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using CombatTest::DamageSystem::DamageHandler;
using CombatTest::DamageSystem::DamagePopup;
using CombatTest::DamageSystem::IDamagePopupService;
using CombatTest::DamageSystem::Team;

class DamageHandlerTest : public CombatTest::CombatFixture {
protected:
    DamageHandlerTest() { Compose(); }

    // Notes every event of the handler as "hp <delta>", "max <value>" or "dead".
    void Record(DamageHandler& handler) {
        // These subscriptions are not ended, so a handler should be recorded once; a second call
        // would enter each event twice. The entries do not name their handler.
        handler.HealthChanged.SubscribeForever(
            [this](int delta) { journal.push_back("hp " + std::to_string(delta)); });
        handler.MaxHealthChanged.SubscribeForever(
            [this](int value) { journal.push_back("max " + std::to_string(value)); });
        handler.Dead.SubscribeForever([this] { journal.push_back("dead"); });
    }

    std::vector<std::string> journal;
};

TEST_F(DamageHandlerTest, DamageIsRefusedFromTheOwnSideAndIgnoredWhenItCannotHurt) {
    // Where the damage comes from. Destroyed is a side that existed when the reference was taken
    // and is gone when the damage is dealt.
    enum class Source { Player, Hostile, None, Destroyed };
    struct Case {
        const char* Name;
        const char* Dummy;
        Source From;
        bool AlreadyDead;
        int Value;
        // What TryDealDamage returns. It tells whether the side was allowed to hurt the target,
        // not whether health changed: zero damage from the other side is accepted and leaves
        // health at 10.
        bool Accepted;
        int HealthAfter;
        std::vector<std::string> Events;
    };
    // A hit is refused when both ends have the same side, and having none on both ends counts as
    // the same. The event carries the health really lost, not the damage dealt: 25 against 10
    // health gives "hp -10", followed by "dead". Damage of zero or less and hits on the dead raise
    // no event.
    const std::vector<Case> cases = {
        {"own side", "dummy-hostile", Source::Hostile, false, 5, false, 10, {}},
        {"no side on either end", "dummy-none", Source::None, false, 5, false, 10, {}},
        {"no side takes damage from any side", "dummy-none", Source::Player, false, 5, true, 5, {"hp -5"}},
        {"a destroyed source counts as none (refused)",
         "dummy-none",
         Source::Destroyed,
         false,
         5,
         false,
         10,
         {}},
        {"a destroyed source counts as none (accepted)",
         "dummy-hostile",
         Source::Destroyed,
         false,
         4,
         true,
         6,
         {"hp -4"}},
        {"other side", "dummy-hostile", Source::Player, false, 3, true, 7, {"hp -3"}},
        {"lethal hit", "dummy-hostile", Source::Player, false, 25, true, 0, {"hp -10", "dead"}},
        {"exactly lethal", "dummy-hostile", Source::Player, false, 10, true, 0, {"hp -10", "dead"}},
        {"largest damage",
         "dummy-hostile",
         Source::Player,
         false,
         std::numeric_limits<int>::max(),
         true,
         0,
         {"hp -10", "dead"}},
        {"a hit after death", "dummy-hostile", Source::Player, true, 5, true, 0, {}},
        {"zero damage", "dummy-hostile", Source::Player, false, 0, true, 10, {}},
        {"negative damage", "dummy-hostile", Source::Player, false, -4, true, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        journal.clear();
        // Each row gets a new dummy with its full 10 health, so the rows do not depend on each
        // other.
        DamageHandler& handler = SpawnDummy(c.Dummy, {0, 0, 0});
        if (c.AlreadyDead) {
            // Comes before Record, so that the events of this first death stay out of the journal.
            handler.DealDamage(100);
        }
        Record(handler);
        Engine::Ref<Team> source;
        auto gone = std::make_unique<Team>();
        switch (c.From) {
            case Source::Player:
                source = &PlayerTeam();
                break;
            case Source::Hostile:
                source = &HostileTeam();
                break;
            case Source::None:
                break;
            case Source::Destroyed:
                source = gone.get();
                // Destroys the side while the reference still points at it. The reference then
                // tests as false, and the handler treats it like no side: refused by a dummy
                // without a side, accepted by a hostile one.
                gone.reset();
                ASSERT_FALSE(source);
                break;
        }
        EXPECT_EQ(handler.TryDealDamage(c.Value, source), c.Accepted);
        EXPECT_EQ(handler.Health(), c.HealthAfter);
        EXPECT_EQ(handler.IsAlive(), c.HealthAfter > 0);
        EXPECT_EQ(journal, c.Events);
    }
}

TEST_F(DamageHandlerTest, InitResetAndTheMaximumRaiseNothingAboutHealth) {
    DamageHandler& handler = SpawnDummy("dummy-hostile", {0, 0, 0});
    EXPECT_EQ(handler.Health(), 10) << "health starts at the designer maximum";
    Record(handler);
    handler.Init(40);
    EXPECT_EQ(handler.MaxHealth(), 40);
    EXPECT_EQ(handler.Health(), 40);
    EXPECT_TRUE(journal.empty()) << "Init raises no event";

    // A lower maximum leaves health alone until the next change clamps it.
    handler.SetMaxHealth(30);
    EXPECT_EQ(handler.Health(), 40);
    EXPECT_EQ(journal, std::vector<std::string>{"max 30"});
    // 40 - 1 is 39, which is clamped to the new maximum of 30. The event reports the whole step
    // from 40 to 30, so it says -10 for a damage of 1.
    handler.DealDamage(1);
    EXPECT_EQ(handler.Health(), 30);
    EXPECT_EQ(journal.back(), "hp -10");

    // Clamped to 30, which is the present health. The value below zero that follows is clamped to
    // 0 and reported as -30.
    handler.SetHealth(99);
    EXPECT_EQ(handler.Health(), 30);
    handler.SetHealth(-3);
    EXPECT_EQ(handler.Health(), 0);
    EXPECT_EQ(journal.back(), "hp -30");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dead"), 0) << "only damage raises Dead";

    // Goes back to the current maximum of 30, not to the 10 the dummy was made with. The last
    // journal entry is still the one from setting health to 0.
    handler.ResetHealth();
    EXPECT_EQ(handler.Health(), 30);
    EXPECT_EQ(journal.back(), "hp -30") << "ResetHealth raises nothing";
}

TEST_F(DamageHandlerTest, HealingTheDeadArmsDeathAgain) {
    DamageHandler& handler = SpawnDummy("dummy-hostile", {0, 0, 0});
    Record(handler);
    handler.ForceKill();
    EXPECT_EQ(journal, (std::vector<std::string>{"hp -10", "dead"}));

    // Amounts of zero or less are ignored: they neither change health nor add to the journal.
    handler.Heal(0);
    handler.Heal(-2);
    EXPECT_EQ(handler.Health(), 0);
    // The event tells the health gained, 10, and not the amount asked for.
    handler.Heal(std::numeric_limits<int>::max());
    EXPECT_EQ(handler.Health(), 10) << "no overflow, not above the maximum";
    EXPECT_EQ(journal, (std::vector<std::string>{"hp -10", "dead", "hp 10"}));

    // Dead is raised once for each death. A further hit on a dead handler stays silent, but
    // healing above 0 makes the next lethal hit count again.
    handler.DealDamage(10);
    EXPECT_EQ(journal.back(), "dead") << "the next lethal hit raises Dead again";
}

TEST_F(DamageHandlerTest, DeathIsJudgedOnTheHealthAfterTheSubscribersRan) {
    DamageHandler& handler = SpawnDummy("dummy-hostile", {0, 0, 0});
    int deaths = 0;
    handler.Dead.SubscribeForever([&] { ++deaths; });
    // A subscriber that saves the object from a lethal hit.
    auto saver = handler.HealthChanged.Subscribe([&](int) {
        // SetHealth raises HealthChanged again from inside this subscriber. The check for 0 ends
        // that nesting, because health is 1 by then.
        if (handler.Health() == 0) {
            handler.SetHealth(1);
        }
    });
    // Health goes from 10 to 0, the subscriber lifts it to 1, and only then is death judged, so
    // Dead is not raised.
    handler.DealDamage(50);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(handler.Health(), 1);
    // Ends the rescue. The next hit takes health from 1 to 0 and it stays there, which raises Dead
    // once.
    saver.Reset();
    handler.DealDamage(50);
    EXPECT_EQ(deaths, 1);
}

// The popups of the popup pool that are out now.
std::vector<DamagePopup*> ShownPopups(Engine::Scene& scene) {
    std::vector<DamagePopup*> shown;
    // The group holds the idle popups too, so the active flag is what tells a shown popup from one
    // waiting in the pool.
    for (Engine::SceneObject* member : scene.Find("Pool_DamagePopup")->Children()) {
        if (member->ActiveSelf()) {
            shown.push_back(member->GetComponent<DamagePopup>());
        }
    }
    return shown;
}

TEST_F(DamageHandlerTest, PopupsShowTheNumberScatteredAndScaledAndSkipThePlayerWhenAsked) {
    auto& service = container->Resolve<IDamagePopupService>();
    ASSERT_EQ(scene->Find("Pool_DamagePopup")->ChildCount(), 15u);

    service.ShowDamage(-5, {10, 0, 0}, &PlayerTeam());
    EXPECT_TRUE(ShownPopups(*scene).empty()) << "the player's side is filtered";

    // The same seed is set before the service draws and again before the test draws, so both get
    // the same numbers. This holds only while the calls below match the service's in order and
    // range.
    runtime.GetRandom().SetSeed(7);
    service.ShowDamage(-5, {10, 0, 0}, &HostileTeam());
    runtime.GetRandom().SetSeed(7);
    const float dx = runtime.GetRandom().Range(-0.5f, 0.5f);
    const float dy = runtime.GetRandom().Range(-0.25f, 0.25f);
    // The range has no width, but the draw is kept so that the sequence of calls stays equal to
    // the service's and the scale comes fourth.
    const float dz = runtime.GetRandom().Range(-0.0f, 0.0f);
    // One number between the smallest and the largest scale of the settings, used for all three
    // axes.
    const float s = runtime.GetRandom().Range(0.5f, 1.5f);
    std::vector<DamagePopup*> shown = ShownPopups(*scene);
    ASSERT_EQ(shown.size(), 1u);
    const Engine::Transform& placed = shown[0]->GetTransform();
    EXPECT_EQ(placed.Position(), glm::vec3(10 + dx, dy, dz)) << "x, y, z drawn in order, then the scale";
    EXPECT_EQ(placed.LocalScale(), glm::vec3(s));
    EXPECT_EQ(shown[0]->GetComponentInChildren<Engine::Text>()->GetText(), "-5");

    // Changed after the container was composed and still effective: the service reads the
    // fixture's own settings object, not a copy.
    popups.DoShowForPlayer = true;
    service.ShowDamage(-12, {0, 0, 0}, &PlayerTeam());
    // No frame has run since the first popup was shown, so its clip has not ended and it is
    // counted along with the new one.
    EXPECT_EQ(ShownPopups(*scene).size(), 2u) << "shown like any other when asked";

    // No side counts as the player's only when the settings name no player side.
    popups.DoShowForPlayer = false;
    // The settings name a player side here, so a missing side is not taken for the player's and
    // the popup is shown.
    service.ShowDamage(-1, {0, 0, 0}, nullptr);
    EXPECT_EQ(ShownPopups(*scene).size(), 3u);
}

TEST_F(DamageHandlerTest, APopupGoesBackToItsPoolWhenItsClipHasPlayed) {
    auto& factory = container->Resolve<DamagePopup::Factory>();
    DamagePopup* popup = factory.Create({0, 0, 0}, glm::vec3(1), -3);
    ASSERT_TRUE(popup->IsSpawned());
    Frames(9, 0.05f);  // 0.45 s of a 0.5 s clip
    EXPECT_TRUE(popup->IsSpawned());
    // The tenth step brings the time to 0.5 s, the length of the clip, and the popup goes back.
    Frames(1, 0.05f);
    EXPECT_FALSE(popup->IsSpawned());
    EXPECT_FALSE(popup->GetSceneObject().ActiveSelf());

    // The pool grows past its initial size and hands the idle popup out again.
    std::vector<DamagePopup*> many;
    // Sixteen requests against 15 idle popups: the first 15 use up the whole pool, the returned
    // popup among them, and the last makes the pool grow by one.
    for (int i = 0; i < 16; ++i) {
        many.push_back(factory.Create({0, 0, 0}, glm::vec3(1), -i));
    }
    EXPECT_EQ(scene->Find("Pool_DamagePopup")->ChildCount(), 16u);
    EXPECT_NE(std::find(many.begin(), many.end(), popup), many.end());
}

TEST_F(DamageHandlerTest, APopupWithAClipOfLengthZeroReturnsOnItsFirstFrame) {
    CombatTest::PopupPool pool;
    // A separate pool with its own group, because the container's popup pool is built from a
    // different template.
    pool.Setup(*container, Engine::MemoryPoolOptions{}
                               .WithInitialSize(1)
                               .FromTemplate(database.LoadTemplate("popup-flash"))
                               .UnderGroup("Pool_Flash"));
    DamagePopup* popup = pool.Spawn({0, 0, 0}, glm::vec3(1), -1);
    EXPECT_TRUE(popup->IsSpawned());
    // Even with nothing to play, the popup stays out until a frame has run; it does not return
    // during Spawn.
    Frames(1);
    EXPECT_FALSE(popup->IsSpawned());
}

}  // namespace
