#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Engine {

class AssetDatabase;

// Base of designer assets: records that designers create and edit outside any scene (settings, currencies,
// presets...). Each has a stable text identifier; the asset database makes one object per asset for the
// whole run and every holder shares it. A designer asset type declares its fields with a schema like any
// record and is registered by name in the TypeRegistry.
class Asset : public Object {
public:
    Asset() = default;
    Asset(const Asset&) = default;
    ~Asset() override = default;

    // The identifier the asset carries in its file; never changes at run time.
    const std::string& Id() const { return _id; }

protected:
    // Called once when the asset database has read the asset's fields and references without a problem:
    // the asset is enabled for the run.
    virtual void OnLoaded() {}

private:
    friend class AssetDatabase;
    std::string _id;
};

}  // namespace Engine
