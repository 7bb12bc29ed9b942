// Built only by the tests below, which expect the build to fail: a component that declares what the container
// injects but not Engine::Injectable<itself> cannot be added to an object, so it can never be silently left
// uninjected.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Deps.h"
#include "engine/di/Injectable.h"

namespace {

struct Settings {};

#if defined(ROBOT_CASE_METHOD)
class Health : public Engine::Behaviour {
public:
    void Construct(Settings& settings) { _settings = &settings; }

private:
    Settings* _settings = nullptr;
};
#elif defined(ROBOT_CASE_FIELDS)
class Health : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> Target;
    using InjectFields = Engine::Fields<&Health::Target>;
};
#elif defined(ROBOT_CASE_DERIVED)
// The base is injected as itself; the derived type's own method would never be called.
class Base : public Engine::Behaviour, public Engine::Injectable<Base> {
public:
    void Construct(Settings&) {}
};
class Health : public Base {
public:
    void Construct(Settings&, Settings&) {}
};
#endif

}  // namespace

void AddHealth(Engine::SceneObject& object) {
    object.AddComponent<Health>();
}
