/*
 * Turns a content root into something a runtime can use, either to check it or to play from it.
 * BuildList::Read serves both: it parses the build list, checks it against the scenes an
 * AssetDatabase knows, and appends problems to the caller's vector instead of throwing.
 * ValidateContent loads everything in a throwaway runtime and returns the issues, while
 * InstallContent throws on them and otherwise hands the database and scene builders to the
 * caller's runtime. In both, types are registered before the database is created.
 */
#include "engine/data/Content.h"

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>

#include "engine/core/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/data/TextFile.h"

namespace Engine {

BuildList BuildList::Read(const AssetDatabase& database, std::vector<DataIssue>& issues) {
    BuildList list;
    const std::filesystem::path path = database.Root() / kFileName;
    const std::string file = path.generic_string();
    std::error_code missing;
    // An error while asking is not taken for a missing file; it falls through to the read below.
    if (!std::filesystem::exists(path, missing) && !missing) {
        issues.push_back(
            DataIssue{file, "$", "expected the build list of the scenes; there is no such file"});
        return list;
    }
    nlohmann::ordered_json json;
    try {
        json = ParseJson(ReadTextFile(path, file), file);
    } catch (const DataError& error) {
        issues.insert(issues.end(), error.Issues().begin(), error.Issues().end());
        return list;
    }
    ReadContext context(file, UnknownKeys::Report);
    ReadJson(list, json, context);
    // Without this check an absent key would look the same as an empty array, since Scenes starts
    // out empty.
    if (!json.is_object() || !json.contains("Scenes")) {
        context.Report("expected a key \"Scenes\": an array of {\"Name\", \"File\"}");
    }
    std::set<std::string> names;
    {
        auto scope = context.Key("Scenes");
        for (std::size_t i = 0; i < list.Scenes.size(); ++i) {
            auto index = context.Index(i);
            const BuildListEntry& entry = list.Scenes[i];
            if (entry.Name.empty()) {
                auto key = context.Key("Name");
                context.Report("expected the scene's name (a non-empty string)");
            } else if (!names.insert(entry.Name).second) {
                // The first use of a name stands and later ones are reported: names A, B, A give
                // one issue, at $.Scenes[2].Name.
                auto key = context.Key("Name");
                context.Report("duplicate scene name \"" + ShortenText(entry.Name) + "\"");
            }
            // A scene file that exists but could not be read has its own problems reported.
            if (!database.HasScene(entry.File) && !database.IsUnusable(entry.File)) {
                auto key = context.Key("File");
                context.Report("expected the path of a .scene.json file under " +
                               database.Root().generic_string() + "; there is no \"" +
                               ShortenText(entry.File) + "\"");
            }
        }
    }
    std::vector<DataIssue> found = context.TakeIssues();
    issues.insert(issues.end(), found.begin(), found.end());
    return list;
}

std::vector<DataIssue> ValidateContent(const std::filesystem::path& root,
                                       const TypeRegistration& registerTypes) {
    Runtime runtime;
    if (registerTypes) {
        registerTypes(TypeRegistry::Of(runtime));
    }
    AssetDatabase& database = runtime.Services().Set(std::make_unique<AssetDatabase>(runtime, root));
    database.SetValidating(true);
    std::vector<DataIssue> issues = database.LoadEverything();
    std::error_code error;
    // When the root is no directory the build list is not read, so its absence adds no further
    // issue.
    if (std::filesystem::is_directory(root, error)) {
        const std::size_t before = issues.size();
        const BuildList list = BuildList::Read(database, issues);
        // A game starts with the scene of build index 0: content to run needs one.
        if (list.Scenes.empty() && issues.size() == before) {
            // Reported only if Read added nothing: a missing or broken file also leaves the list
            // empty and has its own issue already.
            issues.push_back(DataIssue{(database.Root() / BuildList::kFileName).generic_string(), "$.Scenes",
                                       "expected at least one scene; the game starts with the scene of build "
                                       "index 0"});
        }
    }
    // A stable sort groups the issues by file and keeps the order in which each file's issues were
    // found.
    std::stable_sort(issues.begin(), issues.end(),
                     [](const DataIssue& a, const DataIssue& b) { return a.File < b.File; });
    runtime.Shutdown();
    return issues;
}

AssetDatabase& InstallContent(Runtime& runtime, const std::filesystem::path& root,
                              const TypeRegistration& registerTypes) {
    if (registerTypes) {
        registerTypes(TypeRegistry::Of(runtime));
    }
    auto database = std::make_unique<AssetDatabase>(runtime, root);
    std::vector<DataIssue> issues = database->IndexIssues();
    BuildList list = BuildList::Read(*database, issues);
    // Index and build list problems are thrown together. The database is still local here, so a
    // throw leaves the runtime without it, though the types stay registered.
    if (!issues.empty()) {
        throw DataError(std::move(issues));
    }
    AssetDatabase& installed = runtime.Services().Set(std::move(database));
    std::vector<SceneBuildEntry> entries;
    for (const BuildListEntry& scene : list.Scenes) {
        // The builder keeps a pointer to the installed database, which must therefore outlive the
        // build list, and its own copy of the file path, because list ends with this function.
        entries.push_back(SceneBuildEntry{
            scene.Name,
            [database = &installed, file = scene.File](Scene& built) { database->BuildScene(file, built); }});
    }
    runtime.Scenes().SetBuildList(std::move(entries));
    return installed;
}

}  // namespace Engine
