// Takes arbitrary text for the project settings file of a content root, reads it as a run does and hands
// what it accepts to a physics world. Refusals are data issues; anything escaping, a crash or a sanitizer
// report is a finding, and so are settings that read back differently from how they were written.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/data/Json.h"
#include "engine/physics/ProjectSettings.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path made = fs::temp_directory_path() / ("robot-settings-fuzz-" + std::to_string(getpid()));
        fs::create_directories(made);
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() / ("robot-settings-fuzz-" + std::to_string(getpid())));
        });
        return made;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(Root() / Engine::ProjectSettings::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Engine::ProjectSettings settings;
    std::vector<Engine::DataIssue> issues;
    Engine::ProjectSettings::Read(Root(), settings, issues);
    if (!issues.empty()) {
        return 0;
    }
    Engine::Runtime runtime;
    settings.ApplyTo(runtime);
    const std::string written = Engine::ToJson(settings);
    Engine::ProjectSettings again;
    Engine::FromJson(again, written, {"written"});
    if (!(again.Physics == settings.Physics)) {
        std::abort();
    }
    return 0;
}
