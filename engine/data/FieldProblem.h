#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

// Thrown by a record's `Validate() const` for a problem of one of its fields: content checking reports it at
// that field's JSON path. `field` is the field's name, or names joined by dots for a nested field
// ("Common.Health"); `message` says what was expected there.
class FieldProblem : public std::invalid_argument {
public:
    FieldProblem(std::string field, const std::string& message)
        : std::invalid_argument(field + ": " + message), _field(std::move(field)), _message(message) {}

    const std::string& Field() const { return _field; }
    const std::string& Message() const { return _message; }

private:
    std::string _field;
    std::string _message;
};

}  // namespace Engine
