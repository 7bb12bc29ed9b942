#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetLoadOperation.h"
#include "engine/data/DataIssue.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

class AssetRef;
class IObjectSink;
class Scene;

enum class ContentKind { Asset, Template, Scene };

// The designer data under a content root (content/ by default):
//   *.asset.json     a designer asset:    {"Id": "...", "Type": "<registered asset type>", "Fields": {...}}
//   *.template.json  an object template:  {"Id": "...", "Root": <object>}
//   *.scene.json     a scene:             {"Objects": [<object>, ...]}
// Every asset and template has a stable identifier, unique under the root. Files under resources/ can also
// be loaded by their path there, without the extension ("popups/WinPopup").
//
// Each asset and template is one object for the whole run, made when it is first loaded and shared by every
// holder; nothing is unloaded before the runtime ends. A template is kept as a detached prototype that
// receives no lifecycle calls; Instantiate clones it.
//
// One per runtime, installed by InstallContent (see Content.h).
class AssetDatabase {
public:
    // How many assets and templates may load one another in a chain (a template placing a template that
    // places a template...); a longer chain is refused where it gets too long.
    static constexpr int kMaxLoadNesting = 32;

    AssetDatabase(Runtime& runtime, std::filesystem::path root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The database installed in the runtime; throws std::logic_error when there is none.
    static AssetDatabase& Of(Runtime& runtime);
    static AssetDatabase* Find(Runtime& runtime);

    Runtime& GetRuntime() const { return _runtime; }
    const std::filesystem::path& Root() const { return _root; }
    // Problems found while indexing the files (unreadable files, missing or duplicate identifiers).
    const std::vector<DataIssue>& IndexIssues() const { return _indexIssues; }

    bool Contains(std::string_view id) const;
    std::optional<ContentKind> KindOf(std::string_view id) const;
    // The file of an asset or template as messages name it (the root joined with its relative path).
    std::string FileOf(std::string_view id) const;

    // ---- synchronous loads by identifier (never released) ----
    // Throws AssetLoadError for an unknown identifier or another type, DataError for broken data.
    template <class T>
    requires std::derived_from<T, Asset> T& LoadAsset(std::string_view id) {
        Asset& asset =
            LoadAssetOf(id, typeid(T), [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; });
        return static_cast<T&>(asset);
    }
    // The prototype root of an object template.
    SceneObject& LoadTemplate(std::string_view id);

    // The identifiers of the assets whose files name T's registered type, in path order; loads none.
    template <class T>
    requires std::derived_from<T, Asset> std::vector<std::string> AssetIdsOf()
    const { return AssetIdsOf(typeid(T)); }
    std::vector<std::string> AssetIdsOf(const std::type_info& type) const;

    // ---- asynchronous loads ----
    // By identifier alone: never released. T is a designer asset type (gives the asset) or a component
    // type (gives the T on the template's root, null when it carries none).
    template <class T>
    Task<T*> LoadAssetAsync(std::string id) {
        return ResultOf<T>(RequestLoad(id));
    }
    // Through a reference, which then holds the load until ReleaseThrough (see AssetRef).
    std::shared_ptr<AssetLoadOperation> LoadThrough(AssetRef& reference);
    bool ReleaseThrough(AssetRef& reference);
    // How many references hold a load of the asset.
    int HoldCount(std::string_view id) const;
    // Starts a load: completed at once when the asset is loaded (or cannot be), otherwise completed when
    // the next frame begins.
    std::shared_ptr<AssetLoadOperation> RequestLoad(std::string_view id);

    // A resource by its path under resources/: null when no resource has the path or it is not a T.
    template <class T>
    Task<T*> LoadResourceAsync(std::string path) {
        const std::string* id = ResourceId(path);
        if (id == nullptr) {
            return Task<T*>::FromResult(nullptr);
        }
        return ResourceResultOf<T>(RequestLoad(*id));
    }
    const std::string* ResourceId(std::string_view path) const;

    // The result of a load as a T (see LoadAssetAsync).
    template <class T>
    static Task<T*> ResultOf(std::shared_ptr<AssetLoadOperation> operation) {
        co_await operation;
        co_return Extract<T>(*operation);
    }

    // ---- scenes ----
    // Scene files by their path relative to the root ("scenes/Game.scene.json").
    bool HasScene(std::string_view relativePath) const;
    // True for a content file (by its path relative to the root) left out of the index because it could not
    // be read or parsed; its problems are among IndexIssues.
    bool IsUnusable(std::string_view relativePath) const;
    // Builds the scene file's objects into `scene`; throws DataError when the data is broken.
    void BuildScene(std::string_view relativePath, Scene& scene);
    std::vector<std::string> SceneFiles() const;

    // ---- validation ----
    // While validating, references are followed and checked (see ReadContext::Validating).
    void SetValidating(bool validating) { _validating = validating; }
    // Loads every asset and template and builds every scene detached; gives every problem, by file.
    std::vector<DataIssue> LoadEverything();

    // Used by field readers: the asset `id` for a field wanting `wanted`, or null with the problem reported.
    Asset* ResolveForField(ReadContext& context, const std::string& id, const std::type_info& wanted,
                           bool (*isWanted)(const Asset&));
    // The display form of a path relative to the root.
    std::string DisplayPath(const std::filesystem::path& relative) const;

private:
    struct Entry;

    template <class T>
    static T* Extract(const AssetLoadOperation& operation) {
        if constexpr (std::derived_from<T, Asset>) {
            T* asset = dynamic_cast<T*>(operation.GetAsset());
            if (asset == nullptr) {
                ThrowWrongType(operation, typeid(T), true);
            }
            return asset;
        } else if constexpr (std::same_as<T, SceneObject>) {
            if (operation.GetTemplate() == nullptr) {
                ThrowWrongType(operation, typeid(T), false);
            }
            return operation.GetTemplate();
        } else {
            if (operation.GetTemplate() == nullptr) {
                ThrowWrongType(operation, typeid(T), false);
            }
            return operation.GetTemplate()->GetComponent<T>();
        }
    }

    template <class T>
    static Task<T*> ResourceResultOf(std::shared_ptr<AssetLoadOperation> operation) {
        co_await operation;
        if constexpr (std::derived_from<T, Asset>) {
            co_return dynamic_cast<T*>(operation->GetAsset());
        } else if constexpr (std::same_as<T, SceneObject>) {
            co_return operation->GetTemplate();
        } else {
            co_return operation->GetTemplate() != nullptr ? operation->GetTemplate()->GetComponent<T>()
                                                          : nullptr;
        }
    }

    [[noreturn]] static void ThrowWrongType(const AssetLoadOperation& operation, const std::type_info& wanted,
                                            bool wantedAsset);

    Asset& LoadAssetOf(std::string_view id, const std::type_info& wanted, bool (*isWanted)(const Asset&));
    Entry* FindEntry(std::string_view id) const;
    Entry& RequireEntry(std::string_view id) const;
    void Load(Entry& entry);
    void LoadAssetEntry(Entry& entry);
    void LoadTemplateEntry(Entry& entry);
    void ProcessPendingLoads();
    void Index();
    void IndexFile(const std::filesystem::path& relative);
    ReadContext MakeContext(const Entry& entry) const;
    std::vector<DataIssue> BuildSceneObjects(const Entry& entry, IObjectSink& sink);
    static void CompleteFrom(AssetLoadOperation& operation, const Entry& entry);

    Runtime& _runtime;
    std::filesystem::path _root;
    std::vector<std::unique_ptr<Entry>> _entries;  // in path order
    std::map<std::string, Entry*, std::less<>> _byId;
    std::map<std::string, Entry*, std::less<>> _byResourcePath;
    std::map<std::string, Entry*, std::less<>> _scenes;
    std::vector<DataIssue> _indexIssues;
    std::set<std::string, std::less<>> _unusable;
    std::vector<std::pair<Entry*, std::shared_ptr<AssetLoadOperation>>> _pending;
    HookToken _beginFrameHook;
    bool _validating = false;
    int _loadNesting = 0;
};

}  // namespace Engine
