// Takes arbitrary text for a scene file and for a template file of a content root that also holds a few good
// files to refer to, and checks the root as the launcher's --validate does: every object through the object
// builder, with every type of the engine and the game registered. Checking reports problems and never throws;
// any escape, crash or sanitizer report is a finding.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A content root of this process, with the files the fuzzed ones can name.
const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path made = fs::temp_directory_path() / ("robot-content-fuzz-" + std::to_string(getpid()));
        fs::remove_all(made);
        Write(made / "BuildList.json", R"({"Scenes": [{"Name": "Fuzz", "File": "scenes/Fuzz.scene.json"}]})");
        Write(
            made / "templates/Crate.template.json",
            R"({"Id": "crate", "Root": {"Name": "Crate", "Components": [{"Type": "BoxCollider", "Id": "box"}],
                  "Children": [{"Name": "Lid", "Id": "lid"}]}})");
        Write(made / "resources/ProjectContext.asset.json",
              R"({"Id": "project", "Type": "ProjectContextDescription", "Fields": {"Installers": []}})");
        std::atexit([] {
            fs::remove_all(fs::temp_directory_path() / ("robot-content-fuzz-" + std::to_string(getpid())));
        });
        return made;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Write(Root() / "scenes/Fuzz.scene.json", text);
    Write(Root() / "templates/Fuzz.template.json", text);
    const auto issues = Engine::ValidateGameContent(Root(), Kelvadon::GameDefinition());
    (void)issues;
    return 0;
}
