/*
 * Ties a container to its place in the tree of contexts and passes lifecycle calls on to it.
 * Construction links the context to its parent and to the registry; installers then fill the
 * container, Start and Initialize bring it to life, and End or destruction takes it down, children
 * before the context itself.
 */
#include "engine/di/Context.h"

#include <algorithm>

#include "engine/di/ContextRegistry.h"
#include "engine/di/Injectable.h"
#include "engine/di/Installer.h"

namespace Engine {

Context::Context(Runtime& runtime, Kind kind, std::shared_ptr<DiContainer> container, Context* parent,
                 SceneObject* object, Scene* scene)
    : _runtime(&runtime),
      _kind(kind),
      _container(std::move(container)),
      _parent(parent),
      _object(object),
      _scene(scene),
      _registry(&ContextRegistry::Of(runtime)) {
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
    _registry->Add(*this);
}

Context::~Context() {
    End();
    Detach();
}

void Context::Install(const std::vector<InstallerBase*>& installers) {
    for (InstallerBase* installer : installers) {
        if (installer == nullptr) {
            throw ContainerError("a context lists an installer that does not exist");
        }
        if (auto* injectable = dynamic_cast<IInjectable*>(installer)) {
            _container->Inject(*injectable);
        }
        _container->Install(*installer);
    }
}

void Context::Start() {
    _container->Start();
}

void Context::Initialize() {
    // A repeated call, or one after End, does nothing, so an ended context never joins the tick
    // list.
    if (_ended || _initialized) {
        return;
    }
    _container->Initialize();
    _initialized = true;
    if (_registry != nullptr) {
        _registry->StartTicking(*this);
    }
}

void Context::End() {
    if (_ended) {
        return;
    }
    _ended = true;
    // The copy keeps the loop valid if _children changes while a child ends.
    const std::vector<Context*> children = _children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->End();
    }
    if (_registry != nullptr) {
        _registry->StopTicking(*this);
    }
    _container->Dispose();
}

void Context::Detach() {
    // Children still alive lose their parent pointer; otherwise their own Detach would reach into
    // this destroyed context.
    for (Context* child : _children) {
        child->_parent = nullptr;
    }
    _children.clear();
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    }
    if (_registry != nullptr) {
        _registry->Remove(*this);
        _registry = nullptr;
    }
}

}  // namespace Engine
