#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class E>
class EnumSchema;

// An enumeration names its values with a free function next to it (a friend function for an enumeration
// nested in a class):
//
//   enum class WinConditionType { KillAll = 0, CollectAll = 1 };
//   inline void Describe(Engine::EnumSchema<WinConditionType>& e) {
//       e.Value("KillAll", WinConditionType::KillAll).Value("CollectAll", WinConditionType::CollectAll);
//   }
//
// Data names a value by its name; a plain integer is accepted too (flag sets combine values).
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumSchema<E>& schema) {
    Describe(schema);
};

template <class E>
class EnumSchema {
public:
    EnumSchema& Value(std::string name, E value) {
        if (FindValue(name).has_value()) {
            throw std::logic_error("enumeration value \"" + name + "\" is named twice");
        }
        _entries.emplace_back(std::move(name), value);
        return *this;
    }

    const std::vector<std::pair<std::string, E>>& Entries() const { return _entries; }

    std::optional<E> FindValue(std::string_view name) const {
        for (const auto& [entryName, value] : _entries) {
            if (entryName == name) {
                return value;
            }
        }
        return std::nullopt;
    }

    // The first name given to `value`, or null when it has none.
    const std::string* FindName(E value) const {
        for (const auto& [entryName, entryValue] : _entries) {
            if (entryValue == value) {
                return &entryName;
            }
        }
        return nullptr;
    }

    std::string NameList() const {
        std::string text;
        for (const auto& entry : _entries) {
            if (!text.empty()) {
                text += ", ";
            }
            text += '"' + entry.first + '"';
        }
        return text;
    }

private:
    std::vector<std::pair<std::string, E>> _entries;
};

template <DescribedEnum E>
const EnumSchema<E>& EnumSchemaOf() {
    static const EnumSchema<E> schema = [] {
        EnumSchema<E> built;
        Describe(built);
        return built;
    }();
    return schema;
}

// The name of an enumeration value, or its number when it has no name.
template <DescribedEnum E>
std::string EnumToString(E value) {
    if (const std::string* name = EnumSchemaOf<E>().FindName(value)) {
        return *name;
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace Engine
