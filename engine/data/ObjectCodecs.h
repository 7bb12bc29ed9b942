#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/LocalIdTable.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Engine {

// Field kinds of engine types: colours, layer masks, rotations, references to designer assets and
// references to objects and components of the same template or scene.

// The asset named `id` for a field that wants a `wanted`; reports and gives null when there is none, it
// has another type, or it cannot be loaded. Defined by the asset database.
Asset* ResolveAssetField(ReadContext& context, const std::string& id, const std::type_info& wanted,
                         bool (*isWanted)(const Asset&));
// A readable name of a type for messages (its registered name when the context knows the registry).
std::string DisplayTypeName(const ReadContext& context, const std::type_info& type);

// A colour is [r, g, b, a] (or [r, g, b], alpha 1) with channels 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct JsonCodec<Color> {
    static nlohmann::ordered_json Write(const Color& value);
    static void Read(Color& value, const nlohmann::ordered_json& json, ReadContext& context);
};

// A layer mask is its 32-bit value, or an array of layer numbers (0..31).
template <>
struct JsonCodec<LayerMask> {
    static nlohmann::ordered_json Write(const LayerMask& value);
    static void Read(LayerMask& value, const nlohmann::ordered_json& json, ReadContext& context);
};

// A rotation is written as Euler angles in degrees, [x, y, z], applied in the engine's order.
template <>
struct JsonCodec<glm::quat> {
    static nlohmann::ordered_json Write(const glm::quat& value);
    static void Read(glm::quat& value, const nlohmann::ordered_json& json, ReadContext& context);
};

namespace Detail {
template <class T>
bool IsAssetOf(const Asset& asset) {
    return dynamic_cast<const T*>(&asset) != nullptr;
}

template <class T>
T* ReadAssetField(const nlohmann::ordered_json& json, ReadContext& context, bool& ok) {
    ok = true;
    if (json.is_null()) {
        return nullptr;
    }
    if (!json.is_string() || json.get_ref<const std::string&>().empty()) {
        context.Expected("the identifier of " + DisplayTypeName(context, typeid(T)) + " asset, or null",
                         json);
        ok = false;
        return nullptr;
    }
    Asset* asset = ResolveAssetField(context, json.get<std::string>(), typeid(T), &IsAssetOf<T>);
    ok = asset != nullptr;
    return dynamic_cast<T*>(asset);
}
}  // namespace Detail

// A designer asset is referred to by its identifier: "SaveSettings": "b0f6c2d4-...". The asset is loaded
// with its holder and shared by every holder for the run.
template <class T>
requires std::derived_from<T, Asset>
struct JsonCodec<T*> {
    static nlohmann::ordered_json Write(const T* value) {
        if (value == nullptr) {
            return nullptr;
        }
        return value->Id();
    }
    static void Read(T*& value, const nlohmann::ordered_json& json, ReadContext& context) {
        bool ok = false;
        T* read = Detail::ReadAssetField<T>(json, context, ok);
        if (ok) {
            value = read;
        }
    }
};

namespace Detail {
template <class T>
T* ResolveLocal(Object& target) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* object = dynamic_cast<SceneObject*>(&target)) {
            return object;
        }
        if (auto* component = dynamic_cast<Component*>(&target)) {
            return &component->GetSceneObject();
        }
        return nullptr;
    } else {
        if (auto* component = dynamic_cast<Component*>(&target)) {
            return dynamic_cast<T*>(component);
        }
        if (auto* object = dynamic_cast<SceneObject*>(&target)) {
            return object->GetComponent<T>();
        }
        return nullptr;
    }
}
}  // namespace Detail

// A reference to an object or component of the same template or scene is the local "Id" given to that
// object (or component) in the file. For a component type the id may name the object, whose first component
// of that type is taken. References are resolved once the whole file is built; an instance of a template
// refers to its own objects. A reference to a designer asset is its identifier, as for T*.
// Written back as null: object identities are not data.
template <class T>
struct JsonCodec<Ref<T>> {
    static nlohmann::ordered_json Write(const Ref<T>& value) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return value ? nlohmann::ordered_json(value->Id()) : nlohmann::ordered_json(nullptr);
        } else {
            return nullptr;
        }
    }

    static void Read(Ref<T>& value, const nlohmann::ordered_json& json, ReadContext& context) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            bool ok = false;
            T* read = Detail::ReadAssetField<T>(json, context, ok);
            if (ok) {
                value = read;
            }
        } else {
            if (json.is_null()) {
                value.Reset();
                return;
            }
            if (!json.is_string()) {
                context.Expected("the id of an object or component in this file, or null", json);
                return;
            }
            if (context.LocalIds == nullptr) {
                context.Report("a reference to an object can only be read from a template or a scene");
                return;
            }
            Ref<T>* field = &value;
            context.Defer([field, id = json.get<std::string>()](ReadContext& later) {
                Object* target = later.LocalIds != nullptr ? later.LocalIds->Find(id) : nullptr;
                if (target == nullptr) {
                    later.Report(
                        "expected the id of an object or component in this file; nothing has the id \"" + id +
                        "\"");
                    return;
                }
                T* resolved = Detail::ResolveLocal<T>(*target);
                if (resolved == nullptr) {
                    later.Report("expected " + DisplayTypeName(later, typeid(T)) + "; \"" + id +
                                 "\" has none");
                    return;
                }
                *field = resolved;
            });
        }
    }
};

}  // namespace Engine
