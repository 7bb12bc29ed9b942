#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object;

// Shared between an object and every handle to it; `object` becomes null when the object is destroyed.
struct ObjectControlBlock {
    Object* object = nullptr;
};

// Base of every engine object: scene objects, components, scenes and designer assets.
// Copying an object gives a new identity (new instance id, new handles) with the same name.
class Object {
public:
    explicit Object(std::string name = {});
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::int64_t InstanceId() const { return _instanceId; }

    const std::shared_ptr<ObjectControlBlock>& ControlBlock() const { return _control; }

private:
    std::string _name;
    std::int64_t _instanceId;
    std::shared_ptr<ObjectControlBlock> _control;
};

}  // namespace Engine
