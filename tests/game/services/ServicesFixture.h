/*
 * Gives each services test a real runtime on a temporary data folder, with the test content
 * installed and the log captured. StartRuntime runs from the constructor and can be called again
 * to imitate a restart: the folder and its files stay, while the runtime is replaced and the log
 * emptied. The text helpers let tests prepare or inspect files byte for byte.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/kits/KitTypes.h"
#include "game/services/ServicesTypes.h"
#include "tests/game/services/TemporaryFolder.h"

namespace ServicesTest {

inline void RegisterTypes(Engine::TypeRegistry& types) {
    Engine::RegisterKitTypes(types);
    Kelvadon::Core::RegisterServicesTypes(types);
}

// A file that cannot be opened yields an empty string, not an error.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A runtime per test on its own persistent data folder, with a captured log and the services' test content.
class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ServicesFixture() : log(std::make_shared<Engine::CaptureLogSink>()) { StartRuntime(); }

    void TearDown() override {
        if (runtime) {
            runtime->Shutdown();
        }
    }

    // A fresh runtime on the same data folder (as at the next start of the game).
    void StartRuntime() {
        // The old runtime is shut down and destroyed before a new one opens the same folder.
        if (runtime) {
            runtime->Shutdown();
            runtime.reset();
        }
        log->Clear();
        Engine::RuntimeOptions options;
        options.DataDir = data.Path();
        runtime = std::make_unique<Engine::Runtime>(options);
        // Attached before the content is installed, so messages from loading it are captured.
        runtime->GetLog().AddSink(log);
        Engine::InstallContent(*runtime,
                               std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/services/content",
                               &RegisterTypes);
    }

    Engine::AssetDatabase& Assets() { return Engine::AssetDatabase::Of(*runtime); }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame(dt);
        }
    }

    std::filesystem::path DataFile(const std::string& name) const { return data.Path() / name; }

    // Declared before the runtime, so it is destroyed after it.
    TemporaryFolder data;
    std::shared_ptr<Engine::CaptureLogSink> log;
    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace ServicesTest
