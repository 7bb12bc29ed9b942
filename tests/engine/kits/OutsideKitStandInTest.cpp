#include <gtest/gtest.h>

#include <fstream>

#include "engine/kits/AnalyticsServiceKitStandIn.h"
#include "engine/kits/KitStandIns.h"
#include "engine/kits/PublisherKitStandIn.h"
#include "tests/engine/kits/KitTestSupport.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr float Dt = 1.0f / 60.0f;
// Taken from the class itself, so the tests follow if the file is renamed.
constexpr const char* PublisherFile = PublisherKitStandIn::RecordFileName;
constexpr const char* AnalyticsFile = AnalyticsServiceKitStandIn::RecordFileName;

using OutsideKitStandInTest = KitTest;

TEST_F(OutsideKitStandInTest, PublisherKitReportsReadyOnTheNextFrameAndInitialisesTheAnalyticsKit) {
    AnalyticsServiceKitStandIn analytics(_runtime);
    PublisherKitStandIn publisher(_runtime, analytics);
    // Moves the count to 1, so the records below show the frame of the call and not a default of
    // 0.
    _runtime.Frame(Dt);

    std::vector<std::int64_t> readyAt;
    // Notes the frame of each call, which shows both when the listener ran and how often.
    publisher.AddReadyListener([&] { readyAt.push_back(_runtime.GetTime().FrameCount()); });
    publisher.Initialize();
    EXPECT_FALSE(publisher.IsReady());
    EXPECT_FALSE(analytics.IsReady());
    EXPECT_TRUE(readyAt.empty()) << "never ready within the frame it was started in";

    _runtime.Frame(Dt);
    EXPECT_TRUE(publisher.IsReady());
    EXPECT_TRUE(analytics.IsReady());
    EXPECT_EQ(readyAt, std::vector<std::int64_t>{2});

    _runtime.Frame(Dt);
    EXPECT_EQ(readyAt.size(), 1u) << "a listener is called once";
    // Pushes -1, which no frame count can be, so this listener's call cannot be mistaken for a
    // second call of the first one.
    publisher.AddReadyListener([&] { readyAt.push_back(-1); });
    EXPECT_EQ(readyAt, (std::vector<std::int64_t>{2, -1})) << "a listener added once ready is called at once";

    // The two AddReadyListener calls are recorded, but running the listeners is not. Json keeps
    // its keys in written order, so the comparison covers the order of the fields as well.
    EXPECT_EQ(Lines(PublisherFile), (std::vector<Json>{
                                        Json::parse(R"({"frame":1,"call":"AddReadyListener"})"),
                                        Json::parse(R"({"frame":1,"call":"Initialize"})"),
                                        Json::parse(R"({"frame":2,"event":"Ready"})"),
                                        Json::parse(R"({"frame":3,"call":"AddReadyListener"})"),
                                    }));
    EXPECT_EQ(Lines(AnalyticsFile), (std::vector<Json>{
                                        Json::parse(R"({"frame":1,"call":"Initialize"})"),
                                        Json::parse(R"({"frame":2,"event":"Ready"})"),
                                    }));
}

TEST_F(OutsideKitStandInTest, ReadinessWaitsForItsDelayAndStartsOnlyOnce) {
    // With a delay of 3, Initialize in frame 0 makes the kit ready in frame 3. Had the second call
    // in frame 1 restarted the wait, that would be frame 4, and the check after the third frame
    // would fail.
    AnalyticsServiceKitStandIn analytics(_runtime, 3);
    analytics.Initialize();  // before the first frame: frame 0
    _runtime.Frame(Dt);
    analytics.Initialize();  // a second call is recorded and does not restart the wait
    _runtime.Frame(Dt);
    EXPECT_FALSE(analytics.IsReady());
    _runtime.Frame(Dt);
    EXPECT_TRUE(analytics.IsReady());
    _runtime.Frame(Dt);

    EXPECT_EQ(Lines(AnalyticsFile), (std::vector<Json>{
                                        Json::parse(R"({"frame":0,"call":"Initialize"})"),
                                        Json::parse(R"({"frame":1,"call":"Initialize"})"),
                                        Json::parse(R"({"frame":3,"event":"Ready"})"),
                                    }));
    // A delay of 0 would mean ready within the starting frame, which the kit rules out, so the
    // constructor refuses it.
    EXPECT_THROW(AnalyticsServiceKitStandIn(_runtime, 0), std::invalid_argument);
}

