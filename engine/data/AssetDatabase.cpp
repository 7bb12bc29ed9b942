/*
 * Indexes the content folder once, at construction, then turns the indexed JSON into assets,
 * template prototypes and scene objects on demand. Index() parses and checks the content files and
 * keeps an Entry for each usable one; Load() later takes an entry from Unloaded through Loading to
 * Loaded or Failed, which may load the assets its fields refer to. RequestLoad() leaves that work
 * to the BeginFrame hook. Problems in files are gathered as DataIssue records: indexing stores
 * them, while a failed load keeps them in the entry and throws them as a DataError.
 */
#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Json.h"
#include "engine/data/LocalIdTable.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/TextFile.h"

namespace Engine {

namespace {

constexpr std::string_view kAssetSuffix = ".asset.json";
constexpr std::string_view kTemplateSuffix = ".template.json";
constexpr std::string_view kSceneSuffix = ".scene.json";
constexpr std::string_view kResourcesFolder = "resources/";
constexpr std::string_view kBuildListFile = "BuildList.json";
// Read by the launcher, not by the database.
constexpr std::string_view kProjectSettingsFile = "ProjectSettings.json";

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// One indexed content file together with what has been made from it. The parsed Json is kept after
// loading: scenes are built from it anew on each call, and AssetIdsOf() and error messages read
// the type name from it.
struct AssetDatabase::Entry {
    enum class State { Unloaded, Loading, Loaded, Failed };

    ContentKind Kind = ContentKind::Asset;
    std::string Relative;  // generic form, relative to the root
    std::string File;      // as messages name it
    std::string Stem;      // file name without its content suffix
    std::string Id;
    nlohmann::ordered_json Json;
    State Status = State::Unloaded;
    // Set for assets only; it exists from the moment Status becomes Loading.
    std::unique_ptr<Asset> AssetObject;
    // Set for templates only, and still null while the root is being built, which is how Load()
    // notices a template that places itself.
    std::unique_ptr<SceneObject> Prototype;
    // The problems of the last attempt, thrown again on later loads of a failed entry and gathered
    // by LoadEverything().
    std::vector<DataIssue> Issues;
    // How many AssetRef objects hold this entry. Reaching zero does not change Status or free the
    // loaded object.
    int Holds = 0;

    std::string Description() const {
        if (Kind == ContentKind::Template) {
            return "template \"" + Id + "\" (" + File + ")";
        }
        std::string text = "asset \"" + Id + "\" (" + File + ")";
        if (Json.is_object() && Json.contains("Type") && Json["Type"].is_string()) {
            text += " of type " + Json["Type"].get<std::string>();
        }
        return text;
    }
};

AssetDatabase::AssetDatabase(Runtime& runtime, std::filesystem::path root)
    : _runtime(runtime), _root(std::move(root)) {
    Index();
    _beginFrameHook = _runtime.AddHook(FramePhase::BeginFrame, [this] { ProcessPendingLoads(); });
}

AssetDatabase::~AssetDatabase() {
    // The hook captured this, so it must not outlive the database.
    _runtime.RemoveHook(_beginFrameHook);
}

AssetDatabase& AssetDatabase::Of(Runtime& runtime) {
    if (AssetDatabase* database = Find(runtime)) {
        return *database;
    }
    throw std::logic_error("no content is installed in this runtime (see Engine::InstallContent)");
}

AssetDatabase* AssetDatabase::Find(Runtime& runtime) {
    return runtime.Services().Find<AssetDatabase>();
}

std::string AssetDatabase::DisplayPath(const std::filesystem::path& relative) const {
    return (_root / relative).generic_string();
}

// ---- index ----

void AssetDatabase::Index() {
    std::error_code error;
    if (!std::filesystem::is_directory(_root, error)) {
        _indexIssues.push_back(
            DataIssue{_root.generic_string(), "$", "expected a content folder; there is none"});
        return;
    }
    // Folder by folder, without following links to folders (a link cannot make the walk endless); every
    // folder or entry that cannot be read is reported, the others are still indexed.
    std::vector<std::string> files;
    std::vector<std::filesystem::path> folders{_root};
    while (!folders.empty()) {
        const std::filesystem::path folder = std::move(folders.back());
        folders.pop_back();
        auto cannotRead = [&](const std::filesystem::path& path, const std::error_code& cause) {
            _indexIssues.push_back(DataIssue{path.generic_string(), "$",
                                             "expected a readable " +
                                                 std::string(path == folder ? "folder" : "entry") +
                                                 "; it cannot be read: " + cause.message()});
        };
        std::filesystem::directory_iterator it(folder, error);
        if (error) {
            cannotRead(folder, error);
            continue;
        }
        for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
            const std::filesystem::path& path = it->path();
            // symlink_status() describes the entry itself, so a link to a folder does not count as
            // a folder here and is not walked into.
            const std::filesystem::file_status own = it->symlink_status(error);
            if (error) {
                cannotRead(path, error);
                break;
            }
            if (std::filesystem::is_directory(own)) {
                folders.push_back(path);
                continue;
            }
            // status() follows links, so a link to a regular file is indexed under the link's own
            // path. A link to a folder matches neither branch below and is passed over without an
            // issue.
            const std::filesystem::file_status target = std::filesystem::status(path, error);
            if (std::filesystem::is_regular_file(target)) {
                files.push_back(path.lexically_relative(_root).generic_string());
            } else if (std::filesystem::is_symlink(own) &&
                       target.type() == std::filesystem::file_type::not_found &&
                       EndsWith(path.filename().string(), ".json")) {
                _indexIssues.push_back(DataIssue{path.generic_string(), "$",
                                                 "expected a readable file; it is a link to nothing"});
            }
            error.clear();
        }
        // A failed increment makes the iterator equal to the end iterator, so the loop just stops;
        // the error code is what tells this from a folder read to its end.
        if (error) {
            cannotRead(folder, error);
        }
    }
    // Directory order is unspecified. Sorting fixes the order of entries and issues, and decides
    // which of two files with the same identifier is kept: the first by path.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        IndexFile(file);
    }
}

