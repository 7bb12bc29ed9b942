#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataIssue.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

// Registers the component and asset types content may name (every engine module's and the game's).
using TypeRegistration = std::function<void(TypeRegistry&)>;

// One scene of the build list; its build index is its position.
struct BuildListEntry {
    std::string Name;
    std::string File;  // relative to the content root

    static void Describe(Schema<BuildListEntry>& s) {
        s.Field("Name", &BuildListEntry::Name).Field("File", &BuildListEntry::File);
    }
};

// The build list, BuildList.json at the content root: {"Scenes": [{"Name": "Startup", "File":
// "scenes/Startup.scene.json"}, ...]}.
struct BuildList {
    std::vector<BuildListEntry> Scenes;

    static void Describe(Schema<BuildList>& s) { s.Field("Scenes", &BuildList::Scenes); }

    static constexpr const char* kFileName = "BuildList.json";
    // Reads and checks the build list of a content root (names unique and non-empty, files scene files the
    // database knows); problems go to `issues`.
    static BuildList Read(const AssetDatabase& database, std::vector<DataIssue>& issues);
};

// Loads every asset, template and scene under the content root, in a runtime of its own, and gives every
// problem with its file, JSON path and expectation (empty when the content is clean): content to run, so an
// empty build list is a problem too. This is what `robot-game --validate` runs.
std::vector<DataIssue> ValidateContent(const std::filesystem::path& root,
                                       const TypeRegistration& registerTypes);

// Makes the content root the runtime's source of assets, templates and scenes: registers the types (when
// given), installs the AssetDatabase and gives the scene manager the build list, whose scenes are built
// from their files when loaded. Assets load on demand. Throws DataError when the files cannot be indexed or
// the build list is broken; it does not load everything (run ValidateContent for that).
AssetDatabase& InstallContent(Runtime& runtime, const std::filesystem::path& root,
                              const TypeRegistration& registerTypes = {});

}  // namespace Engine
