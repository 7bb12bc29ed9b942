#pragma once

#include <string>
#include <vector>

namespace DiTest {

// What the stand-in types of a test did, in order.
struct Journal {
    std::vector<std::string> Lines;

    void Add(std::string line) { Lines.push_back(std::move(line)); }
};

}  // namespace DiTest