// Takes one file through its name, JSON and required-key checks; it can become an entry only when
// it passes them all. Failing at the JSON or at a required key puts its path in _unusable, which
// lets IsUnusable() tell a broken file from an absent one.
void AssetDatabase::IndexFile(const std::filesystem::path& relativePath) {
    const std::string relative = relativePath.generic_string();
    const std::string name = relativePath.filename().string();
    auto entry = std::make_unique<Entry>();
    entry->Relative = relative;
    entry->File = DisplayPath(relativePath);
    std::string_view suffix;
    if (EndsWith(name, kAssetSuffix)) {
        entry->Kind = ContentKind::Asset;
        suffix = kAssetSuffix;
    } else if (EndsWith(name, kTemplateSuffix)) {
        entry->Kind = ContentKind::Template;
        suffix = kTemplateSuffix;
    } else if (EndsWith(name, kSceneSuffix)) {
        entry->Kind = ContentKind::Scene;
        suffix = kSceneSuffix;
    } else {
        // Only .json files with an unknown ending are reported; other files are skipped silently.
        // The two excepted names are compared with the whole relative path, so they are accepted
        // at the root only, and levels/BuildList.json would be reported.
        if (EndsWith(name, ".json") && relative != kBuildListFile && relative != kProjectSettingsFile) {
            _indexIssues.push_back(
                DataIssue{entry->File, "$",
                          "expected a content file name ending in .asset.json, .template.json "
                          "or .scene.json"});
        }
        return;
    }
    // "Gold.asset.json" gives "Gold", which later names the asset or, for a template, is handed to
    // the builder with the root.
    entry->Stem = name.substr(0, name.size() - suffix.size());

    try {
        entry->Json = ParseJson(ReadTextFile(_root / relativePath, entry->File), entry->File);
    } catch (const DataError& error) {
        _indexIssues.insert(_indexIssues.end(), error.Issues().begin(), error.Issues().end());
        _unusable.insert(relative);
        return;
    }

    ReadContext context(entry->File, UnknownKeys::Report);
    const auto& json = entry->Json;
    if (!json.is_object()) {
        context.Expected("an object", json);
        _indexIssues.push_back(context.Issues().front());
        _unusable.insert(relative);
        return;
    }
    std::vector<std::string_view> keys;
    switch (entry->Kind) {
        case ContentKind::Asset:
            // Fields is allowed but not required further down: an asset without it keeps the
            // defaults of its code.
            keys = {"Id", "Type", "Fields"};
            break;
        case ContentKind::Template:
            keys = {"Id", "Root"};
            break;
        case ContentKind::Scene:
            keys = {"Objects"};
            break;
    }
    for (const auto& item : json.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            auto scope = context.Key(item.key());
            std::string list;
            for (std::string_view key : keys) {
                list += (list.empty() ? "\"" : ", \"") + std::string(key) + "\"";
            }
            context.Report("unknown key; expected one of " + list);
        }
    }
    auto require = [&](const char* key, auto check, const char* expectation) {
        auto it = json.find(key);
        if (it == json.end()) {
            context.Report(std::string("expected a key \"") + key + "\": " + expectation);
            return false;
        }
        if (!check(*it)) {
            auto scope = context.Key(key);
            context.Expected(expectation, *it);
            return false;
        }
        return true;
    };
    auto nonEmptyString = [](const nlohmann::ordered_json& v) {
        return v.is_string() && !v.get_ref<const std::string&>().empty();
    };
    bool usable = true;
    switch (entry->Kind) {
        case ContentKind::Asset:
            usable = require("Id", nonEmptyString, "the asset's identifier (a non-empty string)");
            // require() stands before && so that it runs even when Id has failed, and both
            // problems are reported in one go.
            usable = require("Type", nonEmptyString, "the name of a registered asset type") && usable;
            break;
        case ContentKind::Template:
            usable = require("Id", nonEmptyString, "the template's identifier (a non-empty string)");
            usable = require(
                         "Root", [](const auto& v) { return v.is_object(); }, "the root object") &&
                     usable;
            break;
        case ContentKind::Scene:
            usable = require(
                "Objects", [](const auto& v) { return v.is_array(); }, "an array of root objects");
            break;
    }
    // Unknown keys are problems of the file but do not keep it out of the index.
    _indexIssues.insert(_indexIssues.end(), context.Issues().begin(), context.Issues().end());
    if (!usable) {
        _unusable.insert(relative);
        return;
    }

    // The raw pointer stays good after the entry is moved into _entries, because moving the
    // unique_ptr does not move the Entry.
    Entry* raw = entry.get();
    if (raw->Kind == ContentKind::Scene) {
        _scenes.emplace(relative, raw);
    } else {
        raw->Id = json["Id"].get<std::string>();
        if (Entry* existing = FindEntry(raw->Id)) {
            _indexIssues.push_back(DataIssue{
                raw->File, "$.Id",
                "duplicate identifier \"" + ShortenText(raw->Id) + "\"; " + existing->File + " has it too"});
            return;
        }
        _byId.emplace(raw->Id, raw);
        // For example "resources/ui/Shop.asset.json" loses "resources/" and its suffix and is
        // found as "ui/Shop".
        if (relative.compare(0, kResourcesFolder.size(), kResourcesFolder) == 0) {
            const std::string path = relative.substr(kResourcesFolder.size());
            _byResourcePath.emplace(path.substr(0, path.size() - suffix.size()), raw);
        }
    }
    _entries.push_back(std::move(entry));
}

