#pragma once

#include <memory>
#include <vector>

#include "bench/physics/StressLayout.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btSphereShape;

namespace PhysicsBench {

// The same bodies in plain Bullet, the way a program without our layer would hold them: static boxes as
// collision objects, bullets as dynamic spheres without contact response or gravity, collision groups by
// layer, and the detectors' queries through Bullet's own callbacks. The yardstick for the layer's overhead.
class RawBulletStress {
public:
    explicit RawBulletStress(const StressLayout& layout);
    ~RawBulletStress();

    void Step();
    int RunDetectors();
    void WrapBullets();

private:
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
    std::vector<std::unique_ptr<btRigidBody>> _bullets;
    std::unique_ptr<btSphereShape> _querySphere;
    std::unique_ptr<btCollisionObject> _queryObject;
    std::vector<glm::vec3> _detectors;
};

}  // namespace PhysicsBench
