// The shipped content with one designer value changed, as a careless designer would change it: every value
// that would break a run is refused by --validate and by a normal start (exit 2, one line naming the file,
// the JSON path, the value and the allowed range); the values that mean something at their bound (a zero
// reload, a zero spawn period, a guard that does not walk) are accepted; and a loading step that fails ends a
// headless run with exit 1 after its error line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Tests only read this folder: each case copies it and changes the copy, so one run cannot alter
// the content that the next one starts from.
const fs::path kShippedContent = fs::path(ROBOT_SOURCE_DIR) / "content";

// Exit stays -1 when the pipe cannot be made. No test expects -1, so a run that never happened
// counts as a failure instead of a pass.
struct Outcome {
    int Exit = -1;
    std::string Errors;  // what the program wrote to stderr
};

// Runs the launcher with `arguments`; its stdout is dropped.
Outcome RunLauncher(const std::vector<std::string>& arguments) {
    // The pipe carries the child's stderr to this process: index 0 is the end that is read, index
    // 1 the end that is written.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    // Both processes hold both ends of the pipe after the fork, so each has to close the end it
    // does not use.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        // execv wants mutable pointers but does not write through them, hence the const_casts. The
        // pointers refer into `name` and `arguments`, which both outlive the call.
        std::vector<char*> argv;
        const std::string name = ROBOT_GAME;
        // By convention the first argument is the program's own name; the caller's flags start at
        // index 1.
        argv.push_back(const_cast<char*>(name.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the list by this null pointer, not by a count.
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and stdio flushing
        // that belong to the parent's test process, and 127 differs from every exit code the tests
        // expect.
        _exit(127);
    }
    // Without this close the parent would itself remain a writer of the pipe, read would never
    // report the end of the stream, and the loop below would wait forever.
    close(pipeEnds[1]);
    Outcome outcome;
    char buffer[4096];
    // Reading comes before waitpid on purpose. A child that fills the pipe blocks until someone
    // reads it, so waiting first could leave both processes stuck.
    for (ssize_t read = 0; (read = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) {
        outcome.Errors.append(buffer, static_cast<std::size_t>(read));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so it is given 128 plus the signal number: a
    // segmentation fault (signal 11 on Linux) becomes 139. A crash therefore cannot pass for a
    // refusal, which is 2.
    outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

// A copy of the shipped content and a data folder, removed with the test.
class ContentCopy {
public:
    // The process id and the case name together keep test processes running side by side out of
    // each other's folders. A folder left behind under the same name is removed first, so no old
    // file mixes with the new copy.
    explicit ContentCopy(const std::string& name) {
        _work = fs::path(::testing::TempDir()) / ("designer-values-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(_work);
        // Creating "data" also creates the work folder above it. That has to happen before the
        // copy, because fs::copy makes the target folder but not its missing parents.
        fs::create_directories(_work / "data");
        fs::copy(kShippedContent, Root(), fs::copy_options::recursive);
    }
    // The error code overload keeps a failed removal from throwing out of the destructor; the
    // failure is ignored and leaves only a temporary folder behind.
    ~ContentCopy() {
        std::error_code error;
        fs::remove_all(_work, error);
    }
    fs::path Root() const { return _work / "content"; }
    // Lies beside the content root, not within it, so that what a run stores there does not become
    // part of the content under test.
    fs::path Data() const { return _work / "data"; }

    // Sets the value at a JSON pointer of one file, keeping the rest of the file as it is.
    void Set(const std::string& file, const std::string& pointer, const nlohmann::ordered_json& value) const {
        // The ordered variant keeps the keys in the order of the file. Plain nlohmann::json would
        // sort them, and the changed file would then differ from the shipped one in more than one
        // value.
        nlohmann::ordered_json json;
        {
            // The inner scope closes the reader before the same file is opened again for writing
            // further down, which truncates it.
            std::ifstream in(Root() / file);
            json = nlohmann::ordered_json::parse(in);
        }
        // A pointer steps through objects by key and through arrays by index:
        // "/Root/Components/1/Fields/_damage" is the _damage field of the second component of the
        // root.
        const nlohmann::ordered_json::json_pointer at(pointer);
        // Assigning through a pointer creates a missing key, so a mistyped pointer would add a
        // value nobody asked for. The assertion leaves only this function: the test is marked as
        // failed but goes on with the content unchanged.
        ASSERT_TRUE(json.contains(at)) << file << " has nothing at " << pointer;
        // Replaces the value whatever its type was, which lets a case put null or an empty list
        // where a string or a filled list stood.
        json[at] = value;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the launcher is started on it.
        std::ofstream(Root() / file) << json.dump(2);
    }

    // Replaces the whole file. The folder has to be there already, because an output stream does
    // not create folders.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(Root() / file) << text;
    }

    Outcome Validate() const { return RunLauncher({"--validate", "--content", Root().string()}); }
    // Uses the same content root as Validate, so that the paths in both error texts are spelled
    // alike and can be compared.
    Outcome Start(int frames) const {
        return RunLauncher({"--content", Root().string(), "--data-dir", Data().string(), "--frames",
                            std::to_string(frames)});
    }

private:
    fs::path _work;
};

// One edit to one file. Name serves both as the gtest parameter name and as part of the folder
// name, so it has to be unique within its list and made of characters gtest accepts there, such as
// letters and digits.
struct Change {
    const char* Name;
    const char* File;
    const char* Pointer;
    // Holds any kind of JSON value, since the cases put in integers, fractions, strings, null and
    // an empty list.
    nlohmann::ordered_json Value;
    // The problem line after "<file>: " (empty for a value that is accepted).
    std::string Problem;
};

// A final newline does not produce an extra empty line: "a\nb\n" gives a and b, and so does
// "a\nb". Empty text gives no lines, while an empty line in the middle is kept and therefore
// counted.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// The refusal: the changed value's line once, the files that load the refused one (and what loads those)
// each saying so (a file that places a refused template also misses the ids the placement would have
// given), and the count.
void ExpectRefusal(const Outcome& outcome, const ContentCopy& content, const Change& change) {
    EXPECT_EQ(outcome.Exit, 2);
    const std::vector<std::string> lines = LinesOf(outcome.Errors);
    // Has to stop here on empty output, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // The last line is the summary, so the number it states must equal the number of lines before
    // it: three lines in all mean "2 problem(s)". An extra or missing line breaks this check even
    // if each line reads well.
    EXPECT_EQ(lines.back(), "robot-game: " + std::to_string(lines.size() - 1) + " problem(s) in " +
                                content.Root().string());
    // Built from the same root string that was passed to --content, because the launcher's lines
    // are compared as exact text.
    const std::string file = (content.Root() / change.File).string();
    int named = 0;
    // The bound leaves out the summary line, which was compared above.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == file + ": " + change.Problem) {
            ++named;
        } else {
            // Other lines may have just these two forms, both of them consequences of the refused
            // file. A second complaint about some unrelated value fails here.
            EXPECT_TRUE(lines[i].ends_with(") could not be loaded") ||
                        lines[i].find(
                            ": expected the id of an object or component in this file; nothing has the id") !=
                            std::string::npos)
                << "only the changed value is refused, and what loads its file: " << lines[i];
        }
    }
    // Zero means that the changed value was never named; two means that it was reported twice, for
    // example once for each file that loads the refused one.
    EXPECT_EQ(named, 1) << outcome.Errors;
}

// These paths are relative to the content root, and are used both to find the file to edit and to
// build the file name expected in the message.
constexpr const char* kBasicEnemy = "combat/enemy/BasicEnemyAI.asset.json";
constexpr const char* kTurret = "combat/turret/Turret.asset.json";
constexpr const char* kGame = "settings/GameSettings.asset.json";
constexpr const char* kScout = "player/tiers/Scout.asset.json";
constexpr const char* kMain02 = "levels/Main02.asset.json";
// An identifier, not a path. It belongs to an existing template whose root has no LevelFacade,
// which sets that case apart from the one naming an identifier that does not exist.
constexpr const char* kUnitTemplate = "7c9d65ab-7231-4633-93a5-b4a99b19527c";
constexpr const char* kUnit = "play/units/Unit.template.json";
// The launcher reports the same place in another notation: this pointer appears in the messages as
// $.Root.Children[0].Components[1].Fields._speed. Both spellings have to change together if the
// component moves.
constexpr const char* kUnitSpin = "/Root/Children/0/Components/1/Fields/_speed";
constexpr const char* kCoinReward = "interface/hud/CoinReward.template.json";
constexpr const char* kCoinTicks = "/Root/Components/1/Fields/_tickCount";

// Each entry pairs one edit with the full text expected after the file name, so rewording a
// message or changing a limit in the launcher means changing it here too. Limits with two ends are
// tried from both sides where it matters: the spin speed is refused at 0 and at 1.5, and MaxUnits
// at -1 and at 1000000000. A null and an empty template name give the same "found none".
std::vector<Change> Refused() {
    return {
        // The level lists and levels.
        {"AnEmptyMainList", "levels/LevelsConfig.asset.json", "/Fields/Main", nlohmann::ordered_json::array(),
         "$.Fields.Main: expected 1 or more levels (the main levels repeat after the tutorial), found an "
         "empty "
         "list"},
        {"ALevelWithoutTemplate", kMain02, "/Fields/Template", nullptr,
         "$.Fields.Template: expected the identifier of a level template (a level is made from it), found "
         "none"},
        {"ALevelWithAnEmptyTemplateName", kMain02, "/Fields/Template", "",
         "$.Fields.Template: expected the identifier of a level template (a level is made from it), found "
         "none"},
        {"ALevelWithAnUnknownTemplate", kMain02, "/Fields/Template", "no-such-template",
         "$.Fields.Template: expected the identifier of an object template whose root carries LevelFacade; "
         "nothing has the identifier \"no-such-template\""},
        {"ALevelMadeFromTheUnitTemplate", kMain02, "/Fields/Template", kUnitTemplate,
         "$.Fields.Template: expected the identifier of an object template whose root carries LevelFacade; "
         "the "
         "root of \"7c9d65ab-7231-4633-93a5-b4a99b19527c\" has none"},
        {"ABillionStartingUnits", kMain02, "/Fields/UnitSpawner/CountStartingUnits", 1000000000,
         "$.Fields.UnitSpawner.CountStartingUnits: expected a count of 0 to 200, found 1000000000"},
        {"ABillionUnitsAtMost", kMain02, "/Fields/UnitSpawner/MaxUnits", 1000000000,
         "$.Fields.UnitSpawner.MaxUnits: expected a count of 0 to 200, found 1000000000"},
        {"ANegativeUnitMaximum", kMain02, "/Fields/UnitSpawner/MaxUnits", -1,
         "$.Fields.UnitSpawner.MaxUnits: expected a count of 0 to 200, found -1"},
        {"ANegativeSpawnPeriod", kMain02, "/Fields/UnitSpawner/SpawnPeriod", -2.5,
         "$.Fields.UnitSpawner.SpawnPeriod: expected a time of 0 seconds or more, found -2.5"},
        // Values every weapon shares.
        {"ABulletLifetimeOfZero", kGame, "/Fields/_shooting/BulletLifetime", 0,
         "$.Fields._shooting.BulletLifetime: expected a time of more than 0 seconds, found 0"},
        {"ANegativeBulletLifetime", kGame, "/Fields/_shooting/BulletLifetime", -3,
         "$.Fields._shooting.BulletLifetime: expected a time of more than 0 seconds, found -3"},
        {"ANegativeOverheatDuration", kGame, "/Fields/_shooting/OverheatSettings/Duration", -0.5,
         "$.Fields._shooting.OverheatSettings.Duration: expected a time of 0 seconds or more, found -0.5"},
        // The player's robot and its tiers.
        {"APlayerWithoutHealth", kGame, "/Fields/_player/Common/Health", 0,
         "$.Fields._player.Common.Health: expected 1 or more, found 0"},
        {"APlayerWalkingBackwards", kGame, "/Fields/_player/Common/MoveSpeed", -3.5,
         "$.Fields._player.Common.MoveSpeed: expected a speed of more than 0, found -3.5"},
        {"ATierWithoutShots", kScout, "/Fields/ShootSettings/NumberOfShots", 0,
         "$.Fields.ShootSettings.NumberOfShots: expected a count of 1 to 50, found 0"},
        {"ATierWithABillionBullets", kScout, "/Fields/ShootSettings/NumberOfBullets", 1000000000,
         "$.Fields.ShootSettings.NumberOfBullets: expected a count of 1 to 20, found 1000000000"},
        {"ATierWithNegativeBullets", kScout, "/Fields/ShootSettings/NumberOfBullets", -2,
         "$.Fields.ShootSettings.NumberOfBullets: expected a count of 1 to 20, found -2"},
        {"ATierWithoutReach", kScout, "/Fields/AttackRadius", 0,
         "$.Fields.AttackRadius: expected a distance of more than 0, found 0"},
        // Enemies.
        {"AnEnemyWithoutHealth", kBasicEnemy, "/Fields/Common/Health", 0,
         "$.Fields.Common.Health: expected 1 or more, found 0"},
        {"AnEnemyWithNegativeHealth", kBasicEnemy, "/Fields/Common/Health", -40,
         "$.Fields.Common.Health: expected 1 or more, found -40"},
        {"AnEnemyChasingBackwards", kBasicEnemy, "/Fields/Follow/MoveSpeed", -3,
         "$.Fields.Follow.MoveSpeed: expected a speed of 0 or more, found -3"},
        {"AnEnemyWithANegativeViewAngle", kBasicEnemy, "/Fields/Common/EnemyDetector/ViewAngle", -140,
         "$.Fields.Common.EnemyDetector.ViewAngle: expected an angle of 0 degrees or more, found -140"},
        {"AStandingBullet", kBasicEnemy, "/Fields/ShootSettings/Speed", 0,
         "$.Fields.ShootSettings.Speed: expected a speed of more than 0, found 0"},
        {"ABulletFlyingBackwards", kBasicEnemy, "/Fields/ShootSettings/Speed", -12,
         "$.Fields.ShootSettings.Speed: expected a speed of more than 0, found -12"},
        {"ANegativeReload", kBasicEnemy, "/Fields/ShootSettings/ReloadingTime", -2,
         "$.Fields.ShootSettings.ReloadingTime: expected a time of 0 seconds or more, found -2"},
        {"ANegativeDamage", kBasicEnemy, "/Fields/ShootSettings/Damage", -4,
         "$.Fields.ShootSettings.Damage: expected 0 or more, found -4"},
        {"ABillionShots", kBasicEnemy, "/Fields/ShootSettings/NumberOfShots", 1000000000,
         "$.Fields.ShootSettings.NumberOfShots: expected a count of 1 to 50, found 1000000000"},
        // Turrets.
        {"ATurretWithoutReach", kTurret, "/Fields/Common/AttackRadius", -4.5,
         "$.Fields.Common.AttackRadius: expected a distance of more than 0, found -4.5"},
        {"ATurretWithoutHealth", kTurret, "/Fields/Common/Health", 0,
         "$.Fields.Common.Health: expected 1 or more, found 0"},
        {"ATurretWithoutBullets", kTurret, "/Fields/ShootSettings/NumberOfBullets", 0,
         "$.Fields.ShootSettings.NumberOfBullets: expected a count of 1 to 20, found 0"},
        // Component fields of templates.
        {"AFlyingUnitThatNeverArrives", "play/units/FlyUnit.template.json",
         "/Root/Components/1/Fields/_speed", 0,
         "$.Root.Components[1].Fields._speed: expected a speed of more than 0, found 0"},
        {"AFinishZoneWithANegativeTolerance", "play/finish/FinishZone.template.json",
         "/Root/Components/2/Fields/_distanceTolerance", -0.2,
         "$.Root.Components[2].Fields._distanceTolerance: expected a distance of 0 or more, found -0.2"},
        {"AHealingPond", "play/water/Water.template.json", "/Root/Components/1/Fields/_damage", -20,
         "$.Root.Components[1].Fields._damage: expected 0 or more, found -20"},
        {"ADamageHandlerWithoutHealth", "combat/turret/Turret.template.json",
         "/Root/Components/4/Fields/_maxHealth", 0,
         "$.Root.Components[4].Fields._maxHealth: expected 1 or more, found 0"},
        {"ADetectorLookingBackInTime", "combat/enemy/BasicEnemy.template.json",
         "/Root/Children/0/Children/1/Components/0/Fields/_updatePeriod", -0.1,
         "$.Root.Children[0].Children[1].Components[0].Fields._updatePeriod: expected a time of 0 seconds or "
         "more, found -0.1"},
        {"AUnitThatDoesNotSpin", kUnit, kUnitSpin, 0,
         "$.Root.Children[0].Components[1].Fields._speed: expected a speed of more than 0 and at most 1, "
         "found "
         "0"},
        {"AUnitSpinningPastOneTurnASecond", kUnit, kUnitSpin, 1.5,
         "$.Root.Children[0].Components[1].Fields._speed: expected a speed of more than 0 and at most 1, "
         "found "
         "1.5"},
        {"ACoinGainWithoutTicks", kCoinReward, kCoinTicks, 0,
         "$.Root.Components[1].Fields._tickCount: expected a count of 1 or more, found 0"},
        {"ACoinGainWithNegativeTicks", kCoinReward, kCoinTicks, -10,
         "$.Root.Components[1].Fields._tickCount: expected a count of 1 or more, found -10"},
        // Project settings.
        {"AMillionQueryResults", "settings/ProjectSettings.asset.json", "/Fields/Physics/CachedCollidersSize",
         1000000, "$.Fields.Physics.CachedCollidersSize: expected 0 to 1024, found 1000000"},
    };
}

// Many entries are the nearest allowed neighbour of a refused one: ReloadingTime is refused at -2
// and accepted at 0, and the spin speed is refused at 1.5 and accepted at 1. NumberOfShots at 50
// sits on the top of its range of 1 to 50, and _tickCount at 1 on the bottom of its own. Problem
// stays empty because no message is expected.
std::vector<Change> Accepted() {
    return {
        {"AZeroReload", kBasicEnemy, "/Fields/ShootSettings/ReloadingTime", 0, ""},
        {"NoAimingAndNoDelayBetweenShots", kScout, "/Fields/ShootSettings/TimeForAiming", 0, ""},
        {"ZeroDelayBetweenShots", kScout, "/Fields/ShootSettings/DelayBetweenShots", 0, ""},
        {"AZeroSpawnPeriod", kMain02, "/Fields/UnitSpawner/SpawnPeriod", 0, ""},
        {"NoUnitsAfterTheFirstBatch", kMain02, "/Fields/UnitSpawner/MaxUnits", 0, ""},
        {"NoStartingUnits", kMain02, "/Fields/UnitSpawner/CountStartingUnits", 0, ""},
        {"AGuardThatDoesNotWalk", kBasicEnemy, "/Fields/Patrol/MoveSpeed", 0, ""},
        {"AnEnemyThatAlertsNobody", kBasicEnemy, "/Fields/Common/AlertRadius", 0, ""},
        {"AHarmlessWeapon", kBasicEnemy, "/Fields/ShootSettings/Damage", 0, ""},
        {"NoSpread", kBasicEnemy, "/Fields/ShootSettings/SpreadAngle", 0, ""},
        {"AFinishZoneOfNoTolerance", "play/finish/FinishZone.template.json",
         "/Root/Components/2/Fields/_distanceTolerance", 0, ""},
        {"APondThatDoesNotHurt", "play/water/Water.template.json", "/Root/Components/1/Fields/_damage", 0,
         ""},
        {"NoQueryResults", "settings/ProjectSettings.asset.json", "/Fields/Physics/CachedRaycastHitsSize", 0,
         ""},
        {"TheLargestCounts", kScout, "/Fields/ShootSettings/NumberOfShots", 50, ""},
        {"AUnitSpinningOnceASecond", kUnit, kUnitSpin, 1, ""},
        {"ACoinGainInOneTick", kCoinReward, kCoinTicks, 1, ""},
    };
}

// Has no state of its own. Each parameter builds its own content copy inside the test, so changes
// never add up across cases.
class RefusedValueTest : public ::testing::TestWithParam<Change> {};

TEST_P(RefusedValueTest, IsNamedWithItsFileAndPathByValidateAndByAStart) {
    const Change& change = GetParam();
    const ContentCopy content(change.Name);
    // Done once, before both runs: the validation and the start read the very same changed file.
    content.Set(change.File, change.Pointer, change.Value);
    const Outcome validate = content.Validate();
    ExpectRefusal(validate, content, change);
    const Outcome start = content.Start(2);
    ExpectRefusal(start, content, change);
    // Whole texts are compared, so the order of the lines must agree too, which ExpectRefusal does
    // not check by itself.
    EXPECT_EQ(start.Errors, validate.Errors) << "a start refuses the content with the same lines";
}

// Uses the case name in place of a running number, so a failure reads .../AStandingBullet and
// stays the same when entries are added or moved.
INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest, ::testing::ValuesIn(Refused()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Kept apart from the refused cases because success is judged differently: no line is compared,
// and any output on stderr is a failure.
class AcceptedValueTest : public ::testing::TestWithParam<Change> {};

TEST_P(AcceptedValueTest, PassesValidateAndStarts) {
    const Change& change = GetParam();
    const ContentCopy content(change.Name);
    content.Set(change.File, change.Pointer, change.Value);
    // The list is built before the loop body runs, validation first and then the start, so both
    // runs take place even if the first one fails.
    for (const Outcome& outcome : {content.Validate(), content.Start(2)}) {
        EXPECT_EQ(outcome.Exit, 0) << outcome.Errors;
        // Exit code 0 is not enough: a mere warning about a value at its bound would fail here as
        // well.
        EXPECT_EQ(outcome.Errors, "");
    }
}

// May share the prefix "Values" with the other list, as the test suite name tells them apart.
INSTANTIATE_TEST_SUITE_P(Values, AcceptedValueTest, ::testing::ValuesIn(Accepted()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A loader scene without a canvas is valid content, but the loading view has nowhere to go: the start-up's
// loading sequence fails, and the run ends after its error line instead of waiting behind it.
TEST(LoadingFailureTest, EndsAHeadlessRunWithExitOne) {
    const ContentCopy content("loading-failure");
    // The object is only named "Canvas" and has no components. The name alone does not make it
    // carry a canvas, which is what the expected error relies on.
    content.Write("scenes/Loader.scene.json", R"({"Objects": [{"Name": "Canvas"}]})");
    // Has to pass first: it shows that the content check accepts this scene, so the exit code 1
    // below comes from the loading sequence and not from a refusal, which would be 2.
    const Outcome validate = content.Validate();
    EXPECT_EQ(validate.Exit, 0) << validate.Errors;

    // Asks for far more frames than the run should reach. The expected text says "stopped after
    // frame 2", so the end is caused by the failure and not by the frame limit of 600.
    const Outcome run = content.Start(600);
    EXPECT_EQ(run.Exit, 1);
    // Compares the complete stderr: the cause comes first, then the line about stopping, with
    // nothing before, between or after them.
    EXPECT_EQ(
        run.Errors,
        "error: Loading failed at placing the loading view: no root object of the scene \"Loader\" carries "
        "a canvas\nrobot-game: stopped after frame 2: a loading sequence failed\n");
}

}  // namespace
