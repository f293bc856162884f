/*
 * Implements Random with a 64-bit Mersenne Twister; draw maps its output to 1..n through
 * uniform_int_distribution.
 */
#include "platform/random.hpp"

#include <random>

namespace velmora {
namespace {

class Mt64Random final : public Random {
  public:
    explicit Mt64Random(std::mt19937_64::result_type seed) : gen_(seed) {}
    int draw(int n) override { return std::uniform_int_distribution<int>(1, n)(gen_); }

  private:
    std::mt19937_64 gen_;
};

} // namespace

std::unique_ptr<Random> makeSystemRandom() {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
    // Eight random_device values are mixed through seed_seq, and the first output of this
    // temporary generator becomes the single 64-bit seed.
    std::mt19937_64 tmp(seq);
    return std::make_unique<Mt64Random>(tmp());
}

std::unique_ptr<Random> makeSeededRandom(unsigned long long seed) {
    return std::make_unique<Mt64Random>(seed);
}

} // namespace velmora