TEST_F(OutsideKitStandInTest, RecordsEveryCallAsOneJsonLineWithItsArguments) {
    AnalyticsServiceKitStandIn analytics(_runtime);
    PublisherKitStandIn publisher(_runtime, analytics);
    _runtime.Frame(Dt);
    publisher.LevelStarted(3);
    // Five billion does not fit in 32 bits, so a narrower type anywhere on the way to the file
    // would change the number.
    publisher.LevelCompleted(5'000'000'000);  // the level number is 64-bit
    _runtime.Frame(Dt);
    publisher.LevelFailed(-1);
    analytics.ProgressionEvent(ProgressionStatus::Start, "3");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "3");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "4");
    analytics.DesignEvent("FTUE:TimeInGame:10");

    EXPECT_EQ(Lines(PublisherFile),
              (std::vector<Json>{
                  Json::parse(R"({"frame":1,"call":"LevelStarted","level":3})"),
                  Json::parse(R"({"frame":1,"call":"LevelCompleted","level":5000000000})"),
                  Json::parse(R"({"frame":2,"call":"LevelFailed","level":-1})"),
              }));
    // The three level calls on the publisher kit leave no line here: it passes on its start to the
    // analytics kit, but not its level events.
    EXPECT_EQ(
        Lines(AnalyticsFile),
        (std::vector<Json>{
            Json::parse(R"({"frame":2,"call":"ProgressionEvent","status":"Start","progression":"3"})"),
            Json::parse(R"({"frame":2,"call":"ProgressionEvent","status":"Complete","progression":"3"})"),
            Json::parse(R"({"frame":2,"call":"ProgressionEvent","status":"Fail","progression":"4"})"),
            Json::parse(R"({"frame":2,"call":"DesignEvent","name":"FTUE:TimeInGame:10"})"),
        }));
    EXPECT_FALSE(publisher.IsReady())
        << "calls before Initialize are recorded, the kit is not started by them";
}

TEST_F(OutsideKitStandInTest, LinesAreCompactAndAppendedToAnEarlierRunsRecord) {
    std::filesystem::create_directories(_dataDir);
    std::ofstream(_dataDir / AnalyticsFile) << R"({"frame":7,"call":"DesignEvent","name":"earlier"})" << '\n';

    AnalyticsServiceKitStandIn analytics(_runtime);
    // No frame has run yet, so this call is recorded with frame 0.
    analytics.DesignEvent("later run");

    std::ifstream in(analytics.RecordPath());
    // Reads the raw text, since parsing would hide extra spaces and a missing final newline. The
    // extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "{\"frame\":7,\"call\":\"DesignEvent\",\"name\":\"earlier\"}\n"
              "{\"frame\":0,\"call\":\"DesignEvent\",\"name\":\"later run\"}\n");
    EXPECT_EQ(analytics.RecordPath(), _runtime.App().PersistentDataPath() / AnalyticsFile);
}

TEST_F(OutsideKitStandInTest, AnUnwritableDataFolderIsAnErrorNamingTheFile) {
    std::filesystem::create_directories(_dataDir);
    std::filesystem::create_directories(_dataDir / AnalyticsFile);  // a folder where the file should be
    try {
        // The constructor itself must throw, so an unusable folder is noticed at start-up and not
        // at the first recorded call.
        AnalyticsServiceKitStandIn analytics(_runtime);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // Looks for the path alone and leaves the rest of the wording open.
        EXPECT_NE(std::string(error.what()).find((_dataDir / AnalyticsFile).string()), std::string::npos)
            << error.what();
    }
}

TEST_F(OutsideKitStandInTest, InstalledStandInsFillTheKitSlots) {
    const KitStandIns kits = InstallKitStandIns(_runtime);
    // Compares addresses, so the slots must hold the very objects that the install call hands
    // back, not copies of them.
    EXPECT_EQ(&_runtime.Services().Get<IPublisherKit>(), &kits.PublisherKit);
    EXPECT_EQ(&_runtime.Services().Get<IAnalyticsServiceKit>(), &kits.AnalyticsKit);
    EXPECT_EQ(&_runtime.Services().Get<IHaptics>(), &kits.Haptics);

    // Called through the interface before the first frame, so one frame is enough for the default
    // delay to pass.
    _runtime.Services().Get<IPublisherKit>().Initialize();
    _runtime.Frame(Dt);
    EXPECT_TRUE(_runtime.Services().Get<IAnalyticsServiceKit>().IsReady())
        << "the publisher's kit initialises the installed analytics kit";
}

}  // namespace
}  // namespace Engine
