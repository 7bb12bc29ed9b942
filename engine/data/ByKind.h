#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/KindSchema.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Schema.h"

namespace Engine {

// A field that holds one value of one of the kinds registered for B (see KindSchema), or nothing. It owns
// its value; copying copies the value. In JSON it is an object whose key "$kind" names the kind, followed by
// that kind's fields; null means nothing:
//
//   "_root": {"$kind": "Canvas Group", "_minMaxValues": [0, 1], "_animationDuration": 0.2}
//
// Reading a value of the kind the field already holds overwrites it in place; another kind replaces it.
template <HasKinds B>
class ByKind {
public:
    static constexpr const char* kKindKey = "$kind";

    ByKind() = default;
    ByKind(std::nullptr_t) {}

    template <class D, class... Args>
    requires std::derived_from<D, B>
    static ByKind Make(Args&&... args) {
        ByKind result;
        result.template Emplace<D>(std::forward<Args>(args)...);
        return result;
    }

    ByKind(const ByKind& other)
        : _kind(other._kind), _value(other._value ? other._kind->Clone(*other._value) : nullptr) {}
    ByKind(ByKind&& other) noexcept
        : _kind(std::exchange(other._kind, nullptr)), _value(std::move(other._value)) {}
    ByKind& operator=(const ByKind& other) {
        if (this != &other) {
            ByKind copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    ByKind& operator=(ByKind&& other) noexcept {
        _kind = std::exchange(other._kind, nullptr);
        _value = std::move(other._value);
        return *this;
    }
    ~ByKind() = default;

    template <class D, class... Args>
    requires std::derived_from<D, B> D& Emplace(Args&&... args) {
        const KindInfo<B>* kind = KindSchemaOf<B>().FindType(typeid(D));
        if (kind == nullptr) {
            throw std::logic_error(std::string("type ") + typeid(D).name() + " is not a registered kind");
        }
        auto value = std::make_unique<D>(std::forward<Args>(args)...);
        D& ref = *value;
        _value = std::move(value);
        _kind = kind;
        return ref;
    }

    void Reset() {
        _value.reset();
        _kind = nullptr;
    }

    B* Get() const { return _value.get(); }
    B* operator->() const { return _value.get(); }
    B& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }

    // The registered kind of the held value (its Name is the designers' name), or null when empty.
    const KindInfo<B>* Kind() const { return _kind; }

private:
    friend struct JsonCodec<ByKind<B>>;

    const KindInfo<B>* _kind = nullptr;
    std::unique_ptr<B> _value;
};

template <class B>
struct JsonCodec<ByKind<B>> {
    static nlohmann::ordered_json Write(const ByKind<B>& field) {
        if (!field) {
            return nullptr;
        }
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out[ByKind<B>::kKindKey] = field._kind->Name;
        field._kind->WriteFields(*field._value, out);
        return out;
    }

    static void Read(ByKind<B>& field, const nlohmann::ordered_json& json, ReadContext& context) {
        const KindSchema<B>& kinds = KindSchemaOf<B>();
        if (json.is_null()) {
            field.Reset();
            return;
        }
        const std::string expectation =
            "an object whose \"$kind\" is one of " + kinds.NameList() + ", or null";
        if (!json.is_object()) {
            context.Expected(expectation, json);
            return;
        }
        auto kindKey = json.find(ByKind<B>::kKindKey);
        if (kindKey == json.end()) {
            if (!field) {
                context.Report("expected a \"$kind\" key naming one of " + kinds.NameList());
                return;
            }
        } else {
            const KindInfo<B>* kind =
                kindKey->is_string() ? kinds.Find(kindKey->template get<std::string>()) : nullptr;
            if (kind == nullptr) {
                auto scope = context.Key(ByKind<B>::kKindKey);
                context.Expected("one of " + kinds.NameList(), *kindKey);
                return;
            }
            if (field._kind != kind) {
                field._value = kind->Create();
                field._kind = kind;
            }
        }
        field._kind->ReadFields(*field._value, json, context, ByKind<B>::kKindKey);
    }
};

}  // namespace Engine