// ---- lookups ----

AssetDatabase::Entry* AssetDatabase::FindEntry(std::string_view id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

AssetDatabase::Entry& AssetDatabase::RequireEntry(std::string_view id) const {
    if (Entry* entry = FindEntry(id)) {
        return *entry;
    }
    if (id.empty()) {
        throw AssetLoadError("the reference names no asset (its identifier is empty)");
    }
    throw AssetLoadError("no asset or object template has the identifier \"" + std::string(id) + "\"");
}

bool AssetDatabase::Contains(std::string_view id) const {
    return FindEntry(id) != nullptr;
}

std::optional<ContentKind> AssetDatabase::KindOf(std::string_view id) const {
    if (const Entry* entry = FindEntry(id)) {
        return entry->Kind;
    }
    return std::nullopt;
}

std::string AssetDatabase::FileOf(std::string_view id) const {
    const Entry* entry = FindEntry(id);
    return entry != nullptr ? entry->File : std::string();
}

const std::string* AssetDatabase::ResourceId(std::string_view path) const {
    auto it = _byResourcePath.find(path);
    return it == _byResourcePath.end() ? nullptr : &it->second->Id;
}

// Compares the type name written in each file, so no asset is loaded. The match is exact: assets
// of types derived from the given one are not listed. An unregistered type gives an empty list.
std::vector<std::string> AssetDatabase::AssetIdsOf(const std::type_info& type) const {
    std::vector<std::string> ids;
    const AssetType* registered = TypeRegistry::Of(_runtime).FindAsset(type);
    if (registered == nullptr) {
        return ids;
    }
    for (const auto& entry : _entries) {
        if (entry->Kind != ContentKind::Asset) {
            continue;
        }
        const auto it = entry->Json.find("Type");
        if (it != entry->Json.end() && it->is_string() &&
            it->get_ref<const std::string&>() == registered->Name) {
            ids.push_back(entry->Id);
        }
    }
    return ids;
}

bool AssetDatabase::HasScene(std::string_view relativePath) const {
    return _scenes.contains(relativePath);
}

bool AssetDatabase::IsUnusable(std::string_view relativePath) const {
    return _unusable.contains(relativePath);
}

std::vector<std::string> AssetDatabase::SceneFiles() const {
    std::vector<std::string> files;
    for (const auto& [path, entry] : _scenes) {
        files.push_back(path);
    }
    return files;
}

int AssetDatabase::HoldCount(std::string_view id) const {
    const Entry* entry = FindEntry(id);
    return entry != nullptr ? entry->Holds : 0;
}

// ---- loading ----

ReadContext AssetDatabase::MakeContext(const Entry& entry) const {
    ReadContext context(entry.File, UnknownKeys::Report);
    context.Assets = const_cast<AssetDatabase*>(this);
    context.Types = &TypeRegistry::Of(_runtime);
    context.Validating = _validating;
    return context;
}

// Returns with the entry loaded, or still loading when called from within its own load; otherwise
// throws. Calling it again repeats the first outcome cheaply: a loaded entry returns at once, and
// a failed one throws its stored issues without being read again.
void AssetDatabase::Load(Entry& entry) {
    switch (entry.Status) {
        case Entry::State::Loaded:
            return;
        case Entry::State::Failed:
            throw DataError(entry.Issues);
        case Entry::State::Loading:
            // An asset may be met again while loading, since its object already exists and a cycle
            // can point to it. A template without a prototype has nothing to hand out yet, and
            // building it again would never end.
            if (entry.Kind == ContentKind::Template && entry.Prototype == nullptr) {
                throw AssetLoadError("template \"" + entry.Id +
                                     "\" places itself (directly or through other "
                                     "templates)");
            }
            return;
        case Entry::State::Unloaded:
            break;
    }
    // Each nested load uses up stack, so the chain is limited. The test precedes the increment, so
    // exactly kMaxLoadNesting loads may be open at once; with a limit of 3, the fourth would be
    // refused.
    if (_loadNesting >= kMaxLoadNesting) {
        // Left unloaded: on its own, or reached through a shorter chain, it may load well.
        throw AssetLoadError(entry.Description() + " is reached through more than " +
                             std::to_string(kMaxLoadNesting) +
                             " assets and templates that each load the next; expected a shorter chain");
    }
    ++_loadNesting;
    // Lowers the count on every way out, including the exceptions the loaders throw.
    struct Unnest {
        int& Nesting;
        ~Unnest() { --Nesting; }
    } unnest{_loadNesting};
    if (entry.Kind == ContentKind::Asset) {
        LoadAssetEntry(entry);
    } else if (entry.Kind == ContentKind::Template) {
        LoadTemplateEntry(entry);
    }
}

void AssetDatabase::LoadAssetEntry(Entry& entry) {
    ReadContext context = MakeContext(entry);
    const AssetType* type = context.Types->FindAsset(entry.Json["Type"].get_ref<const std::string&>());
    if (type == nullptr) {
        auto scope = context.Key("Type");
        context.Expected("a registered asset type", entry.Json["Type"]);
    } else {
        entry.AssetObject = type->Create();
        entry.AssetObject->_id = entry.Id;
        entry.AssetObject->SetName(entry.Stem);
        // The object and the Loading state must be in place before fields are read. If A refers to
        // B and B back to A, loading B finds A's object instead of starting A again; B then
        // finishes, OnLoaded() included, while A is still being read.
        entry.Status = Entry::State::Loading;
        auto scope = context.Key("Fields");
        if (auto it = entry.Json.find("Fields"); it == entry.Json.end()) {
            // Every field keeps its code default, which is checked as the data would be.
            type->ReadFields(*entry.AssetObject, nlohmann::ordered_json::object(), context);
        } else if (!it->is_object()) {
            context.Expected("an object of field values", *it);
        } else {
            type->ReadFields(*entry.AssetObject, *it, context);
        }
        context.RunDeferred();
    }
    if (context.HasIssues()) {
        // The object stays alive (assets that refer to it in a cycle may hold it) but is never handed out.
        entry.Status = Entry::State::Failed;
        entry.Issues = context.TakeIssues();
        throw DataError(entry.Issues);
    }
    // Set before OnLoaded(), so a request for this asset made from there finds it loaded.
    entry.Status = Entry::State::Loaded;
    entry.AssetObject->OnLoaded();
}

// Builds the root through a detached sink and takes it over as the prototype. The table of local
// ids is new for each template, so equal ids in two files do not meet.
void AssetDatabase::LoadTemplateEntry(Entry& entry) {
    ReadContext context = MakeContext(entry);
    LocalIdTable ids;
    context.LocalIds = &ids;
    entry.Status = Entry::State::Loading;
    DetachedSink sink(_runtime);
    ObjectBuilder builder(_runtime, this, *context.Types, context, sink);
    {
        auto scope = context.Key("Root");
        builder.Build(entry.Json["Root"], nullptr, entry.Stem);
    }
    if (!sink.Roots().empty()) {
        // Taken before RunDeferred(): a deferred check may ask for this very template, and Load()
        // then sees the prototype and returns instead of reporting that the template places
        // itself.
        entry.Prototype = std::move(sink.Roots().front());
    }
    context.RunDeferred();
    if (context.HasIssues() || entry.Prototype == nullptr) {
        entry.Status = Entry::State::Failed;
        entry.Prototype.reset();
        entry.Issues = context.TakeIssues();
        throw DataError(entry.Issues);
    }
    entry.Status = Entry::State::Loaded;
}

// The kind is checked before loading, since it is known from the index; the object's type only
// afterwards, because isWanted needs the object.
Asset& AssetDatabase::LoadAssetOf(std::string_view id, const std::type_info& wanted,
                                  bool (*isWanted)(const Asset&)) {
    Entry& entry = RequireEntry(id);
    const std::string wantedName = TypeRegistry::Of(_runtime).DisplayName(wanted);
    if (entry.Kind != ContentKind::Asset) {
        throw AssetLoadError(entry.Description() + " is not a " + wantedName + " asset");
    }
    Load(entry);
    if (!isWanted(*entry.AssetObject)) {
        throw AssetLoadError(entry.Description() + " is not a " + wantedName);
    }
    return *entry.AssetObject;
}

SceneObject& AssetDatabase::LoadTemplate(std::string_view id) {
    Entry& entry = RequireEntry(id);
    if (entry.Kind != ContentKind::Template) {
        throw AssetLoadError(entry.Description() + " is not an object template");
    }
    Load(entry);
    return *entry.Prototype;
}

// One of the two pointers is null, depending on the entry's kind. The result is stored before
// Complete() so that it is there once the operation counts as done.
void AssetDatabase::CompleteFrom(AssetLoadOperation& operation, const Entry& entry) {
    operation.SetResult(entry.AssetObject.get(), entry.Prototype.get(), entry.Description());
    operation.Complete();
}

// A bad identifier or a failed entry does not throw here: the error goes into the returned
// operation. An outcome already known is delivered at once; anything else waits for
// ProcessPendingLoads().
std::shared_ptr<AssetLoadOperation> AssetDatabase::RequestLoad(std::string_view id) {
    auto operation = std::make_shared<AssetLoadOperation>(std::string(id));
    Entry* entry = FindEntry(id);
    if (entry == nullptr) {
        try {
            RequireEntry(id);
        } catch (...) {
            operation->Fail(std::current_exception());
        }
        return operation;
    }
    if (entry->Status == Entry::State::Loaded) {
        CompleteFrom(*operation, *entry);
    } else if (entry->Status == Entry::State::Failed) {
        operation->Fail(std::make_exception_ptr(DataError(entry->Issues)));
    } else {
        _pending.emplace_back(entry, operation);
    }
    return operation;
}

void AssetDatabase::ProcessPendingLoads() {
    // The queue is moved out first: a load may lead to another RequestLoad(), and growing _pending
    // during a loop over it would break the iteration. Such requests wait for the next call.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [entry, operation] : pending) {
        try {
            Load(*entry);
            CompleteFrom(*operation, *entry);
        } catch (...) {
            operation->Fail(std::current_exception());
        }
    }
}

