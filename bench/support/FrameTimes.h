#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <vector>

namespace BenchSupport {

// Per-frame durations in microseconds, with room for the expected number of frames made up front, so timing a
// frame allocates nothing.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t expectedFrames) { _micros.reserve(expectedFrames); }

    template <class F>
    void Time(F&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        _micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }

    double Mean() const {
        return _micros.empty() ? 0.0 : std::accumulate(_micros.begin(), _micros.end(), 0.0) / _micros.size();
    }
    double Percentile99() {
        if (_micros.empty()) {
            return 0.0;
        }
        const auto rank = static_cast<std::size_t>(0.99 * static_cast<double>(_micros.size() - 1));
        std::nth_element(_micros.begin(), _micros.begin() + static_cast<std::ptrdiff_t>(rank), _micros.end());
        return _micros[rank];
    }

private:
    std::vector<double> _micros;
};

}  // namespace BenchSupport
