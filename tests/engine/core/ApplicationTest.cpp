/*
 * Covers the application services: opening web addresses, simple settings, and the folder for
 * persistent data. The first tests use the fixture's ready runtime. The data folder tests work in
 * a temporary directory and build runtimes of their own, since the folder is an option given at
 * construction. A runtime that cannot use its folder is still constructed and keeps the reason,
 * which the tests read back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RuntimeFixture.h"

namespace {

using ApplicationTest = TestSupport::RuntimeFixture;

TEST_F(ApplicationTest, OpensOnlyHttpAndHttpsAddresses) {
    std::vector<std::string> opened;
    // Replaces the real opener, so nothing is launched and the list shows which addresses got
    // through.
    runtime.App().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme is compared without regard to case, and a line break inside an otherwise valid
    // address is enough to refuse it.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://a\nb", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runtime.App().OpenUrl(c.url), c.allowed) << c.url;
    }
    // Accepted addresses reach the opener unchanged, with the capital letters kept.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms", "HTTP://example.org"}));
    // One error for each of the five refused addresses.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 5u);
    EXPECT_TRUE(log->Contains("Refused to open 'file:///etc/passwd'"));
}

TEST_F(ApplicationTest, SettingsAndDataFolder) {
    runtime.App().SetTargetFrameRate(60);
    runtime.App().SetMultiTouchEnabled(false);
    EXPECT_EQ(runtime.App().TargetFrameRate(), 60);
    EXPECT_FALSE(runtime.App().MultiTouchEnabled());
    Engine::RuntimeOptions options;
    options.DataDir = "/tmp/robot-data";
    Engine::Runtime other(options);
    EXPECT_EQ(other.App().PersistentDataPath(), std::filesystem::path("/tmp/robot-data"));
    EXPECT_FALSE(Engine::Application::DefaultPersistentDataPath().empty());
}

}  // namespace

namespace {

// Gives each test a new, empty root folder and removes it afterwards with everything the runtimes
// created in it.
class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "robot-data-XXXXXX").string();
        // The call replaces the X characters in the string's own buffer, so it needs writable
        // data. If it fails, the root stays empty and each test stops at its first assertion
        // instead of working on relative paths.
        if (::mkdtemp(pattern.data()) != nullptr) {
            _root = pattern;
        }
    }
    ~DataFolderTest() override {
        // Passing an error code keeps the removal from throwing, which a destructor must not let
        // out.
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    std::filesystem::path _root;
};

TEST_F(DataFolderTest, TheRuntimeMakesTheFolderWithItsParents) {
    ASSERT_FALSE(_root.empty());
    Engine::RuntimeOptions options;
    // Neither "a" nor "b" exists yet, so the runtime has to create the whole chain.
    options.DataDir = _root / "a" / "b" / "robot-game";
    Engine::Runtime runtime(options);
    EXPECT_TRUE(std::filesystem::is_directory(options.DataDir));
    EXPECT_FALSE(runtime.App().PersistentDataProblem().has_value());
}

TEST_F(DataFolderTest, AFolderThatCannotBeUsedIsReportedWithItsReason) {
    ASSERT_FALSE(_root.empty());
    // The temporary stream closes at the end of the statement, so the file is on disk before any
    // runtime looks at it.
    std::ofstream(_root / "plain").put('x');
    struct Case {
        std::filesystem::path folder;
        std::string reason;
    };
    // The first path is itself a file. The second leads through that file, so creating the folder
    // fails with the system's own error text.
    const std::vector<Case> cases = {
        {_root / "plain", "it exists and is not a folder"},
        {_root / "plain" / "robot-game", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        Engine::RuntimeOptions options;
        options.DataDir = c.folder;
        Engine::Runtime runtime(options);
        ASSERT_TRUE(runtime.App().PersistentDataProblem().has_value());
        EXPECT_EQ(*runtime.App().PersistentDataProblem(), c.reason);
    }
}

TEST_F(DataFolderTest, TheDefaultFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is set below.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (_root / "xdg").c_str(), 1);
    EXPECT_EQ(Engine::Application::DefaultPersistentDataPath(), _root / "xdg" / "robot-game");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    // The fallback lies under the home folder, so it can be checked only where HOME is set and not
    // empty.
    if (home != nullptr && *home != '\0') {
        EXPECT_EQ(Engine::Application::DefaultPersistentDataPath(),
                  std::filesystem::path(home) / ".local" / "share" / "robot-game");
    }
    // The environment belongs to the whole process, so the old state is put back for later tests,
    // including the case where the variable was not set. The checks above do not end the test on
    // failure, so this is still reached.
    if (previous) {
        ::setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