// Makes the reference hold at most one entry, counted once however often it is loaded. Say it
// holds A and now names B: A's count drops by one and B's rises by one. An unknown identifier
// takes no hold, and the operation returned has already failed.
std::shared_ptr<AssetLoadOperation> AssetDatabase::LoadThrough(AssetRef& reference) {
    if (reference.IsHolding() && reference._heldId != reference._guid) {
        ReleaseThrough(reference);
    }
    if (!reference.IsHolding()) {
        if (Entry* entry = FindEntry(reference._guid)) {
            ++entry->Holds;
            reference._heldId = reference._guid;
        }
    }
    return RequestLoad(reference._guid);
}

bool AssetDatabase::ReleaseThrough(AssetRef& reference) {
    if (!reference.IsHolding()) {
        return false;
    }
    // Released by _heldId, not _guid, as the reference may have been pointed elsewhere since the
    // hold was taken.
    if (Entry* entry = FindEntry(reference._heldId); entry != nullptr && entry->Holds > 0) {
        --entry->Holds;
    }
    reference._heldId.clear();
    return true;
}

void AssetDatabase::ThrowWrongType(const AssetLoadOperation& operation, const std::type_info& wanted,
                                   bool wantedAsset) {
    std::string wantedName = DemangledName(wanted);
    if (Runtime* runtime = Runtime::Current()) {
        wantedName = TypeRegistry::Of(*runtime).DisplayName(wanted);
    }
    if (wantedAsset) {
        throw AssetLoadError(operation.Description() + " is not a " + wantedName + " asset");
    }
    throw AssetLoadError(operation.Description() + " is not an object template");
}

