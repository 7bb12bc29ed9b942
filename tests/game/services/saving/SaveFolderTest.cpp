// The save folder as a hostile or unlucky user leaves it: links planted under the save's names, entries in
// the way, files left by a stopped write, and records no game writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/saving/SaveFolderError.h"
#include "tests/game/services/saving/SaveServiceFixture.h"

namespace {

using namespace ServicesTest;
using Kelvadon::Core::SavingService::SaveFolderError;
using LoadSource = FileSaveService::LoadSource;
namespace fs = std::filesystem;

std::string SaveText(int levels) {
    return R"({"Player":{"CompletedLevels":)" + std::to_string(levels) +
           R"(,"LicenseAccept":true,"TimeInGame":{"TimeInGame":12.5,"TargetTime":20.0},"Currencies":[],)"
           R"("_collectedUnits":4,"_selectedRobotIndex":1}})";
}

bool IsLink(const fs::path& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

class SaveFolderTest : public SaveServiceFixture {
protected:
    // Where a planted link leads: a file outside the data folder.
    fs::path Outside() const { return outside.Path() / "precious.txt"; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> TemporaryFilesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data.Path())) {
            if (entry.path().extension() == ".tmp") {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    TemporaryFolder outside;
};

// A link under any of the save's names is never followed: the outside file is neither read nor written, and
// a link read as the save is refused in one line like a damaged file.
TEST_F(SaveFolderTest, PlantedLinksAndLeftoversAreNeverFollowed) {
    struct Case {
        const char* name;
        std::optional<std::string> main;    // the save file's text; nothing for none
        std::optional<std::string> backup;  // the backup's text
        const char* link;                   // the name planted as a link to the outside file, or null
        const char* leftover;               // a name left with a part of a write, or null
        LoadSource source;
        int levels;
        std::vector<std::string> errors;  // the start's error lines, the folder's path as "D"
    };
    const std::string readRefused =
        "Failed to read from D/save.kd with exception it is a symbolic link, "
        "which is not followed";
    const std::vector<Case> cases = {
        {"link as the save",
         std::nullopt,
         SaveText(1),
         "save.kd",
         nullptr,
         LoadSource::BackupFile,
         1,
         {readRefused}},
        {"link as the backup",
         SaveText(2),
         std::nullopt,
         "save.kd.bak",
         nullptr,
         LoadSource::SaveFile,
         2,
         {}},
        {"link as the backup, the save damaged",
         std::string("{\"Pla"),
         std::nullopt,
         "save.kd.bak",
         nullptr,
         LoadSource::InitialProfile,
         0,
         {"Refused the save file D/save.kd, it is not a valid save record: D/save.kd: $: expected valid "
          "JSON: parse error at line 1, column 6: syntax error while parsing object key - invalid string: "
          "missing closing quote; last read: '\"Pla'; expected string literal",
          "Failed to read from D/save.kd.bak with exception it is a symbolic link, which is not followed"}},
        {"link as the temporary file",
         SaveText(2),
         SaveText(1),
         "save.kd.tmp",
         nullptr,
         LoadSource::SaveFile,
         2,
         {}},
        {"link as the backup's temporary file",
         SaveText(2),
         SaveText(1),
         "save.kd.bak.tmp",
         nullptr,
         LoadSource::SaveFile,
         2,
         {}},
        {"leftover of a stopped write",
         SaveText(2),
         SaveText(1),
         nullptr,
         "save.kd.tmp",
         LoadSource::SaveFile,
         2,
         {}},
        {"leftover of a stopped backup",
         SaveText(2),
         SaveText(1),
         nullptr,
         "save.kd.bak.tmp",
         LoadSource::SaveFile,
         2,
         {}},
    };
    const std::string precious = SaveText(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        WriteText(Outside(), precious);
        if (c.main) {
            WriteText(DataFile("save.kd"), *c.main);
        }
        if (c.backup) {
            WriteText(DataFile("save.kd.bak"), *c.backup);
        }
        if (c.link != nullptr) {
            fs::create_symlink(Outside(), DataFile(c.link));
        }
        if (c.leftover != nullptr) {
            WriteText(DataFile(c.leftover), SaveText(9).substr(0, 30));
        }
        Restart();
        EXPECT_EQ(service->LoadedFrom(), c.source);
        EXPECT_EQ(Settings().SaveData.Player.CompletedLevels, c.levels);
        std::vector<std::string> errors;
        for (std::string line : log->Texts(Engine::LogLevel::Error)) {
            for (std::size_t at = 0; (at = line.find(data.Path().string(), at)) != std::string::npos;) {
                line.replace(at, data.Path().string().size(), "D");
            }
            errors.push_back(line);
        }
        EXPECT_EQ(errors, c.errors);

        log->Clear();
        Settings().SaveData.Player.CompletedLevels += 10;
        service->SaveAll();
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
        EXPECT_EQ(ReadText(Outside()), precious) << "the outside file was written through a link";
        EXPECT_FALSE(IsLink(DataFile("save.kd")));
        EXPECT_EQ(TemporaryFilesLeft(), std::vector<std::string>{});
        if (c.link != nullptr && std::string(c.link) == "save.kd.bak" && c.source == LoadSource::SaveFile) {
            // The good save took the link's place as the backup.
            EXPECT_FALSE(IsLink(DataFile("save.kd.bak")));
            EXPECT_EQ(ReadText(DataFile("save.kd.bak")), *c.main);
        }
        Restart();
        EXPECT_EQ(service->LoadedFrom(), LoadSource::SaveFile);
        EXPECT_EQ(Settings().SaveData.Player.CompletedLevels, c.levels + 10);
        EXPECT_EQ(ReadText(Outside()), precious);
    }
}

// Something no write can replace under one of the save's names stops the start with the entry named: every
// save of the run would fail otherwise.
TEST_F(SaveFolderTest, AnEntryInTheWayStopsTheStart) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        std::string what;
    };
    const auto folder = [](const fs::path& path) { fs::create_directories(path / "inside"); };
    const auto pipe = [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); };
    const std::vector<Case> cases = {
        {"save.kd", folder, "a folder"},
        {"save.kd.tmp", folder, "a folder"},
        {"save.kd.bak", folder, "a folder"},
        {"save.kd.bak.tmp", folder, "a folder"},
        {"save.kd", pipe, "an entry that is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + c.what);
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        WriteText(DataFile(std::string(c.name) == "save.kd" ? "save.kd.bak" : "save.kd"), SaveText(3));
        c.plant(DataFile(c.name));
        const std::vector<std::string> before = Names();
        try {
            Restart();
            ADD_FAILURE() << "the start went on";
        } catch (const SaveFolderError& error) {
            EXPECT_EQ(std::string(error.what()), "cannot use the data folder " + data.Path().string() + ": " +
                                                     DataFile(c.name).string() + " is " + c.what +
                                                     ", where the save keeps a file; move it out of the way");
        }
        EXPECT_EQ(Names(), before) << "the refused start made or removed an entry";
    }
}

// Counts below zero, a selected tier outside the tier list, a record without its profile and a key given
// twice are not save records: refused in one line naming the file and the JSON path, the backup is read
// instead and kept by the next save.
TEST_F(SaveFolderTest, ImpossibleRecordsAreRefusedAndTheBackupKept) {
    limits.TierCount = 4;
    struct Case {
        const char* name;
        std::string main;
        std::string issue;  // after "D/save.kd: "
    };
    const std::string player = R"({"Player":{"CompletedLevels":4,"LicenseAccept":true,)";
    const std::vector<Case> cases = {
        {"levels below zero", R"({"Player":{"CompletedLevels":-5}})",
         "$.Player.CompletedLevels: expected a count of 0 or more, found -5"},
        {"units below zero", player + R"("_collectedUnits":-100}})",
         "$.Player._collectedUnits: expected a count of 0 or more, found -100"},
        {"tier below zero", player + R"("_selectedRobotIndex":-1}})",
         "$.Player._selectedRobotIndex: expected a tier index of 0 or more, found -1"},
        {"tier far past the list", player + R"("_selectedRobotIndex":99}})",
         "$.Player._selectedRobotIndex: expected a tier index of 0 to 3, found 99"},
        {"tier just past the list", player + R"("_selectedRobotIndex":4}})",
         "$.Player._selectedRobotIndex: expected a tier index of 0 to 3, found 4"},
        {"an empty object", "{}", "$: expected an object with the profile under the key \"Player\""},
        {"another object", R"({"a":"b"})", "$: expected an object with the profile under the key \"Player\""},
        {"a byte-order mark and an empty object", "\xEF\xBB\xBF{}",
         "$: expected an object with the profile under the key \"Player\""},
        {"a key given twice", R"({"Player":{"CompletedLevels":9,"LicenseAccept":true,"CompletedLevels":1}})",
         "$.Player.CompletedLevels: expected each key once in an object, found \"CompletedLevels\" again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        WriteText(DataFile("save.kd"), c.main);
        WriteText(DataFile("save.kd.bak"), SaveText(1));
        Restart();
        EXPECT_EQ(service->LoadedFrom(), LoadSource::BackupFile);
        EXPECT_EQ(Settings().SaveData.Player.CompletedLevels, 1);
        EXPECT_EQ(log->Texts(Engine::LogLevel::Error),
                  std::vector<std::string>{
                      "Refused the save file " + DataFile("save.kd").string() +
                      ", it is not a valid save record: " + DataFile("save.kd").string() + ": " + c.issue});
        service->SaveAll();
        EXPECT_EQ(ReadText(DataFile("save.kd.bak")), SaveText(1)) << "the good backup was overwritten";
        Restart();
        EXPECT_EQ(service->LoadedFrom(), LoadSource::SaveFile);
        EXPECT_EQ(Settings().SaveData.Player.CompletedLevels, 1);
    }
}

// A selected tier only has to be in the tier list: the last tier is read whatever the unit count unlocks,
// and where no tier list is known only an index below zero is refused.
TEST_F(SaveFolderTest, ASelectedTierInsideTheListIsRead) {
    struct Case {
        std::optional<std::int32_t> tiers;
        std::int32_t selected;
    };
    const std::vector<Case> cases = {{4, 3}, {4, 0}, {1, 0}, {std::nullopt, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.selected) + " of " +
                     (c.tiers ? std::to_string(*c.tiers) : std::string("an unknown count")));
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        limits.TierCount = c.tiers;
        WriteText(DataFile("save.kd"), R"({"Player":{"CompletedLevels":2,"_collectedUnits":0,)"
                                       R"("_selectedRobotIndex":)" +
                                           std::to_string(c.selected) + "}}");
        Restart();
        EXPECT_EQ(service->LoadedFrom(), LoadSource::SaveFile);
        EXPECT_EQ(Settings().SaveData.Player.SelectedRobotIndex(), c.selected);
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
    }
}

// The largest count a profile can hold is still a record the game reads.
TEST_F(SaveFolderTest, TheLargestCountsAreRead) {
    WriteText(DataFile("save.kd"),
              R"({"Player":{"CompletedLevels":2147483647,"_collectedUnits":2147483647}})");
    StartService();
    EXPECT_EQ(service->LoadedFrom(), LoadSource::SaveFile);
    EXPECT_EQ(Settings().SaveData.Player.CompletedLevels, 2147483647);
    EXPECT_EQ(Settings().SaveData.Player.CollectedUnits(), 2147483647);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
