#pragma once

#include <concepts>

#include <nlohmann/json.hpp>

#include "engine/data/AssetRef.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Utils {

// A named template reference: a class derived from TemplateRef<C> that says which C it refers to.
template <class R>
concept ComponentReference = requires {
    typename R::ReferencedComponent;
}
&&std::derived_from<R, Engine::TemplateRef<typename R::ReferencedComponent>> &&
    !std::same_as<R, Engine::TemplateRef<typename R::ReferencedComponent>>;

}  // namespace Kelvadon::Utils

namespace Engine {

// A named template reference reads and writes as its TemplateRef: the identifier of a template whose root
// carries the component (checked while content is validated).
template <Kelvadon::Utils::ComponentReference R>
struct JsonCodec<R> {
    using Base = TemplateRef<typename R::ReferencedComponent>;

    static nlohmann::ordered_json Write(const R& value) { return JsonCodec<Base>::Write(value); }
    static void Read(R& value, const nlohmann::ordered_json& json, ReadContext& context) {
        Base read(value.AssetGuid());
        JsonCodec<Base>::Read(read, json, context);
        value = R(read.AssetGuid());
    }
};

}  // namespace Engine
