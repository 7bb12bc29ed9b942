/*
 * Checks the analytics path from a fired signal to the calls that reach the outside kits. Game
 * events travel over a SignalBus to AnalyticsManager, which offers each one to its providers in
 * list order and logs a line for those that take it; a provider turns the events it knows into kit
 * calls. Mocks, recorders and probes stand at different points of that path, so that providers,
 * manager, readiness wait and installer can each be tested apart. The last fixture drives the
 * play-time counter, which adds up frame time and fires a TimeInGameEvent whenever a target is
 * reached. The manager hears the bus only between Initialize and Dispose.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/All.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/kits/IAnalyticsServiceKit.h"
#include "engine/kits/IPublisherKit.h"
#include "engine/kits/KitStandIns.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/events/LevelEndedEvent.h"
#include "game/services/analytics/events/LevelStartedEvent.h"
#include "game/services/analytics/events/TimeInGameEvent.h"
#include "game/services/analytics/ftue/FTUETimeInGame.h"
#include "game/services/analytics/installers/AnalyticsInstaller.h"
#include "game/services/analytics/providers/OmbrelinSDKProvider.h"
#include "game/services/analytics/providers/StatsSDKProvider.h"
#include "game/services/saving/PlayerData.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using namespace ServicesTest;
using Kelvadon::Analytics::AnalyticsManager;
using Kelvadon::Analytics::ResultStatus;
using Kelvadon::Analytics::Events::AnalyticsEvent;
using Kelvadon::Analytics::Events::LevelEndedEvent;
using Kelvadon::Analytics::Events::LevelStartedEvent;
using Kelvadon::Analytics::Events::TimeInGameEvent;
using Kelvadon::Analytics::FTUE::FTUETimeInGame;
using Kelvadon::Analytics::Providers::IAnalyticsProvider;
using Kelvadon::Analytics::Providers::OmbrelinSDKProvider;
using Kelvadon::Analytics::Providers::StatsSDKProvider;
using Kelvadon::Game::Player::PlayerData;
using ::testing::_;
using ::testing::StrictMock;

// Used through StrictMock without expectations, so that a call to any of its methods, even a query
// such as IsReady, fails the test.
class MockPublisherKit : public Engine::IPublisherKit {
public:
    MOCK_METHOD(void, AddReadyListener, (std::function<void()> listener), (override));
    MOCK_METHOD(void, Initialize, (), (override));
    MOCK_METHOD(bool, IsReady, (), (const, override));
    MOCK_METHOD(void, LevelStarted, (std::int64_t level), (override));
    MOCK_METHOD(void, LevelCompleted, (std::int64_t level), (override));
    MOCK_METHOD(void, LevelFailed, (std::int64_t level), (override));
};

// The counterpart for the analytics kit, used in the same strict way.
class MockAnalyticsKit : public Engine::IAnalyticsServiceKit {
public:
    MOCK_METHOD(void, Initialize, (), (override));
    MOCK_METHOD(bool, IsReady, (), (const, override));
    MOCK_METHOD(void, ProgressionEvent, (Engine::ProgressionStatus status, const std::string& progression),
                (override));
    MOCK_METHOD(void, DesignEvent, (const std::string& eventName), (override));
};

// An event no provider knows.
class OtherEvent final : public AnalyticsEvent {
public:
    OtherEvent() : AnalyticsEvent("OtherEvent") {}
    Engine::Color LogColor() const override { return {1, 1, 0, 1}; }
    std::string GetContent() const override { return "x"; }
};

// A provider that is ready when told and takes every event it is told to take.
class ProbeProvider final : public IAnalyticsProvider {
public:
    explicit ProbeProvider(std::string name, bool takes = true) : _name(std::move(name)), Takes(takes) {}
    const std::string& Name() const override { return _name; }
    bool ReadyForUse() const override { return Ready; }
    bool TryRaiseGameEvent(const AnalyticsEvent*) override {
        // Counted before the answer is given, so a refused event still shows up as offered.
        ++Offered;
        return Takes;
    }
    std::string _name;
    bool Takes;
    // Starts false and is flipped by the tests, which lets them choose the frame in which a
    // provider becomes ready.
    bool Ready = false;
    int Offered = 0;
};

class AnalyticsTest : public ServicesFixture {};

TEST_F(AnalyticsTest, EventTextsAndColours) {
    struct Case {
        std::unique_ptr<AnalyticsEvent> event;
        std::string text;
        Engine::Color colour;
    };
    // Filled with push_back because a braced list would copy its elements, and a Case holding a
    // unique_ptr can only be moved.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<LevelStartedEvent>(3), "LevelStartedEvent 3", {1, 1, 1, 1}});
    cases.push_back({std::make_unique<LevelEndedEvent>(3, ResultStatus::Failure),
                     "LevelEndedEvent 3: Failure",
                     {1, 0, 0, 1}});
    cases.push_back({std::make_unique<LevelEndedEvent>(12, ResultStatus::Success),
                     "LevelEndedEvent 12: Success",
                     {0, 1, 0, 1}});
    // Only Success is green: an ending without a status gets the same red as a failure, though its
    // text says None.
    cases.push_back(
        {std::make_unique<LevelEndedEvent>(1, ResultStatus::None), "LevelEndedEvent 1: None", {1, 0, 0, 1}});
    cases.push_back({std::make_unique<TimeInGameEvent>(120), "TimeInGameEvent 120", {0, 0, 1, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.event->ToString(), c.text);
        EXPECT_EQ(c.event->LogColor(), c.colour);
    }
}

// The outside kits as the providers call them: one line per call, in the order of the calls.
class KitCalls {
public:
    void Add(std::string line) { _lines.push_back(std::move(line)); }
    // Hands over the lines and leaves the list empty, so each check sees only the calls made since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    std::vector<std::string> _lines;
};

// Writes to the same KitCalls as the analytics recorder, so the order of calls across both kits is
// kept.
class RecordingPublisherKit final : public Engine::IPublisherKit {
public:
    explicit RecordingPublisherKit(KitCalls& calls) : _calls(calls) {}
    void AddReadyListener(std::function<void()>) override { _calls.Add("publisher AddReadyListener"); }
    void Initialize() override { _calls.Add("publisher Initialize"); }
    // Never ready, so the tests can show that events are passed on without waiting for the kit.
    bool IsReady() const override { return false; }
    void LevelStarted(std::int64_t level) override {
        _calls.Add("publisher LevelStarted " + std::to_string(level));
    }
    void LevelCompleted(std::int64_t level) override {
        _calls.Add("publisher LevelCompleted " + std::to_string(level));
    }
    void LevelFailed(std::int64_t level) override {
        _calls.Add("publisher LevelFailed " + std::to_string(level));
    }

private:
    // A reference, so the KitCalls has to be declared before the recorders and outlive them.
    KitCalls& _calls;
};

class RecordingAnalyticsKit final : public Engine::IAnalyticsServiceKit {
public:
    explicit RecordingAnalyticsKit(KitCalls& calls) : _calls(calls) {}
    void Initialize() override { _calls.Add("analytics Initialize"); }
    bool IsReady() const override { return false; }
    void ProgressionEvent(Engine::ProgressionStatus status, const std::string& progression) override {
        // The status is written by name, which gives lines such as "analytics ProgressionEvent
        // Fail 3".
        _calls.Add(std::string("analytics ProgressionEvent ") + Engine::ProgressionStatusName(status) + " " +
                   progression);
    }
    void DesignEvent(const std::string& eventName) override {
        _calls.Add("analytics DesignEvent " + eventName);
    }

private:
    KitCalls& _calls;
};

// An event offered to both providers and what each passes to the kits; a provider takes an event exactly
// when it passes it on.
struct DispatchCase {
    const char* Name;
    // A factory rather than an event, because the table is built from a braced list that copies
    // its elements and a unique_ptr cannot be copied.
    std::function<std::unique_ptr<AnalyticsEvent>()> Event;  // null: no event at all
    // The kit lines expected from this provider; an empty list also means that it must refuse the
    // event.
    std::vector<std::string> Ombrelin;
    std::vector<std::string> Stats;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<DispatchCase>& DispatchCases() {
    static const std::vector<DispatchCase> cases{
        {"no event", nullptr, {}, {}},
        {"level 3 started",
         [] { return std::make_unique<LevelStartedEvent>(3); },
         {"publisher LevelStarted 3"},
         {"analytics ProgressionEvent Start 3"}},
        {"level 3 failed",
         [] { return std::make_unique<LevelEndedEvent>(3, ResultStatus::Failure); },
         {"publisher LevelFailed 3"},
         {"analytics ProgressionEvent Fail 3"}},
        {"level 4 completed",
         [] { return std::make_unique<LevelEndedEvent>(4, ResultStatus::Success); },
         {"publisher LevelCompleted 4"},
         {"analytics ProgressionEvent Complete 4"}},
        {"level 5 ended without a status",
         [] { return std::make_unique<LevelEndedEvent>(5, ResultStatus::None); },
         {},
         {}},
        {"30 s of play",
         [] { return std::make_unique<TimeInGameEvent>(30); },
         {"analytics DesignEvent FTUE:TimeInGame:30"},
         {"analytics DesignEvent FTUE:TimeInGame:30"}},
        {"an event no provider knows", [] { return std::make_unique<OtherEvent>(); }, {}, {}},
    };
    return cases;
}

// Runs every dispatch case through both providers. Ombrelin sends level events to the publisher's
// kit and play time to the analytics kit, while StatsSDK sends both kinds to the analytics kit.
TEST_F(AnalyticsTest, EachProviderPassesTheEventsItKnowsToItsKits) {
    KitCalls calls;
    RecordingPublisherKit publisher(calls);
    RecordingAnalyticsKit analytics(calls);
    OmbrelinSDKProvider ombrelin(publisher, analytics);
    StatsSDKProvider stats(analytics);
    EXPECT_EQ(ombrelin.Name(), "Ombrelin");
    EXPECT_EQ(stats.Name(), "StatsSDK");
    EXPECT_FALSE(stats.ReadyForUse());
    // The recorded kit still answers false to IsReady, so this provider's readiness comes from its
    // own Initialize and not from the kit.
    stats.Initialize();
    EXPECT_TRUE(stats.ReadyForUse()) << "once it has initialised its kit";
    // Taking the line here also empties the list, so the first dispatch case starts with no calls
    // recorded.
    EXPECT_EQ(calls.Take(), std::vector<std::string>{"analytics Initialize"});

    for (const DispatchCase& c : DispatchCases()) {
        SCOPED_TRACE(c.Name);
        // An empty factory becomes a null event, which both providers must refuse without calling
        // a kit.
        const std::unique_ptr<AnalyticsEvent> event = c.Event ? c.Event() : nullptr;
        // Pairs each provider with its own expected lines, so one loop body checks both.
        const std::pair<IAnalyticsProvider*, const std::vector<std::string>*> providers[] = {
            {&ombrelin, &c.Ombrelin}, {&stats, &c.Stats}};
        for (const auto& [provider, expected] : providers) {
            SCOPED_TRACE(provider->Name());
            EXPECT_EQ(provider->TryRaiseGameEvent(event.get()), !expected->empty());
            // Taken after each provider, so a call made by Ombrelin cannot be mistaken for one
            // made by StatsSDK.
            EXPECT_EQ(calls.Take(), *expected);
        }
    }
    EXPECT_FALSE(ombrelin.ReadyForUse()) << "events went out before its kit was ready";
}

TEST_F(AnalyticsTest, OmbrelinProviderIsReadyWhenTheKitSaysSo) {
    Engine::KitStandIns kits = Engine::InstallKitStandIns(*runtime);
    OmbrelinSDKProvider provider;
    provider.Initialize();
    EXPECT_FALSE(provider.ReadyForUse());
    Frames(1);
    EXPECT_TRUE(provider.ReadyForUse());
    EXPECT_TRUE(kits.AnalyticsKit.IsReady());  // the publisher's kit started the analytics kit
    // The temporary unique_ptr lives until the end of the full expression, so the raw pointer is
    // valid for the whole call.
    provider.TryRaiseGameEvent(std::make_unique<LevelStartedEvent>(2).get());
    // The exact record fixes the order: the listener is added before the kit is initialised, both
    // in frame 0, and the level start follows the ready event in frame 1.
    EXPECT_EQ(ReadText(DataFile("publisher-kit.jsonl")),
              "{\"frame\":0,\"call\":\"AddReadyListener\"}\n{\"frame\":0,\"call\":\"Initialize\"}\n"
              "{\"frame\":1,\"event\":\"Ready\"}\n{\"frame\":1,\"call\":\"LevelStarted\",\"level\":2}\n");
}

// Follows four events through three providers of which the middle one refuses everything: two
// takers for each event make eight lines. None of the probes is marked ready, so delivery does not
// depend on readiness.
TEST_F(AnalyticsTest, TheManagerLogsOneColouredLinePerDeliveredEvent) {
    auto container = Engine::DiContainer::Create();
    container->InstallSignalBus();
    container->DeclareSignal<LevelStartedEvent>();
    container->DeclareSignal<LevelEndedEvent>();
    container->DeclareSignal<TimeInGameEvent>();
    container->Start();
    Engine::SignalBus& bus = *container->Bus();
    ProbeProvider first("First");
    ProbeProvider second("Second", false);
    ProbeProvider third("Third");
    // The order of this list is the order of the offers, and so of the log lines within one event.
    AnalyticsManager manager(bus, Engine::All<IAnalyticsProvider>({&first, &second, &third}));
    manager.Initialize();
    // Drops whatever start-up logged, because the check below compares the complete list of info
    // lines.
    log->Clear();
    bus.Fire(LevelEndedEvent(3, ResultStatus::Failure));
    bus.Fire(LevelStartedEvent(4));
    bus.Fire(TimeInGameEvent(10));
    bus.Fire(LevelEndedEvent(4, ResultStatus::Success));
    // The colour is the event's LogColor written in hexadecimal: the {1, 0, 0, 1} of a failed
    // level becomes #FF0000, with the alpha left out.
    EXPECT_EQ(log->Texts(Engine::LogLevel::Info),
              (std::vector<std::string>{
                  "<color=#FF0000>ANALYTIC: First LevelEndedEvent 3: Failure</color>",
                  "<color=#FF0000>ANALYTIC: Third LevelEndedEvent 3: Failure</color>",
                  "<color=#FFFFFF>ANALYTIC: First LevelStartedEvent 4</color>",
                  "<color=#FFFFFF>ANALYTIC: Third LevelStartedEvent 4</color>",
                  "<color=#0000FF>ANALYTIC: First TimeInGameEvent 10</color>",
                  "<color=#0000FF>ANALYTIC: Third TimeInGameEvent 10</color>",
                  "<color=#00FF00>ANALYTIC: First LevelEndedEvent 4: Success</color>",
                  "<color=#00FF00>ANALYTIC: Third LevelEndedEvent 4: Success</color>",
              }));
    // All four events were offered to the refusing provider, yet it has no line, and its refusal
    // did not keep the event from the third one.
    EXPECT_EQ(second.Offered, 4);
    manager.Dispose();
    bus.Fire(LevelStartedEvent(5));
    // Still 4 after a fifth event, because Dispose took the manager off the bus.
    EXPECT_EQ(first.Offered, 4);
}

TEST_F(AnalyticsTest, ALevelEndedWithoutAStatusReachesNoKitAndWritesNoLine) {
    // Strict mocks with no expectations turn any kit call into a failure, which is how "reaches no
    // kit" is checked.
    StrictMock<MockPublisherKit> publisher;
    StrictMock<MockAnalyticsKit> analytics;
    OmbrelinSDKProvider provider(publisher, analytics);
    auto container = Engine::DiContainer::Create();
    container->InstallSignalBus();
    container->DeclareSignal<LevelEndedEvent>();
    container->DeclareSignal<LevelStartedEvent>();
    container->DeclareSignal<TimeInGameEvent>();
    container->Start();
    AnalyticsManager manager(*container->Bus(), Engine::All<IAnalyticsProvider>({&provider}));
    manager.Initialize();
    log->Clear();
    container->Bus()->Fire(LevelEndedEvent(2, ResultStatus::None));
    EXPECT_EQ(log->Lines().size(), 0u);
    manager.Dispose();
}

TEST_F(AnalyticsTest, TheReadinessWait) {
    // The manager's Initialize is never called in this test, so nothing is subscribed on this bus;
    // the wait and SendEvent work without it.
    auto bus = std::make_unique<Engine::SignalBus>();
    {
        SCOPED_TRACE("no providers: complete at once");
        AnalyticsManager manager(*bus, Engine::All<IAnalyticsProvider>());
        auto wait = manager.InitializeAsync();
        EXPECT_TRUE(wait.IsCompleted());
    }
    {
        SCOPED_TRACE("complete in the frame the last provider is ready");
        ProbeProvider a("A");
        ProbeProvider b("B");
        AnalyticsManager manager(*bus, Engine::All<IAnalyticsProvider>({&a, &b}));
        auto wait = manager.InitializeAsync();
        // One ready provider out of two is not enough: the wait stays open for three frames until
        // the other follows.
        a.Ready = true;
        Frames(3);
        EXPECT_FALSE(wait.IsCompleted());
        b.Ready = true;
        Frames(1);
        EXPECT_TRUE(wait.IsCompleted());
        // The log is not cleared between these blocks, so the single warning expected in the next
        // one relies on there being none here.
        EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 0u);
    }
    {
        SCOPED_TRACE("a provider that never gets ready holds the start-up 5 seconds, then one warning");
        ProbeProvider ready("Ready");
        ready.Ready = true;
        ProbeProvider never("Never");
        ProbeProvider late("Late");
        AnalyticsManager manager(*bus, Engine::All<IAnalyticsProvider>({&ready, &never, &late}));
        auto wait = manager.InitializeAsync();
        // At 60 frames a second this is 4 seconds, still inside the limit. The 61 frames that
        // follow bring the total to 301, just past the 300 that make 5 seconds.
        Frames(4 * 60);
        EXPECT_FALSE(wait.IsCompleted());
        Frames(61);
        EXPECT_TRUE(wait.IsCompleted());
        // Running out of time ends the wait normally rather than with an error, so a start-up that
        // awaits it can go on.
        EXPECT_FALSE(wait.IsFaulted());
        const std::vector<std::string> warnings = log->Texts(Engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // Only the providers still missing are named, in list order; the one that was ready does
        // not appear after the colon.
        EXPECT_NE(warnings[0].find("not ready after 5 seconds: Never, Late"), std::string::npos)
            << warnings[0];
        // Sent directly to the manager, without passing over the bus.
        manager.SendEvent(LevelStartedEvent(1));
        EXPECT_EQ(never.Offered, 1);  // events still go to them
    }
}

// Builds the analytics through the installer alone and follows one level event and one milestone
// to the log, the latter also to the kit's record. The save data and the counter's settings are
// bound by the test before the container starts.
TEST_F(AnalyticsTest, TheInstallerComposesTheAnalyticsOfTheProject) {
    Engine::KitStandIns kits = Engine::InstallKitStandIns(*runtime);
    PlayerData player;
    FTUETimeInGame::Settings settings;
    auto container = Engine::DiContainer::Create();
    container->InstallSignalBus();
    container->BindInstance(player);
    container->BindInstance(settings);
    container->Install<Kelvadon::Analytics::Installers::AnalyticsInstaller>();
    container->Start();
    container->Initialize();
    AnalyticsManager& manager = container->Resolve<AnalyticsManager>();
    // The installer binds Ombrelin only; StatsSDK is not among the project's providers.
    ASSERT_EQ(manager.AnalyticsProviders().size(), 1u);
    EXPECT_EQ(manager.AnalyticsProviders()[0]->Name(), "Ombrelin");
    // The target was 0 in the new save data, so initialising the container has already run the
    // counter's own Initialize.
    EXPECT_EQ(player.TimeInGame.TargetTime, 10.0f);  // the counter picked its first step
    auto wait = manager.InitializeAsync();
    Frames(1);
    EXPECT_TRUE(wait.IsCompleted());
    log->Clear();
    container->Bus()->Fire(LevelStartedEvent(1));
    EXPECT_TRUE(log->Contains("<color=#FFFFFF>ANALYTIC: Ombrelin LevelStartedEvent 1</color>"));
    // The counter is ticked by the container.
    runtime->GetTime().SetMaximumDeltaTime(20.0f);
    // One frame of 10.5 seconds passes the target of 10 at once, which needs the raised delta
    // limit above. The event carries the target, 10, and not the time reached.
    runtime->Frame(10.5f);
    container->Tick();
    EXPECT_TRUE(log->Contains("<color=#0000FF>ANALYTIC: Ombrelin TimeInGameEvent 10</color>"));
    EXPECT_NE(ReadText(kits.AnalyticsKit.RecordPath()).find("\"name\":\"FTUE:TimeInGame:10\""),
              std::string::npos);
    // The container's end disposes the manager, which leaves the bus.
    EXPECT_EQ(container->Bus()->HandlerCount<TimeInGameEvent>(), 1u);
    // Brings the handler count from one to zero for play time, and leaves none for the two level
    // events either.
    container->Dispose();
    EXPECT_EQ(container->Bus()->HandlerCount<LevelStartedEvent>(), 0u);
    EXPECT_EQ(container->Bus()->HandlerCount<LevelEndedEvent>(), 0u);
    EXPECT_EQ(container->Bus()->HandlerCount<TimeInGameEvent>(), 0u);
}

// The play-time counter driven frame by frame.
class MilestoneTest : public ServicesFixture {
protected:
    // The bus stands alone here, without a container to declare signals, so the event type is
    // declared by hand before the subscription.
    MilestoneTest() {
        bus.DeclareRaw(Engine::TypeIdOf<TimeInGameEvent>());
        _sentSubscription = bus.Subscribe<TimeInGameEvent>(
            [this](const TimeInGameEvent& e) { sent.push_back(e.TimeSeconds); });
        // Lets the 25-second frame of the schedule cases through uncut, since a frame's delta is
        // clamped to this maximum.
        runtime->GetTime().SetMaximumDeltaTime(30.0f);
    }

    // Puts a new counter on the given save data, replacing an earlier one. The counter is built on
    // the fixture's own player and settings, not on the arguments, so what it works with outlives
    // the call. Initialize then picks the target: from {0, 0} with the default steps it becomes
    // 10.
    FTUETimeInGame& Start(FTUETimeInGame::Data data, FTUETimeInGame::Settings steps = {}) {
        player.TimeInGame = data;
        settings = std::move(steps);
        counter = std::make_unique<FTUETimeInGame>(player, settings, bus);
        counter->Initialize();
        return *counter;
    }

    // One frame of `dt` seconds, then the counter's tick.
    void Frame(float dt) {
        // Tick takes no argument and works with the runtime's current frame time, so the frame has
        // to run first.
        runtime->Frame(dt);
        counter->Tick();
    }

    Engine::SignalBus bus;
    PlayerData player;
    FTUETimeInGame::Settings settings;
    std::unique_ptr<FTUETimeInGame> counter;
    // The seconds of each event in the order of sending, collected by the subscription made in the
    // constructor.
    std::vector<int> sent;
    // Declared last and so destroyed first, while the bus and the list its handler writes to still
    // exist.
    Engine::Subscription _sentSubscription;
};

// Plays 1400 frames of one second, 200 seconds beyond the last milestone, to show that the
// schedule ends. Targets every 10 seconds up to 120 give 12 events, and every 30 seconds from 150
// to 1200 another 36, which makes 48.
TEST_F(MilestoneTest, TheDefaultScheduleSends48MilestonesOverAProfilesLife) {
    Start({0, 0});
    EXPECT_EQ(player.TimeInGame.TargetTime, 10.0f);
    for (int i = 0; i < 1400; ++i) {
        Frame(1.0f);
    }
    std::vector<int> expected;
    for (int t = 10; t <= 120; t += 10) {
        expected.push_back(t);
    }
    for (int t = 150; t <= 1200; t += 30) {
        expected.push_back(t);
    }
    EXPECT_EQ(expected.size(), 48u);
    EXPECT_EQ(sent, expected);
    // A current step with an UntilTime of 0 stands for a finished schedule.
    EXPECT_EQ(counter->CurrentStep().UntilTime, 0.0f);  // finished: the time no longer grows
    const float finalTime = player.TimeInGame.TimeInGame;
    Frame(1.0f);
    EXPECT_EQ(player.TimeInGame.TimeInGame, finalTime);
}

// Runs schedules from different save data and frame lengths, each with a new counter on the shared
// fixture.
TEST_F(MilestoneTest, ScheduleCases) {
    struct Case {
        const char* name;
        // The time played and the next target, as a saved profile would hold them.
        FTUETimeInGame::Data data;
        std::vector<FTUETimeInGame::FTUEStep> steps;
        std::vector<float> frames;
        std::vector<int> sent;
    };
    // Read from a default Settings, so these cases use the same steps as a counter that is given
    // none.
    const std::vector<FTUETimeInGame::FTUEStep> defaults = FTUETimeInGame::Settings{}.FtueSteps;
    // The first case plays from 95.5 to 155.5, passing 100, 110, 120 and 150. In the second, one
    // frame jumps from 5 to 30, but a tick sends at most one milestone: 10 goes out at once, 20
    // and 30 in the next two short frames, and the fourth sends nothing because 40 is not reached.
    // Steps of 7.5 give targets 7.5, 15 and 22.5, sent as 7, 15 and 22. At 1300 the time is
    // already beyond the last step, which ends at 1200.
    const std::vector<Case> cases = {
        {"a profile saved at 95.5 with target 100",
         {95.5f, 100.0f},
         defaults,
         std::vector<float>(60, 1.0f),
         {100, 110, 120, 150}},
        {"a 25-second frame at 5", {5.0f, 10.0f}, defaults, {25.0f, 0.01f, 0.01f, 0.01f}, {10, 20, 30}},
        {"fractional targets are truncated",
         {0, 0},
         {{100.0f, 7.5f}},
         std::vector<float>(24, 1.0f),
         {7, 15, 22}},
        {"a finished profile sends nothing", {1300.0f, 1320.0f}, defaults, std::vector<float>(100, 1.0f), {}},
        {"no steps: finished from the start", {0, 0}, {}, std::vector<float>(100, 1.0f), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise still hold the events of the
        // previous case.
        sent.clear();
        FTUETimeInGame::Settings steps;
        steps.FtueSteps = c.steps;
        Start(c.data, steps);
        for (float dt : c.frames) {
            Frame(dt);
        }
        EXPECT_EQ(sent, c.sent);
    }
    EXPECT_EQ(player.TimeInGame.TimeInGame, 0.0f);  // the last case never adds time
}

}  // namespace
