#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/data/Schema.h"

// Base of the designer assets that are found again by a stable text identifier (the key of their saved
// data). The identifier comes with the asset's data and never changes at run time.
class SerializableAsset : public Engine::Object {
public:
    const std::string& Guid() const { return _guid; }

    static void Describe(Engine::Schema<SerializableAsset>& schema) {
        schema.Field("_guid", &SerializableAsset::_guid);
    }

protected:
    SerializableAsset() = default;
    SerializableAsset(const SerializableAsset&) = default;

private:
    std::string _guid;
};
