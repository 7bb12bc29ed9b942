/*
 * Runs the save service and the file manager beneath it on real files in the fixture's data
 * folder. It covers the exact text of a save, the fallback from save.kd to save.kd.bak, the
 * rotation of the two files and the lines logged on failure. The usual path is to put files in
 * place, start the service, change Settings().SaveData.Player, call SaveAll and read the files
 * back. Restart plays the next start of the game, so the values seen after it must have come from
 * disk or from the initial profile.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataIssue.h"
#include "game/services/saving/FileManager.h"
#include "game/services/saving/PlayerData.h"
#include "tests/game/services/saving/SaveServiceFixture.h"

namespace {

using namespace ServicesTest;
using Kelvadon::Core::SavingService::FileManager;
using Kelvadon::Game::Player::PlayerData;
using LoadSource = FileSaveService::LoadSource;

// Compared byte for byte, so the key order, the lack of spaces and the 0.0 for a whole float all
// belong to the expected format.
constexpr const char* kInitialText =
    R"({"Player":{"CompletedLevels":0,"LicenseAccept":false,"TimeInGame":{"TimeInGame":0.0,"TargetTime":0.0},)"
    R"("Currencies":[],"_collectedUnits":0,"_selectedRobotIndex":0}})";

// A complete save of a profile with CompletedLevels = levels.
std::string SaveText(int levels) {
    // Only CompletedLevels varies, so that number alone tells a test which of two files was read.
    return R"({"Player":{"CompletedLevels":)" + std::to_string(levels) +
           R"(,"LicenseAccept":true,"TimeInGame":{"TimeInGame":12.5,"TargetTime":20.0},"Currencies":[],)"
           R"("_collectedUnits":4,"_selectedRobotIndex":1}})";
}

class FileSaveServiceTest : public SaveServiceFixture {};

TEST_F(FileSaveServiceTest, SaveFileTextByteForByte) {
    struct Case {
        const char* name;
        std::vector<std::string> useInGame;
        // A plain function pointer, so the lambdas cannot capture; the fixture is passed in to let
        // them reach CurrencyOf.
        void (*change)(PlayerData&, FileSaveServiceTest&);
        std::string text;
    };
    // In the case with two equal entries both name the one coins asset, so a single SetAmount(3)
    // shows up in both written entries.
    const std::vector<Case> cases = {
        {"initial profile, no currencies in use", {}, [](PlayerData&, FileSaveServiceTest&) {}, kInitialText},
        {"changed profile with two currencies",
         {"coins", "gems"},
         [](PlayerData& player, FileSaveServiceTest& test) {
             player.CompletedLevels = 7;
             player.LicenseAccept = true;
             player.TimeInGame = {95.5f, 100.0f};
             player.SetCollectedUnits(42);
             player.SetSelectedRobotIndex(2);
             test.CurrencyOf("coins").SetAmount(130);
         },
         R"({"Player":{"CompletedLevels":7,"LicenseAccept":true,"TimeInGame":{"TimeInGame":95.5,"TargetTime":100.0},)"
         R"("Currencies":[{"CurrencyGuid":"coins","Amount":130},{"CurrencyGuid":"gems","Amount":5}],)"
         R"("_collectedUnits":42,"_selectedRobotIndex":2}})"},
        {"two equal entries in UseInGame",
         {"coins", "coins"},
         [](PlayerData&, FileSaveServiceTest& test) { test.CurrencyOf("coins").SetAmount(3); },
         R"({"Player":{"CompletedLevels":0,"LicenseAccept":false,"TimeInGame":{"TimeInGame":0.0,"TargetTime":0.0},)"
         R"("Currencies":[{"CurrencyGuid":"coins","Amount":3},{"CurrencyGuid":"coins","Amount":3}],)"
         R"("_collectedUnits":0,"_selectedRobotIndex":0}})"},
        {"a float that needs all its digits",
         {},
         [](PlayerData& player, FileSaveServiceTest&) {
             // The file must hold 0.1 and 1e-07, short digits that still read back as the same
             // floats, not the longer digits 0.1f shows when widened to double.
             player.TimeInGame = {0.1f, 1e-7f};
         },
         R"({"Player":{"CompletedLevels":0,"LicenseAccept":false,"TimeInGame":{"TimeInGame":0.1,"TargetTime":1e-07},)"
         R"("Currencies":[],"_collectedUnits":0,"_selectedRobotIndex":0}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files must go, because a leftover backup alone would be loaded and the case would
        // not begin from the initial profile.
        std::filesystem::remove(DataFile("save.kd"));
        std::filesystem::remove(DataFile("save.kd.bak"));
        StartRuntime();
        UseInGame(c.useInGame);
        StartService();
        c.change(Settings().SaveData.Player, *this);
        service->SaveAll();
        EXPECT_EQ(ReadText(DataFile("save.kd")), c.text);
        EXPECT_TRUE(log->Contains("Save successful save.kd"));
        service.reset();
    }
}

TEST_F(FileSaveServiceTest, AProfileReadsBackInPlace) {
    UseInGame({"coins"});
    StartService();
    PlayerData& player = Settings().SaveData.Player;
    player.CompletedLevels = 3;
    player.TimeInGame = {0.1f, 1e-7f};
    player.SetCollectedUnits(9);
    CurrencyOf("coins").SetAmount(11);
    service->SaveAll();

    Restart({"coins"});
    PlayerData& again = Settings().SaveData.Player;
    EXPECT_EQ(service->LoadedFrom(), LoadSource::SaveFile);
    EXPECT_EQ(again.CompletedLevels, 3);
    // Exact equality rather than a tolerance: the digits in the file must give back the very same
    // float.
    EXPECT_EQ(again.TimeInGame.TimeInGame, 0.1f);
    EXPECT_EQ(again.TimeInGame.TargetTime, 1e-7f);
    EXPECT_EQ(again.CollectedUnits(), 9);
    EXPECT_EQ(CurrencyOf("coins").Amount(), 11);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

TEST_F(FileSaveServiceTest, MissingKeysKeepTheInitialValueAndUnknownKeysAreIgnored) {
    WriteText(DataFile("save.kd"),
              R"({"Player":{"CompletedLevels":5,"Extra":[1,2],"TimeInGame":{"TargetTime":30}},"Version":2})");
    // Values set before the start play the part of the asset's defaults. The file names only
    // CompletedLevels and TargetTime among the known keys, so those two change and the rest must
    // survive, inside the nested TimeInGame object too.
    PlayerData& player = Settings().SaveData.Player;
    player.LicenseAccept = true;  // as if the asset said so
    player.SetSelectedRobotIndex(1);
    // Kept to tell filling the profile in place from replacing it; a pointer taken before the load
    // must still point at the live object.
    const auto* timer = &player.TimeInGame;
    StartService();
    EXPECT_EQ(service->LoadedFrom(), LoadSource::SaveFile);
    EXPECT_EQ(player.CompletedLevels, 5);
    EXPECT_TRUE(player.LicenseAccept);
    EXPECT_EQ(player.SelectedRobotIndex(), 1);
    EXPECT_EQ(player.TimeInGame.TimeInGame, 0.0f);
    EXPECT_EQ(player.TimeInGame.TargetTime, 30.0f);
    EXPECT_EQ(&player.TimeInGame, timer);
    EXPECT_EQ(&Settings().SaveData.Player, &player);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);
}

// A file with content that does not parse as a profile is refused and costs one error line, while
// a missing or empty one is passed over silently. When the main file was not the one loaded, the
// next save must leave an existing backup alone, or the bad or empty main file would replace the
// last good copy.
TEST_F(FileSaveServiceTest, FallsBackToTheBackupAndNeverOverwritesARefusedFile) {
    struct Case {
        const char* name;
        std::optional<std::string> main;
        std::optional<std::string> backup;
        LoadSource source;
        int levels;       // CompletedLevels read
        int refused;      // error lines
        bool backupKept;  // the next save leaves the backup as it was
    };
    // Cutting SaveText(2) to 40 characters ends it inside the key LicenseAccept, so the JSON is
    // incomplete. The main files hold level 2 and the backups level 1, which shows the source in
    // the number read.
    const std::vector<Case> cases = {
        {"main good", SaveText(2), SaveText(1), LoadSource::SaveFile, 2, 0, false},
        {"main cut short", SaveText(2).substr(0, 40), SaveText(1), LoadSource::BackupFile, 1, 1, true},
        {"main not JSON", std::string("\x01garbage"), SaveText(1), LoadSource::BackupFile, 1, 1, true},
        {"main with a wrong type", std::string(R"({"Player":{"CompletedLevels":"two"}})"), SaveText(1),
         LoadSource::BackupFile, 1, 1, true},
        {"main missing", std::nullopt, SaveText(1), LoadSource::BackupFile, 1, 0, true},
        {"main empty", std::string(), SaveText(1), LoadSource::BackupFile, 1, 0, true},
        {"both bad", std::string("{\"Player\":"), std::string("[1,"), LoadSource::InitialProfile, 0, 2, true},
        {"both missing", std::nullopt, std::nullopt, LoadSource::InitialProfile, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(DataFile("save.kd"));
        std::filesystem::remove(DataFile("save.kd.bak"));
        if (c.main) {
            WriteText(DataFile("save.kd"), *c.main);
        }
        if (c.backup) {
            WriteText(DataFile("save.kd.bak"), *c.backup);
        }
        Restart();
        EXPECT_EQ(service->LoadedFrom(), c.source);
        EXPECT_EQ(Settings().SaveData.Player.CompletedLevels, c.levels);
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), static_cast<std::size_t>(c.refused));
        if (c.refused > 0 && c.main) {
            EXPECT_TRUE(log->Contains("Refused the save file " + DataFile("save.kd").string()));
        }
        // Start-up changes no file that was there.
        if (c.main) {
            EXPECT_EQ(ReadText(DataFile("save.kd")), *c.main);
        } else {
            EXPECT_EQ(ReadText(DataFile("save.kd")), "");  // the empty file of a first start
        }

        // Adding 10 makes the new save differ from both files: for the good main file 2 becomes
        // 12, while the files held 2 and 1.
        Settings().SaveData.Player.CompletedLevels += 10;
        service->SaveAll();
        EXPECT_NE(ReadText(DataFile("save.kd")).find("\"CompletedLevels\":" + std::to_string(c.levels + 10)),
                  std::string::npos);
        if (c.backupKept) {
            ASSERT_EQ(c.backup.has_value(), std::filesystem::exists(DataFile("save.kd.bak")));
            if (c.backup) {
                EXPECT_EQ(ReadText(DataFile("save.kd.bak")), *c.backup);
            }
        } else {
            // Here the save rotates the files, so the backup is the previous main file:
            // SaveText(2) when it was good, or the empty file made at start-up when both were
            // missing.
            EXPECT_EQ(ReadText(DataFile("save.kd.bak")), c.main.value_or(""));
        }
        // The save just written is what the next start reads.
        Restart();
        // After a fallback too, one save is enough to make the main file the source again.
        EXPECT_EQ(service->LoadedFrom(), LoadSource::SaveFile);
        EXPECT_EQ(Settings().SaveData.Player.CompletedLevels, c.levels + 10);
    }
}

TEST_F(FileSaveServiceTest, EachSaveKeepsThePreviousOneAsTheBackup) {
    StartService();
    EXPECT_EQ(ReadText(DataFile("save.kd")), "");
    EXPECT_FALSE(std::filesystem::exists(DataFile("save.kd.bak")));
    service->SaveAll();
    EXPECT_EQ(ReadText(DataFile("save.kd")), kInitialText);
    EXPECT_EQ(ReadText(DataFile("save.kd.bak")), "");  // the empty file made at start-up
    const std::string first = ReadText(DataFile("save.kd"));
    Settings().SaveData.Player.CompletedLevels = 1;
    service->SaveAll();
    EXPECT_EQ(ReadText(DataFile("save.kd.bak")), first);
    EXPECT_EQ(log->Texts(Engine::LogLevel::Info),
              (std::vector<std::string>{"Save successful save.kd", "Save successful save.kd"}));
    // Nothing but the two files is left in the folder.
    std::vector<std::string> names;
    // Lists the whole folder so that a temporary file left behind by a save would show up as an
    // extra name.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives entries in no specified order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"save.kd", "save.kd.bak"}));
}

TEST_F(FileSaveServiceTest, ASaveWhoseFileWentMissingStillWritesIt) {
    StartService();
    service->SaveAll();
    // With save.kd gone there is nothing to rotate. The backup therefore keeps the empty text it
    // got from the first save, and the write of the new file must go ahead all the same.
    std::filesystem::remove(DataFile("save.kd"));
    Settings().SaveData.Player.CompletedLevels = 4;
    service->SaveAll();
    EXPECT_NE(ReadText(DataFile("save.kd")).find("\"CompletedLevels\":4"), std::string::npos);
    EXPECT_EQ(ReadText(DataFile("save.kd.bak")), "");
}

TEST_F(FileSaveServiceTest, AFailedWriteLogsItsLineAndNoSuccess) {
    StartService();
    std::filesystem::remove(DataFile("save.kd"));
    // A folder in the file's place makes the write fail for root as well, whom file permissions
    // would not stop.
    std::filesystem::create_directory(DataFile("save.kd"));
    log->Clear();
    service->SaveAll();
    const std::vector<std::string> errors = log->Texts(Engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 matches only at the start of the line, which leaves the system's own
    // message after the prefix open. Only the last error is compared, as earlier steps of the save
    // may log their own.
    EXPECT_EQ(
        errors.back().rfind("Failed to write to " + DataFile("save.kd").string() + " with exception ", 0),
        0u);
    EXPECT_FALSE(log->Contains("Save successful"));
}

TEST_F(FileSaveServiceTest, FileManagerFailureLines) {
    struct Case {
        const char* name;
        bool (*run)(const std::filesystem::path& folder);
        std::string line;  // the start of the one error line
    };
    // The obstacle for the first three cases: a name that exists but cannot be read, written or
    // replaced as a file.
    std::filesystem::create_directory(DataFile("folder"));
    const std::string folder = DataFile("folder").string();
    const std::vector<Case> cases = {
        {"read a folder",
         [](const std::filesystem::path&) {
             // Starts non-empty to show that a failed read clears the text. The lambda returns
             // true, and so fails the case, if the read succeeds or the "x" is still there.
             std::string text = "x";
             return FileManager::LoadFromFile("folder", text) || !text.empty();
         },
         "Failed to read from " + folder + " with exception Is a directory"},
        {"write over a folder",
         [](const std::filesystem::path&) { return FileManager::WriteToFile("folder", "{}"); },
         "Failed to write to " + folder + " with exception Is a directory"},
        {"move onto a folder",
         [](const std::filesystem::path& dir) {
             // The source has to exist, because a move from a missing file returns false without
             // logging a line.
             WriteText(dir / "a.txt", "a");
             return FileManager::MoveFile("a.txt", "folder");
         },
         "Failed to move file from " + DataFile("a.txt").string() + " to " + folder + " with exception "},
        {"a name that leaves the data folder",
         [](const std::filesystem::path&) { return FileManager::WriteToFile("../outside.kd", "{}"); },
         "Failed to write to " + DataFile("../outside.kd").string() +
             " with exception the file name must stay inside the persistent data folder"},
        {"an absolute name",
         [](const std::filesystem::path&) {
             // The name is refused for being absolute, so the result does not depend on whether
             // the machine has such a file.
             std::string text;
             return FileManager::LoadFromFile("/etc/hostname", text);
         },
         "Failed to read from /etc/hostname with exception the file name must be relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        EXPECT_FALSE(c.run(data.Path()));
        const std::vector<std::string> errors = log->Texts(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.line, 0), 0u) << errors[0];
    }
    // The name ../outside.kd would land beside the data folder, so its parent is where a stray
    // write would show.
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "outside.kd"));
}

TEST_F(FileSaveServiceTest, FileManagerMovesAndCopiesWithoutLinesForAMissingSource) {
    log->Clear();
    // A missing source is an ordinary false result for move and copy: no error line, and no target
    // created.
    EXPECT_FALSE(FileManager::MoveFile("none.kd", "other.kd"));
    EXPECT_FALSE(FileManager::CopyFile("none.kd", "other.kd"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("other.kd")));
    EXPECT_EQ(log->Lines().size(), 0u);

    WriteText(DataFile("a.kd"), "new");
    WriteText(DataFile("b.kd"), "old");
    // The target already exists with other text, so this also shows that a move replaces it.
    EXPECT_TRUE(FileManager::MoveFile("a.kd", "b.kd"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("a.kd")));
    EXPECT_EQ(ReadText(DataFile("b.kd")), "new");
    EXPECT_TRUE(FileManager::CopyFile("b.kd", "c.kd"));
    EXPECT_EQ(ReadText(DataFile("c.kd")), "new");
    std::string text;
    // Reading differs from moving and copying: a missing file is created empty and the read counts
    // as a success with empty text.
    EXPECT_TRUE(FileManager::LoadFromFile("fresh.kd", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(std::filesystem::exists(DataFile("fresh.kd")));
    EXPECT_EQ(log->Lines().size(), 0u);
}

// Runs `body` as an unprivileged user, for whom folder permissions hold (for root they do not): in a child
// process that owns `folder` and drops its rights, when this one runs as root. Gives what `body` gave.
std::string AsUnprivileged(const std::filesystem::path& folder, const std::function<std::string()>& body) {
    // Without root rights the body runs directly in this process, so its effects on the fixture
    // remain afterwards.
    if (::geteuid() != 0) {
        return body();
    }
    constexpr uid_t kNobody = 65534;
    int report[2];
    if (::pipe(report) != 0) {
        return "cannot make a pipe";
    }
    // The child works on a copy of the memory, so whatever the body does to the fixture's objects
    // is lost when it ends. Only the returned string and changes on disk reach the parent, which
    // is why a body should return what is to be checked rather than use EXPECT macros.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // Set beforehand so that a failed drop of rights comes back as text and makes the caller's
        // comparison fail.
        std::string result = "cannot drop to an unprivileged user";
        // The order matters: chown needs root, and the group has to change before the user,
        // because after setuid the process may no longer change its group.
        if (::chown(folder.c_str(), kNobody, kNobody) == 0 && ::setgid(kNobody) == 0 &&
            ::setuid(kNobody) == 0) {
            result = body();
        }
        // A short write ends the child with status 1, which the parent reports. Leaving through
        // _exit skips the exit handlers inherited from the test program, which belong to the
        // parent.
        const ssize_t written = ::write(report[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(report[1]);
    std::string result;
    char buffer[4096];
    // Reads until every write end is closed; had the parent kept its own open, read would wait for
    // ever instead of returning 0. Reading comes before waitpid, since a child with a result
    // larger than the pipe's buffer would block in write while the parent waited for it to end.
    for (ssize_t count = 0; (count = ::read(report[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The status is added to the text, so an exact comparison fails even when the result itself
    // looks right.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result += " (the unprivileged child failed with status " + std::to_string(status) + ")";
    }
    return result;
}

TEST_F(FileSaveServiceTest, AFolderThatCannotBeWrittenFailsWithItsLine) {
    // What the save logged and left, one line each, in the unprivileged process.
    const std::string outcome = AsUnprivileged(data.Path(), [this] {
        // Started inside the body, so that save.kd is created by the same user who later tries to
        // save.
        StartService();
        // Without write permission on the folder no file can be created or renamed in it, although
        // it can still be listed and save.kd can still be opened.
        std::filesystem::permissions(data.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        log->Clear();
        service->SaveAll();
        // Gives write permission back, without which an unprivileged owner could not delete the
        // folder's files.
        std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_all);
        const std::vector<std::string> errors = log->Texts(Engine::LogLevel::Error);
        return (errors.empty() ? std::string("no error") : errors.back()) + "\n" +
               (log->Contains("Save successful") ? "saved" : "not saved") + "\n" +
               ReadText(DataFile("save.kd"));
    });
    // The error names save.kd.tmp because the new text goes to that file first. The outcome ends
    // right after the second line break, since save.kd is still the empty file from start-up: the
    // failed save did not touch it.
    EXPECT_EQ(outcome, "Failed to write to " + DataFile("save.kd.tmp").string() +
                           " with exception Permission denied\nnot saved\n");
}

}  // namespace
