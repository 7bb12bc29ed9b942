#pragma once

namespace Engine {

// Where engine modules hook into a frame. One frame runs, in this order:
//  1. time advances;
//  2. BeginFrame hooks (completed loads are handed over; scene loads complete);
//  3. as many fixed steps as the fixed delta fits, each: behaviours' OnFixedUpdate, FixedTick hooks,
//     PhysicsStep hooks (simulation, then trigger-entry calls);
//  4. update: pending OnStart calls, TaskContinuations hooks (task waits resume), behaviours' OnUpdate,
//     Tick hooks, RoutineResumption hooks (frame routines resume);
//  5. late: behaviours' OnLateUpdate, LateTick hooks;
//  6. EndOfFrame hooks, then pending destructions, then scene unloads.
enum class FramePhase {
    BeginFrame,
    FixedTick,
    PhysicsStep,
    TaskContinuations,
    Tick,
    RoutineResumption,
    LateTick,
    EndOfFrame,
};

constexpr int kFramePhaseCount = 8;

}  // namespace Engine
