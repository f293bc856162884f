#include "platform/fake/fake_services.hpp"
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// Chi-square critical values at 99 % for n - 1 degrees of freedom.
double critical99(int dof) {
    switch (dof) {
    case 1:
        return 6.635;
    case 3:
        return 11.345;
    case 15:
        return 30.578;
    case 21:
        return 38.932;
    case 24:
        return 42.980;
    default:
        return 0;
    }
}

TEST(SystemDraw, UniformByChiSquare) {
    auto rng = makeSeededRandom(20261213);
    for (int n : {2, 4, 16, 22, 25}) {
        const int draws = 200000;
        std::vector<long> counts(n + 1, 0);
        for (int i = 0; i < draws; ++i) {
            int v = rng->draw(n);
            ASSERT_GE(v, 1);
            ASSERT_LE(v, n);
            ++counts[v];
        }
        const double expected = static_cast<double>(draws) / n;
        double chi = 0;
        for (int v = 1; v <= n; ++v)
            chi += (counts[v] - expected) * (counts[v] - expected) / expected;
        EXPECT_LT(chi, critical99(n - 1)) << "n = " << n;
    }
}

TEST(SystemDraw, ConsecutiveDrawsDoNotRepeatEachOther) {
    // Six draws of a game follow each other at once; a clock re-seed would
    // make them equal. Count runs of six equal draws of 1..22.
    auto rng = makeSystemRandom();
    int allEqual = 0;
    for (int game = 0; game < 2000; ++game) {
        int first = rng->draw(22);
        bool same = true;
        for (int i = 1; i < 6; ++i) same = same && rng->draw(22) == first;
        allEqual += same;
    }
    EXPECT_EQ(allEqual, 0);
}

TEST(ScriptedRandom, FailsLoudlyWhenDryOrOutOfRange) {
    fake::ScriptedRandom r{3, 30};
    EXPECT_EQ(r.draw(22), 3);
    EXPECT_THROW(r.draw(22), fake::ScriptRanDry);
    EXPECT_THROW(r.draw(22), fake::ScriptRanDry);
}

} // namespace
} // namespace velmora