// ---- fields ----

Asset* AssetDatabase::ResolveForField(ReadContext& context, const std::string& id,
                                      const std::type_info& wanted, bool (*isWanted)(const Asset&)) {
    // Failures to find, load or match the asset are reported to the context of the referring file
    // instead of thrown, so its other fields can still be read.
    const std::string wantedName = DisplayTypeName(context, wanted);
    Entry* entry = FindEntry(id);
    if (entry == nullptr) {
        context.Report("expected the identifier of a " + wantedName +
                       " asset; nothing has the identifier \"" + id + "\"");
        return nullptr;
    }
    if (entry->Kind != ContentKind::Asset) {
        context.Report("expected the identifier of a " + wantedName + " asset; \"" + id +
                       "\" is an object template");
        return nullptr;
    }
    try {
        Load(*entry);
    } catch (const DataError&) {
        // Only the failure is noted here; the details are in the asset's own entry, so they are
        // not repeated for each file that refers to it.
        context.Report("asset \"" + id + "\" (" + entry->File + ") could not be loaded");
        return nullptr;
    } catch (const AssetLoadError& error) {
        context.Report(error.what());
        return nullptr;
    }
    if (!isWanted(*entry->AssetObject)) {
        context.Report("expected the identifier of a " + wantedName + " asset; \"" + id + "\" is a " +
                       entry->Json["Type"].get<std::string>());
        return nullptr;
    }
    return entry->AssetObject.get();
}

