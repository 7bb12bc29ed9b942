#pragma once

#include <string>

#include "engine/data/Asset.h"

// Base of the designer assets that are found again by a stable text identifier, the key of their saved
// data. The identifier is the one the asset carries in its file: the asset database keeps it unique across
// the content and it never changes at run time.
class SerializableAsset : public Engine::Asset {
public:
    const std::string& Guid() const { return Id(); }

protected:
    SerializableAsset() = default;
    SerializableAsset(const SerializableAsset&) = default;
};
