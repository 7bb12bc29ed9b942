#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Raised for every misuse of the container: a missing or ambiguous binding, a circular dependency, a
// signal nobody declared, a factory without a source, a pool asked to take back a foreign object.
class ContainerError : public std::runtime_error {
public:
    explicit ContainerError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