Asset* ResolveAssetField(ReadContext& context, const std::string& id, const std::type_info& wanted,
                         bool (*isWanted)(const Asset&)) {
    if (context.Assets == nullptr) {
        context.Report("a reference to a designer asset can only be read from content");
        return nullptr;
    }
    return context.Assets->ResolveForField(context, id, wanted, isWanted);
}

// Reads an identifier; only validation, and only for template references, goes on to load what it
// names. A value of the wrong JSON type leaves guid as it was, while an identifier that fails a
// later check is still stored. rootType must not be null when mustBeTemplate is set.
void ReadAssetRefField(std::string& guid, const nlohmann::ordered_json& json, ReadContext& context,
                       bool mustBeTemplate, const std::type_info* rootType,
                       bool (*rootCarries)(const SceneObject& root)) {
    if (json.is_null()) {
        guid.clear();
        return;
    }
    if (!json.is_string()) {
        context.Expected(mustBeTemplate ? "the identifier of an object template, or null"
                                        : "the identifier of an asset or object template, or null",
                         json);
        return;
    }
    guid = json.get<std::string>();
    if (guid.empty() || context.Assets == nullptr) {
        return;
    }
    const std::string wanted =
        mustBeTemplate ? "an object template whose root carries " + DisplayTypeName(context, *rootType)
                       : std::string("an asset or object template");
    const auto kind = context.Assets->KindOf(guid);
    if (!kind) {
        context.Report("expected the identifier of " + wanted + "; nothing has the identifier \"" + guid +
                       "\"");
        return;
    }
    if (mustBeTemplate && *kind != ContentKind::Template) {
        context.Report("expected the identifier of " + wanted + "; \"" + guid + "\" is an asset");
        return;
    }
    if (mustBeTemplate && context.Validating) {
        // Loading is put off until the file being read is finished, so a template may refer to
        // itself or to one that refers back. The lambda owns copies of id and wanted, since it
        // runs after this function has returned.
        context.Defer([id = guid, wanted, rootCarries](ReadContext& later) {
            try {
                if (!rootCarries(later.Assets->LoadTemplate(id))) {
                    later.Report("expected the identifier of " + wanted + "; the root of \"" + id +
                                 "\" has none");
                }
            } catch (const std::exception&) {
                // The template's own problems are reported for its file.
            }
        });
    }
}

