// The draw of a whole number from 1 to n.
#pragma once

#include <memory>

namespace velmora {

class Random {
  public:
    virtual ~Random() = default;
    // Uniform in 1..n; n >= 1.
    virtual int draw(int n) = 0;
};

// One 64-bit generator seeded once from std::random_device.
std::unique_ptr<Random> makeSystemRandom();
// Same generator from a given seed, for benchmarks and statistics tests.
std::unique_ptr<Random> makeSeededRandom(unsigned long long seed);

} // namespace velmora
