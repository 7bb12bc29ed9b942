#pragma once

#include <cstdint>

namespace PhysicsBench {

// Every allocation of the benchmark program: global operator new (all forms, replaced in this executable) and
// Bullet's own allocator (routed through here by InstallBulletCounting, before any Bullet object exists).
std::uint64_t AllocationCount();
void InstallBulletCounting();

// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

}  // namespace PhysicsBench
