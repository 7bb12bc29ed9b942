#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// The id of a name (animator parameters and states, material properties): the 32-bit FNV-1a hash of the
// name's bytes, read as a signed integer. The same name gives the same id in every run, on every machine,
// and at compile time.
constexpr std::int32_t HashName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace Engine
