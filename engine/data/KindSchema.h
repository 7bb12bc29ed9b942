#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Engine {

// One kind of value that a field of base type B may hold, under the name designers pick it by.
template <class B>
struct KindInfo {
    std::string Name;
    std::type_index Type;
    std::unique_ptr<B> (*Create)();
    std::unique_ptr<B> (*Clone)(const B&);
    void (*WriteFields)(const B&, nlohmann::ordered_json&);
    void (*ReadFields)(B&, const nlohmann::ordered_json&, ReadContext&, std::string_view skipKey);
};

namespace Detail {
template <class B, class D>
struct KindOps {
    static std::unique_ptr<B> Create() { return std::make_unique<D>(); }
    static std::unique_ptr<B> Clone(const B& value) {
        return std::make_unique<D>(static_cast<const D&>(value));
    }
    static void WriteFields(const B& value, nlohmann::ordered_json& out) {
        if constexpr (DescribedRecord<D>) {
            WriteRecordFields(static_cast<const D&>(value), out);
        }
    }
    static void ReadFields(B& value, const nlohmann::ordered_json& json, ReadContext& context,
                           std::string_view skipKey) {
        if constexpr (DescribedRecord<D>) {
            ReadRecordFields(static_cast<D&>(value), json, context, skipKey);
        } else if (context.UnknownKeyPolicy() == UnknownKeys::Report) {
            for (const auto& [key, unused] : json.items()) {
                if (key != skipKey) {
                    auto scope = context.Key(key);
                    context.Report("unknown key; this kind has no fields");
                }
            }
        }
    }
};
}  // namespace Detail

// The kinds a base type B can be filled with, registered by name. Declared once next to the base, with the
// kinds' definitions visible (usually in a source file):
//
//   void Describe(Engine::KindSchema<RootProvider>& kinds) {   // declared in RootProvider.h
//       kinds.Kind<CanvasGroupRoot>("Canvas Group").Kind<AnimatorRoot>("Animator");
//   }
//
// (or as a static member `Describe(KindSchema<B>&)` of B). A kind with fields gives itself a schema as any
// record does; a kind must be default- and copy-constructible.
template <class B>
class KindSchema {
public:
    template <class D>
    requires std::derived_from<D, B> KindSchema& Kind(std::string name) {
        static_assert(std::is_default_constructible_v<D> && std::is_copy_constructible_v<D>,
                      "a kind must be default- and copy-constructible");
        if (Find(name) != nullptr || FindType(typeid(D)) != nullptr) {
            throw std::logic_error("kind \"" + name + "\" is registered twice");
        }
        using Ops = Detail::KindOps<B, D>;
        _kinds.push_back(KindInfo<B>{std::move(name), std::type_index(typeid(D)), &Ops::Create, &Ops::Clone,
                                     &Ops::WriteFields, &Ops::ReadFields});
        return *this;
    }

    const std::vector<KindInfo<B>>& Kinds() const { return _kinds; }

    const KindInfo<B>* Find(std::string_view name) const {
        for (const KindInfo<B>& kind : _kinds) {
            if (kind.Name == name) {
                return &kind;
            }
        }
        return nullptr;
    }
    const KindInfo<B>* FindType(const std::type_info& type) const {
        for (const KindInfo<B>& kind : _kinds) {
            if (kind.Type == std::type_index(type)) {
                return &kind;
            }
        }
        return nullptr;
    }

    std::string NameList() const {
        std::string text;
        for (const KindInfo<B>& kind : _kinds) {
            if (!text.empty()) {
                text += ", ";
            }
            text += '"' + kind.Name + '"';
        }
        return text;
    }

private:
    // KindInfo holds a type_index, which has no default; the vector only grows through Kind().
    std::vector<KindInfo<B>> _kinds;
};

template <class B>
concept HasKinds = requires(KindSchema<B>& kinds) {
    B::Describe(kinds);
}
|| requires(KindSchema<B>& kinds) {
    Describe(kinds);
};

template <HasKinds B>
const KindSchema<B>& KindSchemaOf() {
    static const KindSchema<B> schema = [] {
        KindSchema<B> built;
        if constexpr (requires { B::Describe(built); }) {
            B::Describe(built);
        } else {
            Describe(built);
        }
        return built;
    }();
    return schema;
}

}  // namespace Engine
