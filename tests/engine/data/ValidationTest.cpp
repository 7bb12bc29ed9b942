/*
 * Runs content validation and installation over fixture folders and compares the complete list of
 * issues as text. Messages turns the issues into strings that do not depend on where the source
 * tree lies, so expected lines can be written out literally. The "faults" folder serves two tests:
 * validation reports every planted fault, while installation stops on a smaller set. Both calls
 * receive RegisterTestTypes, so the fixtures can name the test types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "tests/engine/data/TestTypes.h"

namespace {

// The issues as text, with the fixture's root shortened to "<root>".
std::vector<std::string> Messages(const std::vector<Engine::DataIssue>& issues,
                                  const std::filesystem::path& root) {
    // generic_string gives forward slashes on every platform, which is the form the expected lines
    // use.
    const std::string prefix = root.generic_string();
    std::vector<std::string> lines;
    for (const auto& issue : issues) {
        std::string line = issue.ToString();
        // One line can hold the root more than once: a duplicate identifier names both files. The
        // search starts again from the front after each replacement, and ends because "<root>"
        // does not contain the prefix. The prefix must not be empty, since an empty string is
        // found at once every time and the loop would not end.
        for (auto at = line.find(prefix); at != std::string::npos; at = line.find(prefix)) {
            line.replace(at, prefix.size(), "<root>");
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(ValidationTest, CleanContentHasNoProblems) {
    const auto root = DataTestTypes::FixtureRoot("good");
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // unexpected issues.
    EXPECT_EQ(Messages(Engine::ValidateContent(root, DataTestTypes::RegisterTestTypes), root),
              std::vector<std::string>{});
}

// Covers how faults affect each other as well as single faults. Gold has two bad fields and both
// are reported, and the wallet that refers to it then gets its own issue saying that "gold" could
// not be loaded. A fault in one file does not stop the others from being checked.
TEST(ValidationTest, PlantedFaultsAreEachReportedWithFilePathAndExpectation) {
    const auto root = DataTestTypes::FixtureRoot("faults");
    // The order of the entries is part of the expectation. The build list comes first, then the
    // content files by path. Inside a file the order need not follow its fields: for the wallet,
    // the check of Crate against the root of its template comes after the unknown key Colour. A
    // new planted fault needs its line at the exact place where validation reports it.
    const std::vector<std::string> expected = {
        "<root>/BuildList.json: $.Scenes[1].Name: duplicate scene name \"Menu\"",
        "<root>/BuildList.json: $.Scenes[1].File: expected the path of a .scene.json file under <root>; "
        "there is "
        "no \"scenes/Missing.scene.json\"",
        "<root>/currencies/Broken.asset.json: $: expected valid JSON: parse error at line 2, column 1: "
        "syntax error "
        "while parsing object key - unexpected end of input; expected string literal",
        "<root>/currencies/Gold.asset.json: $.Fields.StartCount: expected a 32-bit integer, found \"many\"",
        "<root>/currencies/Gold.asset.json: $.Fields.Tint: expected a colour: [r, g, b, a] or [r, g, b] with "
        "channels 0..1, or \"#RRGGBB\", found \"#GG0000\"",
        "<root>/currencies/GoldCopy.asset.json: $.Id: duplicate identifier \"gold\"; "
        "<root>/currencies/Gold.asset.json has it too",
        "<root>/notes.json: $: expected a content file name ending in .asset.json, .template.json or "
        ".scene.json",
        "<root>/scenes/Menu.scene.json: $.Objects[0].Layer: expected a layer number 0..31, found 40",
        "<root>/scenes/Menu.scene.json: $.Objects[0].Components[0].Type: expected a registered component "
        "type, "
        "found \"Unknown\"",
        "<root>/scenes/Menu.scene.json: $.Objects[0].Components[1].Enabled: expected true or false, found "
        "\"yes\"",
        "<root>/scenes/Menu.scene.json: $.Objects[1].Id: duplicate id \"a\" in this file",
        "<root>/scenes/Menu.scene.json: $.Objects[1].Children[0].Template: expected the identifier of an "
        "object "
        "template: no asset or object template has the identifier \"crate\"",
        "<root>/settings/Mystery.asset.json: $.Extra: unknown key; expected one of \"Id\", \"Type\", "
        "\"Fields\"",
        "<root>/settings/Mystery.asset.json: $.Type: expected a registered asset type, found \"NoSuchType\"",
        "<root>/settings/Wallet.asset.json: $.Fields.UseInGame[0]: asset \"gold\" "
        "(<root>/currencies/Gold.asset.json) could not be loaded",
        "<root>/settings/Wallet.asset.json: $.Fields.UseInGame[1]: expected the identifier of a TestCurrency "
        "asset; "
        "nothing has the identifier \"nope\"",
        "<root>/settings/Wallet.asset.json: $.Fields.UseInGame[2]: expected the identifier of a TestCurrency "
        "asset; "
        "\"plain\" is an object template",
        "<root>/settings/Wallet.asset.json: $.Fields.Mode: expected one of \"Slow\", \"Fast\" or an integer, "
        "found "
        "\"Slowest\"",
        "<root>/settings/Wallet.asset.json: $.Fields.Effect.$kind: expected one of \"Pulse\", found "
        "\"Wobble\"",
        "<root>/settings/Wallet.asset.json: $.Fields.Colour: unknown key; expected one of \"UseInGame\", "
        "\"Crate\", "
        "\"Any\", \"Mask\", \"Facing\", \"Mode\", \"Effect\"",
        "<root>/settings/Wallet.asset.json: $.Fields.Crate: expected the identifier of an object template "
        "whose "
        "root carries TestHealth; the root of \"bare\" has none",
        "<root>/templates/Loop.template.json: $.Root.Children[0].Template: expected the identifier of an "
        "object "
        "template: template \"loop\" places itself (directly or through other templates)",
        "<root>/templates/NoId.template.json: $: expected a key \"Id\": the template's identifier (a "
        "non-empty "
        "string)",
        "<root>/templates/Plain.template.json: $.Root.Components[0].Fields.OnPoke[0].Method: expected a "
        "method of "
        "\"TestHealth\" (\"Heal\"); it has no \"Explode\"",
        "<root>/templates/Plain.template.json: $.Root.Components[0].Fields.OnPoke[1].Method: expected a "
        "registered "
        "component type before the method name; there is no \"Nope\"",
        "<root>/templates/Plain.template.json: $.Root.Components[0].Fields.Target: expected the id of an "
        "object or "
        "component in this file; nothing has the id \"ghost\"",
        "<root>/templates/Plain.template.json: $.Root.Components[0].Fields.OnPoke[2].Target: expected a "
        "target "
        "with a \"TestHealth\" component; \"self\" has none",
    };
    // A changed word, a missing issue, an extra issue or a different order fails this comparison,
    // so rewording a message in the data module means editing the list above.
    EXPECT_EQ(Messages(Engine::ValidateContent(root, DataTestTypes::RegisterTestTypes), root), expected);
}

// A root that does not exist is returned as one ordinary issue, with the folder as its path and
// "$" as its place. ValidateContent does not throw here, so callers can treat it like other
// faults.
TEST(ValidationTest, AMissingContentRootIsReported) {
    const auto root = DataTestTypes::FixtureRoot("no-such-folder");
    EXPECT_EQ(Messages(Engine::ValidateContent(root, DataTestTypes::RegisterTestTypes), root),
              std::vector<std::string>{"<root>: $: expected a content folder; there is none"});
}

// Installing the same folder reports seven issues where validation reports 27. Mystery shows the
// split: its unknown key "Extra" is listed, but its unregistered type "NoSuchType" is not. The
// build list's two issues come last here, although validation puts them first.
TEST(ValidationTest, InstallingContentWithBrokenFilesOrBuildListFails) {
    const auto root = DataTestTypes::FixtureRoot("faults");
    Engine::Runtime runtime;
    try {
        Engine::InstallContent(runtime, root, DataTestTypes::RegisterTestTypes);
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below runs only for a DataError from InstallContent. An exception of another type would
        // leave the test and fail it too.
        FAIL() << "installed";
    } catch (const Engine::DataError& error) {
        // Files that cannot be indexed and the build list stop the installation; the data inside files loads
        // on demand (validation covers it).
        EXPECT_EQ(
            Messages(error.Issues(), root),
            (std::vector<std::string>{
                "<root>/currencies/Broken.asset.json: $: expected valid JSON: parse error at line 2, column "
                "1: "
                "syntax error while parsing object key - unexpected end of input; expected string literal",
                "<root>/currencies/GoldCopy.asset.json: $.Id: duplicate identifier \"gold\"; "
                "<root>/currencies/Gold.asset.json has it too",
                "<root>/notes.json: $: expected a content file name ending in .asset.json, .template.json or "
                ".scene.json",
                "<root>/settings/Mystery.asset.json: $.Extra: unknown key; expected one of \"Id\", \"Type\", "
                "\"Fields\"",
                "<root>/templates/NoId.template.json: $: expected a key \"Id\": the template's identifier (a "
                "non-empty string)",
                "<root>/BuildList.json: $.Scenes[1].Name: duplicate scene name \"Menu\"",
                "<root>/BuildList.json: $.Scenes[1].File: expected the path of a .scene.json file under "
                "<root>; "
                "there is no \"scenes/Missing.scene.json\""}));
        // A failed installation must leave no asset database behind in the runtime; otherwise
        // later code could find content that was only partly indexed.
        EXPECT_EQ(Engine::AssetDatabase::Find(runtime), nullptr);
    }
}

}  // namespace
