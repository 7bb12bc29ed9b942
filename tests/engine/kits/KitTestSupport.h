#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace Engine {

// A runtime whose persistent data folder is a fresh folder of its own.
class KitTest : public ::testing::Test {
protected:
    KitTest()
        : _dataDir(std::filesystem::path(::testing::TempDir()) /
                   ("kits-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          _runtime(Fresh(_dataDir)) {}
    ~KitTest() override { std::filesystem::remove_all(_dataDir); }

    // The record lines of a file in the data folder, each parsed.
    std::vector<nlohmann::ordered_json> Lines(const std::string& fileName) const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(_dataDir / fileName);
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }

    std::filesystem::path _dataDir;
    Runtime _runtime;

private:
    static RuntimeOptions Fresh(const std::filesystem::path& dataDir) {
        std::filesystem::remove_all(dataDir);
        return RuntimeOptions{.DataDir = dataDir};
    }
};

}  // namespace Engine