bool AssetRef::ReleaseAsset() {
    if (!IsHolding()) {
        return false;
    }
    Runtime* runtime = Runtime::Current();
    AssetDatabase* database = runtime != nullptr ? AssetDatabase::Find(*runtime) : nullptr;
    // With no database there is no count to lower; the hold is just forgotten, and true still
    // tells the caller there was one.
    if (database == nullptr) {
        _heldId.clear();
        return true;
    }
    return database->ReleaseThrough(*this);
}

// ---- scenes and validation ----

std::vector<DataIssue> AssetDatabase::BuildSceneObjects(const Entry& entry, IObjectSink& sink) {
    ReadContext context = MakeContext(entry);
    LocalIdTable ids;
    // One table serves all root objects of the scene, and deferred work runs after the last of
    // them is built.
    context.LocalIds = &ids;
    ObjectBuilder builder(_runtime, this, *context.Types, context, sink);
    {
        auto scope = context.Key("Objects");
        const auto& objects = entry.Json["Objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto index = context.Index(i);
            builder.Build(objects[i], nullptr, "Object");
        }
    }
    context.RunDeferred();
    return context.TakeIssues();
}

void AssetDatabase::BuildScene(std::string_view relativePath, Scene& scene) {
    auto it = _scenes.find(relativePath);
    if (it == _scenes.end()) {
        throw DataError(
            DataIssue{DisplayPath(std::string(relativePath)), "$", "expected a scene file; there is none"});
    }
    SceneSink sink(scene);
    std::vector<DataIssue> issues = BuildSceneObjects(*it->second, sink);
    // Issues are collected over the whole scene and thrown together, rather than stopping at the
    // first bad object.
    if (!issues.empty()) {
        throw DataError(std::move(issues));
    }
}

std::vector<DataIssue> AssetDatabase::LoadEverything() {
    std::vector<DataIssue> issues = _indexIssues;
    for (const auto& entry : _entries) {
        if (entry->Kind == ContentKind::Scene) {
            DetachedSink sink(_runtime);
            entry->Issues = BuildSceneObjects(*entry, sink);
        } else {
            try {
                Load(*entry);
            } catch (const std::exception&) {
                // Recorded with the entry.
            }
        }
    }
    // Gathered in a second pass because an entry may be loaded through another one; this way each
    // entry's issues are listed once, whichever load found them.
    for (const auto& entry : _entries) {
        issues.insert(issues.end(), entry->Issues.begin(), entry->Issues.end());
    }
    // Stable, so the issues of one file keep the order in which they were gathered.
    std::stable_sort(issues.begin(), issues.end(),
                     [](const DataIssue& a, const DataIssue& b) { return a.File < b.File; });
    return issues;
}

}  // namespace Engine
