// A record file on a disk that fills: a line that cannot be written is left out whole, one warning names
// the file, and recording goes on.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/kits/JsonLinesFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class JsonLinesFileTest : public ::testing::Test {
protected:
    JsonLinesFileTest() : _capture(std::make_shared<CaptureLogSink>()) {
        _log.AddSink(_capture);
        _folder = fs::path(::testing::TempDir()) / ("json-lines-" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    ~JsonLinesFileTest() override {
        if (_mounted) {
            ::umount(_folder.c_str());
        }
        fs::remove_all(_folder);
    }

    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    Log _log;
    std::shared_ptr<CaptureLogSink> _capture;
    fs::path _folder;
    bool _mounted = false;
};

TEST_F(JsonLinesFileTest, ADeviceThatIsAlwaysFullGivesOneWarningAndTheRunGoesOn) {
    const fs::path file = _folder / "records.jsonl";
    fs::create_symlink("/dev/full", file);
    JsonLinesFile records(file, _log);
    EXPECT_FALSE(records.Append({{"call", "Initialize"}}));
    EXPECT_FALSE(records.Append({{"call", "DesignEvent"}}));
    EXPECT_EQ(_capture->Texts(LogLevel::Warning),
              std::vector<std::string>{"cannot write to record file \"" + file.string() +
                                       "\": No space left on device; the record leaves out what cannot be "
                                       "written"});
    EXPECT_EQ(_capture->Count(LogLevel::Error), 0u);
}

// A line that only partly fits is taken back: the file ends with the last whole line.
TEST_F(JsonLinesFileTest, ALineThatOnlyPartlyFitsIsTakenBackWhole) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small filesystem needs root";
    }
    // Two pages: one for a filler, one for the record file.
    if (::mount("tmpfs", _folder.c_str(), "tmpfs", 0, "size=8k") != 0) {
        GTEST_SKIP() << "cannot mount a small filesystem here: " << std::strerror(errno);
    }
    _mounted = true;
    const fs::path file = _folder / "records.jsonl";
    std::ofstream(_folder / "filler", std::ios::binary) << std::string(4096, 'f');
    const std::string earlier = std::string(3999, 'x') + '\n';
    std::ofstream(file, std::ios::binary) << earlier;
    ASSERT_EQ(fs::file_size(file), 4000u);

    JsonLinesFile records(file, _log);
    EXPECT_FALSE(records.Append({{"name", std::string(300, 'n')}}));
    EXPECT_EQ(ReadAll(file), earlier) << "a part of the line stayed";
    EXPECT_EQ(_capture->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(records.Append({{"n", 1}})) << "a line that fits is still written";
    EXPECT_EQ(ReadAll(file), earlier + "{\"n\":1}\n");
    EXPECT_EQ(_capture->Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Engine
