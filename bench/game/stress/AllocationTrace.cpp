/*
 * Prints the size and call stack of allocations to standard error through the counting allocator's
 * hook. Arm copies the remaining budget into a file-wide counter and installs the static
 * OnAllocation, which counts it down; Disarm removes the hook and stores what is left, so one
 * limit spans several armed stretches. The hook and the counter are shared by all instances, so
 * arm one trace at a time.
 */
#include "bench/game/stress/AllocationTrace.h"

#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "bench/support/CountingAllocator.h"

namespace StressBench {

namespace {

int g_left = 0;

// A write may take just part of the text, so the loop resumes after the bytes written; zero or an
// error ends it silently.
void WriteText(const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0) {
            return;
        }
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

}  // namespace

AllocationTrace::AllocationTrace(int limit) : _limit(limit) {
    if (_limit > 0) {
        // The first backtrace loads the unwinder, which allocates: do it here, not while armed.
        std::array<void*, 4> frames{};
        ::backtrace(frames.data(), static_cast<int>(frames.size()));
    }
}

AllocationTrace::~AllocationTrace() {
    Disarm();
}

void AllocationTrace::Arm() {
    if (_limit > 0) {
        g_left = _limit;
        BenchSupport::SetAllocationHook(&AllocationTrace::OnAllocation);
    }
}

void AllocationTrace::Disarm() {
    if (_limit > 0) {
        BenchSupport::SetAllocationHook(nullptr);
        _limit = g_left;
    }
}

void AllocationTrace::OnAllocation(std::size_t size) {
    if (g_left <= 0) {
        return;
    }
    --g_left;
    std::array<char, 64> line{};
    const int length = std::snprintf(line.data(), line.size(), "allocation of %zu bytes:\n", size);
    WriteText(line.data(), static_cast<std::size_t>(length));
    std::array<void*, 24> frames{};
    const int depth = ::backtrace(frames.data(), static_cast<int>(frames.size()));
    ::backtrace_symbols_fd(frames.data() + 2, depth - 2, STDERR_FILENO);
}

}  // namespace StressBench
