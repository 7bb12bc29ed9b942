// Bad designer files, timelines and flags given to the launcher as a user would: each must end the run with
// exit 2 and the exact message naming the file, the JSON path and what was wrong, through --validate and
// through a normal start alike.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/launcher/LauncherRun.h"

namespace {

namespace fs = std::filesystem;
using LauncherTest::Outcome;
using LauncherTest::RunLauncher;

// Fixtures that need no change are read in place; cases that need to alter one take a copy through
// Workspace.
const fs::path kFixtures = fs::path(ROBOT_SOURCE_DIR) / "tests/fixtures/hostile";

// Creates missing parent folders, such as "templates" for the link files, and replaces a file that
// is already there. The text is written byte for byte, which matters because expected messages
// cite line and column numbers.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A place for content made while the test runs, readable by every user.
class Workspace {
public:
    // Named by the process id alone, so only one Workspace may exist in a process at a time. The
    // test makes one per case, and its destructor clears the way for the next.
    Workspace() {
        _root = fs::path(::testing::TempDir()) / ("hostile-" + std::to_string(getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        // The umask may narrow the rights of a new folder. They are set explicitly because one
        // case may run the launcher as another user, who has to get in here.
        fs::permissions(_root, fs::perms::all);
    }
    // Gives the owner back the rights to every entry before removing anything, since the owner,
    // unless root, cannot list or empty a folder stripped of its rights.
    ~Workspace() {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(_root, error); !error && it != fs::end(it);
             it.increment(error)) {
            // The iterator enters a folder only when it is incremented, so restoring the rights of
            // the current entry here comes just in time for the descent.
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(_root, error);
    }
    const fs::path& Root() const { return _root; }

    // A copy of a fixture content root, to be changed.
    fs::path CopyOf(const std::string& fixture, const std::string& name) const {
        // `name` has to be new within the workspace. The copy lives as long as the Workspace does,
        // so a case can return its path as an argument.
        const fs::path copy = _root / name;
        fs::copy(kFixtures / fixture, copy, fs::copy_options::recursive);
        return copy;
    }

private:
    fs::path _root;
};

// Arguments is a function and not a ready list because some input has to be made in a workspace
// that exists only while the test runs. Errors is fixed text, so it uses markers for the paths
// that are not known before then.
struct HostileCase {
    const char* Name;
    // Makes the input; gives the arguments after the program name, without --validate or --frames.
    std::function<std::vector<std::string>(const Workspace&)> Arguments;
    // The expected stderr, "<root>" standing for the content root given and "<work>" for the workspace.
    std::string Errors;
    bool ThroughValidate = true;  // also checked with --validate (timelines are read by runs only)
    // Root ignores folder rights, so without this flag a test run as root would see the folder
    // being read and no message at all.
    bool Unprivileged = false;    // run as a user without rights to what the test made unreadable
};

std::vector<std::string> Content(const fs::path& root) {
    return {"--content", root.string()};
}

std::vector<std::string> Fixture(const std::string& name) {
    return Content(kFixtures / name);
}

// A scene whose objects nest `depth` levels through "Children".
std::string DeepScene(std::size_t depth) {
    std::string text = "{\"Objects\": [";
    for (std::size_t i = 1; i < depth; ++i) {
        text += "{\"Children\": [";
    }
    text += "{}";
    for (std::size_t i = 1; i < depth; ++i) {
        text += "]}";
    }
    return text + "]}";
}

// Ends in "found " so that each case can append the number as spelled in its file, followed by its
// position.
const std::string kNumberRange =
    "expected a number within the range of a double (about \u00b11.8e308), found ";

// A scene placing link-0, each link-N placing link-N+1 up to link-39: the 33rd load in the chain is refused,
// and every template on the way reports the one it could not place (in the order of their files' names).
std::string ChainMessages() {
    std::vector<std::string> lines;
    // Links 0 to 31 are the ones that load but cannot place their successor. Link 32 is the 33rd
    // load and is refused, so it has no line of its own, and the links after it are never reached.
    for (int i = 0; i < 32; ++i) {
        const std::string next = std::to_string(i + 1);
        std::string line = "<root>/templates/Link" + std::to_string(i) + ".template.json: $.Root.Template: ";
        // Only link 31 states the real reason, the length of the chain; links 0 to 30 just pass on
        // that the next template could not be loaded.
        line += i < 31 ? "template \"link-" + next + "\" (<root>/templates/Link" + next +
                             ".template.json) could not be loaded"
                       : "expected the identifier of an object template: template \"link-32\" "
                         "(<root>/templates/Link32.template.json) is reached through more than 32 assets and "
                         "templates that each load the next; expected a shorter chain";
        lines.push_back(line);
    }
    // Sorted as text, not by number: Link1 is followed by Link10 to Link19 and only then by Link2.
    // The marker "<root>" begins every line, so putting the real path in later does not disturb
    // the order.
    std::sort(lines.begin(), lines.end());
    // The scene's line stays out of the sort because it is expected ahead of all the templates.
    std::string text =
        "<root>/Only.scene.json: $.Objects[0].Template: template \"link-0\" "
        "(<root>/templates/Link0.template.json) "
        "could not be loaded\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    // The 33 problems are the 32 links plus the scene.
    return text + "robot-game: 33 problem(s) in <root>\n";
}

// Each entry gives a name, a maker of arguments and the exact stderr. The last two flags are set
// only by the timeline cases, which skip --validate, and by the unreadable folder, which needs a
// user without rights.
std::vector<HostileCase> Cases() {
    return {
        {"NumberBeyondADoubleInTheBuildList",
         [](const Workspace&) { return Fixture("number-in-build-list"); },
         "<root>/BuildList.json: $.Scenes[0].Weight: " + kNumberRange +
             "1e400 at line 1, column 67\nrobot-game: 1 problem(s) in <root>\n"},
        {"NumberBeyondADoubleInTheProjectSettings",
         [](const Workspace&) { return Fixture("number-in-settings"); },
         "<root>/ProjectSettings.json: $.Physics.QueriesHitTriggers: " + kNumberRange +
             "-222E222222 at line 1, column 36\nrobot-game: 1 problem(s) in <root>\n"},
        // One message, about the number: the build list does not also claim the scene is missing.
        {"NumberBeyondADoubleInAScene", [](const Workspace&) { return Fixture("number-in-scene"); },
         "<root>/Only.scene.json: $.Objects[0].Transform.Position[1]: " + kNumberRange +
             "1e400 at line 2, column 33\nrobot-game: 1 problem(s) in <root>\n"},
        {"NulAndGarbageAfterTheScene", [](const Workspace&) { return Fixture("nul-after-scene"); },
         "<root>/Only.scene.json: $: expected nothing after the JSON text, found a NUL byte at line 2, "
         "column "
         "1\nrobot-game: 1 problem(s) in <root>\n"},
        {"AnEmptyBuildList", [](const Workspace&) { return Fixture("empty-build-list"); },
         "<root>/BuildList.json: $.Scenes: expected at least one scene; the game starts with the scene of "
         "build "
         "index 0\nrobot-game: 1 problem(s) in <root>\n"},
        {"ChildrenNestedFifteenThousandLevels",
         [](const Workspace& work) {
             const fs::path root = work.CopyOf("good", "deep");
             // Each level adds an object and an array, so the limit of 512 is used up by the outer
             // pair and 255 "Children" pairs. The next brace is number 513: 13 characters of
             // opening text plus 255 times 14, plus 1, is the column 3584 in the message.
             WriteFile(root / "Only.scene.json", DeepScene(15000));
             return Content(root);
         },
         "<root>/Only.scene.json: $.Objects[0].Children[0].Children[0][... 500 more levels "
         "...].Children[0].Children[0].Children[0]: expected JSON nested at most 512 levels deep (arrays and "
         "objects); it goes deeper at line 1, column 3584\nrobot-game: 1 problem(s) in <root>\n"},
        {"ChildrenOneLevelDeeperThanTheHierarchyLimit",
         [](const Workspace& work) {
             const fs::path root = work.CopyOf("good", "tall");
             // One level above the limit of 128 objects, yet only 259 levels of JSON, well below
             // 512. The hierarchy limit therefore answers here and not the one for JSON nesting.
             WriteFile(root / "Only.scene.json", DeepScene(129));
             return Content(root);
         },
         "<root>/Only.scene.json: $.Objects[0].Children[0].Children[0][... 246 more levels "
         "...].Children[0].Children[0].Children[0]: expected objects nested at most 128 levels deep "
         "(\"Children\" and placed templates); this reaches level 129\nrobot-game: 1 problem(s) in <root>\n"},
        {"ATemplatePlacedDeeperThanTheHierarchyLimit",
         [](const Workspace&) { return Fixture("deep-through-templates"); },
         "<root>/Only.scene.json: $.Objects[0].Children[0].Children[0][... 49 more levels "
         "...][0].Children[0].Children[0].Template: expected objects nested at most 128 levels deep "
         "(\"Children\" and placed templates); this reaches level 129\nrobot-game: 1 problem(s) in <root>\n"},
        {"TemplatesPlacingEachOtherInALongChain",
         [](const Workspace& work) {
             const fs::path root = work.CopyOf("good", "chain");
             // Forty links go well past the limit of 32. The last one places nothing, so the chain
             // is long but not a cycle.
             for (int i = 0; i < 40; ++i) {
                 const std::string next = i + 1 < 40
                                              ? "{\"Template\": \"link-" + std::to_string(i + 1) + "\"}"
                                              : std::string("{\"Name\": \"End\"}");
                 WriteFile(root / ("templates/Link" + std::to_string(i) + ".template.json"),
                           "{\"Id\": \"link-" + std::to_string(i) + "\", \"Root\": " + next + "}");
             }
             WriteFile(root / "Only.scene.json", R"({"Objects": [{"Template": "link-0"}]})");
             return Content(root);
         },
         ChainMessages()},
        {"AnUnreadableFolder",
         [](const Workspace& work) {
             const fs::path root = work.CopyOf("good", "locked");
             WriteFile(root / "resources/Secret.asset.json", "{}");
             // Comes after the file is written, because nothing can be created in the folder once
             // its rights are gone.
             fs::permissions(root / "resources", fs::perms::none);
             return Content(root);
         },
         "<root>/resources: $: expected a readable folder; it cannot be read: Permission denied\nrobot-game: "
         "1 "
         "problem(s) in <root>\n",
         true, true},
        {"AnEmptyContentFlag",
         [](const Workspace&) {
             return std::vector<std::string>{"--content", ""};
         },
         "robot-game: flag --content expects a path; the value is empty\n"},
        {"ATimelineThatIsAFolder",
         [](const Workspace& work) {
             auto arguments = Fixture("good");
             // Passes a folder that does exist, so the complaint is about its kind and not about a
             // missing path.
             arguments.insert(arguments.end(), {"--input", work.Root().string()});
             return arguments;
         },
         "robot-game: input timeline \"<work>\": expected a file; this is a folder\n", false},
        {"ATimelineOfNestedArrays",
         [](const Workspace& work) {
             // The opening text is 12 characters long and its object is level 1, so 511 brackets
             // reach level 512. Bracket 512 goes too deep and stands at column 12 + 512 = 524, as
             // the message says.
             WriteFile(work.Root() / "nested.json",
                       "{\"entries\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
             auto arguments = Fixture("good");
             arguments.insert(arguments.end(), {"--input", (work.Root() / "nested.json").string()});
             return arguments;
         },
         "robot-game: input timeline \"<work>/nested.json\": entries[0][0][0][0][0][... 500 more levels "
         "...][0][0][0][0][0][0]: expected JSON nested at most 512 levels deep (arrays and objects); it goes "
         "deeper at line 1, column 524\n",
         false},
        {"ANumberBeyondADoubleInATimeline",
         [](const Workspace&) {
             auto arguments = Fixture("good");
             // Lies in neither the content root nor the workspace, so the expected message spells
             // out its path instead of using a marker.
             arguments.insert(arguments.end(), {"--input", (kFixtures / "timeline-number.json").string()});
             return arguments;
         },
         "robot-game: input timeline \"" + (kFixtures / "timeline-number.json").string() +
             "\": entries[0].time: " + kNumberRange + "1e400 at line 1, column 23\n",
         false},
    };
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    // An empty search text is found at every position, so the loop below would never end. It does
    // occur: the case with an empty --content value has an empty content root.
    if (what.empty()) {
        return text;
    }
    // The search goes on behind the inserted text, so a path that happened to contain the marker
    // would not be replaced again and again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Returns the value exactly as passed to the launcher, since its messages are expected to repeat
// that spelling. The bound i + 1 ensures that a value follows the flag.
std::string ContentRootOf(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--content") {
            return arguments[i + 1];
        }
    }
    return {};
}

class HostileInputTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputTest, ExitsWithTwoAndTheMessageNamingTheFile) {
    const HostileCase& c = GetParam();
    Workspace work;
    // Has to run before the expected text is built: it creates the input, and its result tells
    // which content root "<root>" stands for.
    const std::vector<std::string> arguments = c.Arguments(work);
    fs::path program = ROBOT_GAME;
    // Only root has rights to drop. An ordinary user is already kept out of the locked folder, so
    // the program then runs from its usual place.
    const bool dropRights = c.Unprivileged && geteuid() == 0;
    if (dropRights) {
        // Root reads every folder: run as a user that cannot, from a copy that user may run.
        fs::copy_file(program, work.Root() / "robot-game");
        program = work.Root() / "robot-game";
        // The other user needs to read and execute the copy; only the owner keeps the right to
        // change it.
        fs::permissions(program, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::group_read);
    }
    const fs::path data = work.Root() / "data";
    fs::create_directories(data);
    // Open to everyone for the same reason as the workspace: the launcher may run as a user who
    // does not own this folder.
    fs::permissions(data, fs::perms::all);
    const std::string expected =
        Replace(Replace(c.Errors, "<root>", ContentRootOf(arguments)), "<work>", work.Root().string());

    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> start = arguments;
    // The added flags go behind those of the case. A limit of two frames keeps the run short
    // should the bad input be accepted by mistake.
    start.insert(start.end(), {"--frames", "2", "--data-dir", data.string()});
    runs.push_back(start);
    // Starts again from the arguments of the case and not from `start`, so --frames and --data-dir
    // do not reach the validation.
    if (c.ThroughValidate) {
        std::vector<std::string> validate = arguments;
        validate.push_back("--validate");
        runs.push_back(validate);
    }
    for (const auto& run : runs) {
        // The last argument tells the two runs apart in a failure: "--validate" for the
        // validation, the data folder's path for the start.
        SCOPED_TRACE(run.back());
        const Outcome outcome = RunLauncher(program, run, dropRights);
        EXPECT_EQ(outcome.Exit, expected.empty() ? 0 : 2) << outcome.Errors;
        if (!expected.empty()) {
            // A refused flag also prints the usage after its message.
            EXPECT_EQ(outcome.Errors.substr(0, expected.size()), expected);
            // Longer output passes if "usage:" begins exactly where the message ends, so a second
            // problem line between the two is noticed.
            EXPECT_TRUE(outcome.Errors.size() == expected.size() || run.size() < 3 ||
                        outcome.Errors.find("usage:") == expected.size())
                << outcome.Errors;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInputTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
