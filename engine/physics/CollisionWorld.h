#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/FunctionRef.h"
#include "engine/physics/PhysicsProjectSettings.h"

struct btBroadphaseProxy;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace Engine {

class BodyRecord;
class ColliderRecord;

// A Bullet dynamics world with layer filtering, non-allocating queries and trigger-entry bookkeeping. It
// knows collider and body records only; the component layer (PhysicsWorld) keeps the records in step with
// scene objects.
//
// Which pairs meet: two records of different groups whose layers meet in the settings' matrix, when at least
// one is a trigger, or (both solid) at least one belongs to a dynamic body. Solid pairs push dynamic bodies
// apart; trigger pairs only report entries.
//
// Bullet membership. A record's own object and a body join Bullet once and stay there until the record is
// destroyed or the world ends. Leaving the world (disabled, or a record carried by a body) only parks the
// object: its pairs are dropped, the pair filter and every query pass it by and a body is not simulated.
// Entering again brings it back without a new broadphase proxy, so an object that goes round a pool
// allocates nothing, and moving it while it is parked touches nothing of Bullet.
class CollisionWorld {
public:
    struct Hit {
        ColliderRecord* Record = nullptr;
        glm::vec3 Point{0.0f};
        glm::vec3 Normal{0.0f};
        float Distance = 0.0f;
    };

    // A pair that began to overlap in the last step: at least one of A and B is a trigger. A pair stays the
    // same entry for as long as both records stay in the world and keep overlapping.
    struct TriggerEntry {
        ColliderRecord* A = nullptr;
        ColliderRecord* B = nullptr;
        std::uint64_t SerialA = 0;
        std::uint64_t SerialB = 0;

        // Both records are still in the world as they were when the entry was found (a handler may have
        // switched one off in the meantime).
        bool StillCurrent() const;
    };

    // What a Bullet object's user index says it stands for (its user pointer is the record or body).
    static constexpr int RecordObjectKind = 1;
    static constexpr int BodyObjectKind = 2;

    // The largest distance a cast travels; longer (or infinite) casts are cut to it.
    static constexpr float MaxCastDistance = 1.0e6f;
    static constexpr float GravityY = -9.81f;
    // Where parked objects wait: a grid of places this far from the origin, this far apart.
    static constexpr float ParkingDistance = 1.0e5f;
    static constexpr float ParkingSpacing = 20.0f;

    explicit CollisionWorld(const PhysicsProjectSettings& settings = {});
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    const PhysicsProjectSettings& Settings() const { return _settings; }
    // Re-filters every pair under the new matrix.
    void SetSettings(const PhysicsProjectSettings& settings);

    glm::vec3 Gravity() const { return {0.0f, GravityY, 0.0f}; }

    // Simulates dt seconds in one Bullet step, then records the trigger pairs that began in it (Entries).
    void Step(float dt);
    std::span<const TriggerEntry> Entries() const { return _entries; }

    // Every record (once or more) whose shape touches the sphere, on a layer of layerMask.
    void OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                       FunctionRef<void(ColliderRecord&)> sink);
    // A sphere swept from origin along direction up to maxDistance: one hit per record, unsorted.
    void SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                    std::uint32_t layerMask, FunctionRef<void(const Hit&)> sink);
    // A ray from origin along direction up to maxDistance: one hit per record, unsorted.
    void Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                 FunctionRef<void(const Hit&)> sink);
    // The nearest hit of the ray.
    bool RaycastClosest(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                        Hit& hit);

    // For moving a record by hand (character controllers): the nearest solid record, other than those of its
    // own group, whose layer meets the record's and that ignore does not reject, hit by the record's shape
    // swept from its centre at fromCenter to toCenter (rotation from its pose).
    bool SweepClosest(const ColliderRecord& record, glm::vec3 fromCenter, glm::vec3 toCenter,
                      FunctionRef<bool(const ColliderRecord&)> ignore, Hit& hit);
    // The same selection of solid records, overlapping the record's shape placed with its centre at center:
    // sink(direction that pushes the record out, penetration depth).
    void Penetrations(const ColliderRecord& record, glm::vec3 center,
                      FunctionRef<bool(const ColliderRecord&)> ignore,
                      FunctionRef<void(glm::vec3, float)> sink);

    btDiscreteDynamicsWorld& Bullet() { return *_world; }

    // Used by the filter and the queries: the record or body a Bullet object stands for.
    static ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex);
    static ColliderRecord* RecordOfShape(const btCollisionShape* shape);
    // The shape of an object that carries nothing: a point that takes part in no pair. Shared, never changed.
    static btCollisionShape* EmptyShape();
    // Whether a Bullet object takes part now (it is not parked).
    static bool InPlay(const btCollisionObject* object);
    bool PairMeets(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    friend class BodyRecord;
    friend class ColliderRecord;
    class PairFilter;

    std::uint64_t NextSerial() { return ++_lastSerial; }
    // Puts an object into play: adds it to Bullet the first time, brings it back from its parking place
    // afterwards. Its owner marks it in play (InPlay) before the call.
    void Admit(btCollisionObject& object);
    // Takes an object out of play, leaving it in Bullet; its owner marks it out of play first.
    void Park(btCollisionObject& object);
    // Takes an object out of Bullet for good (its owner is going away).
    void Drop(btCollisionObject& object);
    void Register(ColliderRecord& record);
    void Unregister(ColliderRecord& record);
    void Register(BodyRecord& body);
    void Unregister(BodyRecord& body);
    // Lists of records keep each record's index in it, so removal swaps the last one into the gap.
    template <class Record>
    static void ListAppend(std::vector<Record*>& list, Record& record);
    template <class Record>
    static void ListSwapRemove(std::vector<Record*>& list, Record& record);
    void CollectEntries();
    // The layers under which queries see an object: its layer's bit, or none (parked, a trigger while
    // queries pass triggers by, a body that carries nothing).
    std::uint32_t QueryLayers(const btCollisionObject& object) const;
    static bool QueryAccepts(const btBroadphaseProxy* proxy, std::uint32_t layerMask);
    bool QueryAcceptsRecord(const ColliderRecord& record, std::uint32_t layerMask) const;

    PhysicsProjectSettings _settings;
    std::unique_ptr<PairFilter> _filter;  // outlives the broadphase that calls it
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btSphereShape> _querySphere;
    std::unique_ptr<btCollisionObject> _queryObject;

    std::vector<ColliderRecord*> _records;
    std::vector<BodyRecord*> _bodies;
    std::uint64_t _lastSerial = 0;

    // Room made up front for the trigger pairs of one step (the lists grow past it if a scene needs more).
    static constexpr std::size_t PairRoom = 1024;

    struct PairKey {
        std::uint64_t Low;
        std::uint64_t High;
        ColliderRecord* A;
        ColliderRecord* B;
    };
    std::vector<PairKey> _previousPairs;
    std::vector<PairKey> _currentPairs;
    std::vector<TriggerEntry> _entries;
};

}  // namespace Engine
