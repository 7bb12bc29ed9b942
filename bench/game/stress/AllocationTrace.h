#pragma once

#include <cstddef>

namespace StressBench {

// While armed, prints the call stack of each counted allocation to standard error, up to `limit` of them
// over its life (0: never). For finding where a frame allocates; the printing itself allocates nothing.
class AllocationTrace {
public:
    explicit AllocationTrace(int limit);
    ~AllocationTrace();
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

    void Arm();
    void Disarm();

private:
    static void OnAllocation(std::size_t size);

    int _limit;
};

}  // namespace StressBench
