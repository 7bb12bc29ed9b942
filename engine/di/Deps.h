#pragma once

namespace Engine {

// Constructor dependencies of an injectable type, declared once next to its constructor:
//
//     using Inject = Engine::Deps<ISaveService&, const Settings&, Engine::Id<"Move", Joystick&>>;
//     PlayerInputHandler(ISaveService& save, const Settings& settings, Joystick& joystick);
//
// Each entry is one of: `T&` / `const T&` (a required binding of T), `Id<"name", T&>` (a required binding
// of T with an identifier), `Optional<T>` (T* or none), `All<T>` (every binding of T in binding order),
// `DiContainer&` (the container that creates the object). The container passes them in this order.
template <class... Dependencies>
struct Deps {};

// The interfaces a type implements, for `BindInterfacesTo` / `BindInterfacesAndSelfTo`. The lifecycle
// interfaces (IInitializable, ITickable, IFixedTickable, ILateTickable, IDisposable) are found on their
// own and need not be listed:
//
//     using Implements = Engine::Interfaces<ILevelWinCondition>;
template <class... Contracts>
struct Interfaces {};

// Fields that the container sets when it injects an object (after construction, before its injection
// methods). A field of type `T*` or `Ref<T>` receives the binding of T; `std::vector<T*>` every binding of T:
//
//     using InjectFields = Engine::Fields<&PlayerView::Facade>;          // required
//     using InjectOptionalFields = Engine::Fields<&LevelInstaller::_levelData>;  // kept when unbound
//
// The declaration must follow the fields it names.
template <auto... Members>
struct Fields {};

}  // namespace Engine
