#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Engine {

// A designer's reference to one asset or object template by its identifier, loaded on demand.
//
// Loading through a reference is asynchronous and makes the reference hold that load until it is released
// through the same reference (ReleaseAsset). Loading a reference that holds its load already gives the same
// asset again without a second hold. A copy of a reference names the same asset but holds nothing.
// In JSON a reference is the identifier: "Template": "level-01"; an empty reference is null.
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string guid) : _guid(std::move(guid)) {}
    AssetRef(const AssetRef& other) : _guid(other._guid) {}
    AssetRef(AssetRef&& other) noexcept
        : _guid(std::move(other._guid)), _heldId(std::exchange(other._heldId, std::string())) {}
    AssetRef& operator=(const AssetRef& other) {
        _guid = other._guid;
        return *this;
    }
    AssetRef& operator=(AssetRef&& other) noexcept {
        _guid = std::move(other._guid);
        return *this;
    }
    virtual ~AssetRef() = default;

    const std::string& AssetGuid() const { return _guid; }
    bool IsSet() const { return !_guid.empty(); }
    // Whether a load through this reference is held (until ReleaseAsset).
    bool IsHolding() const { return !_heldId.empty(); }

    // Loads what the reference names, through the reference, in the current runtime. For a designer asset
    // type T it gives the asset; for a component type T it gives the T on the root of the object template
    // (null when the root carries none). Fails with AssetLoadError for an unknown identifier or an asset of
    // another type, with DataError for broken data.
    template <class T>
    Task<T*> LoadAssetAsync() {
        AssetDatabase& database = AssetDatabase::Of(Runtime::RequireCurrent());
        std::shared_ptr<AssetLoadOperation> operation = database.LoadThrough(*this);
        return AssetDatabase::ResultOf<T>(std::move(operation));
    }

    // Releases the load held through this reference; false when it holds none.
    bool ReleaseAsset();

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a._guid == b._guid; }

private:
    friend class AssetDatabase;
    std::string _guid;
    std::string _heldId;  // the identifier whose load this reference holds, empty when none
};

// A reference that may only name object templates whose root carries a T. It adds no data.
template <class T>
class TemplateRef : public AssetRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string guid) : AssetRef(std::move(guid)) {}

    // The T on the loaded template's root (the template's own component, not a copy in a scene).
    Task<T*> LoadAssetAsync() { return AssetRef::LoadAssetAsync<T>(); }
};

// Reads the identifier of an asset reference; reports an unknown identifier (when the asset database is
// at hand) and, for a template reference, an asset that is not an object template. While validating, the
// template is loaded and its root must carry the component `rootCarries` tells.
void ReadAssetRefField(std::string& guid, const nlohmann::ordered_json& json, ReadContext& context,
                       bool mustBeTemplate, const std::type_info* rootType,
                       bool (*rootCarries)(const SceneObject& root));

template <>
struct JsonCodec<AssetRef> {
    static nlohmann::ordered_json Write(const AssetRef& value) {
        return value.IsSet() ? nlohmann::ordered_json(value.AssetGuid()) : nlohmann::ordered_json(nullptr);
    }
    static void Read(AssetRef& value, const nlohmann::ordered_json& json, ReadContext& context) {
        std::string guid = value.AssetGuid();
        ReadAssetRefField(guid, json, context, false, nullptr, nullptr);
        value = AssetRef(std::move(guid));
    }
};

template <class T>
struct JsonCodec<TemplateRef<T>> {
    static nlohmann::ordered_json Write(const TemplateRef<T>& value) {
        return JsonCodec<AssetRef>::Write(value);
    }
    static void Read(TemplateRef<T>& value, const nlohmann::ordered_json& json, ReadContext& context) {
        std::string guid = value.AssetGuid();
        ReadAssetRefField(guid, json, context, true, &typeid(T),
                          [](const SceneObject& root) { return root.GetComponent<T>() != nullptr; });
        value = TemplateRef<T>(std::move(guid));
    }
};

}  // namespace Engine
