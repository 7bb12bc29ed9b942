#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RuntimeFixture.h"

namespace {

using ApplicationTest = TestSupport::RuntimeFixture;

TEST_F(ApplicationTest, OpensOnlyHttpAndHttpsAddresses) {
    std::vector<std::string> opened;
    runtime.App().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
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
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms", "HTTP://example.org"}));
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
