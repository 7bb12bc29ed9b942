#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace Engine {

class Asset;
class SceneObject;

// A load that the asset database cannot perform: no asset has the identifier, or the asset is of another
// type than the one asked for.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An asynchronous load of one asset or object template (awaitable in a Task). It completes at once when the
// asset is loaded already, otherwise in the next frame: the database loads it when the frame begins and the
// awaiting task resumes in that frame's update phase.
class AssetLoadOperation final : public AsyncOperation {
public:
    explicit AssetLoadOperation(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }
    // What was loaded (once done without failure): a designer asset or the root of an object template.
    Asset* GetAsset() const { return _asset; }
    SceneObject* GetTemplate() const { return _template; }

    // What was loaded, for messages: e.g. "asset \"gold\" (content/currencies/Gold.asset.json) of type
    // Currency".
    const std::string& Description() const { return _description; }

    void SetResult(Asset* asset, SceneObject* root, std::string description) {
        _asset = asset;
        _template = root;
        _description = std::move(description);
    }

private:
    std::string _id;
    Asset* _asset = nullptr;
    SceneObject* _template = nullptr;
    std::string _description;
};

}  // namespace Engine
