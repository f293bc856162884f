// The interleaving explorer in CI: every phase is reached, and a fixed-seed
// sample of injected inputs finds no lost or made cent. The long run is the
// interleaving_explorer program.
#include "explorer/explorer.hpp"

#include <gtest/gtest.h>

#include <map>

namespace velmora::explorer {
namespace {

const Scenario& scenario(const std::string& name) {
    for (const Scenario& s : scenarios())
        if (s.name == name) return s;
    throw std::invalid_argument(name);
}

// Without input each phase plays what it names at every payout level, and the
// checks hold; at levels 2 and 3 a game is voided and drawn again.
TEST(Explorer, EachPhaseReachesWhatItExplores) {
    const std::map<std::string, std::vector<std::string>> expected{
        {"base loss", {}},
        {"roll-up, bet, credit", {"roll-up"}},
        {"flashing, autoplay", {"flashing", "autoplay"}},
        {"autoplay from lost games", {"autoplay"}},
        {"gamble colour won, suit won, collect", {"gamble", "card won", "collect"}},
        {"gamble colour lost", {"gamble", "card lost"}},
        {"gamble suit lost", {"gamble", "card lost"}},
        {"free games, retrigger, take-win",
         {"free games", "retrigger", "take-win", "gamble", "card won", "collect"}},
        {"jackpot grand", {"prize on tile 4"}},
        {"jackpot major", {"prize on tile 13"}},
        {"jackpot minor", {"prize on tile 6"}},
        {"jackpot 10 x stake", {"prize on tile 2"}},
        {"jackpot 20 x stake", {"prize on tile 1"}},
        {"jackpot 30 x stake", {"prize on tile 8"}},
    };
    ASSERT_EQ(scenarios().size(), 3 * expected.size());
    for (int level : {1, 2, 3}) {
        for (const auto& [phase, phaseMarks] : expected) {
            const std::string name = phase + " at payout level " + std::to_string(level);
            std::vector<std::string> marks = phaseMarks;
            if (level > 1) marks.push_back("void");
            const Outcome out = run(scenario(name), {}, true);
            EXPECT_TRUE(out.failures.empty())
                << name << ": " << ::testing::PrintToString(out.failures);
            EXPECT_FALSE(out.ended) << name;
            EXPECT_GT(out.points, 0) << name;
            for (const std::string& mark : marks)
                EXPECT_NE(std::find(out.reached.begin(), out.reached.end(), mark),
                          out.reached.end())
                    << name << " never reached " << mark << "; reached "
                    << ::testing::PrintToString(out.reached);
            if (level == 1) {
                EXPECT_EQ(std::find(out.reached.begin(), out.reached.end(), "void"),
                          out.reached.end())
                    << name;
            }
        }
    }
}

// An input given at a point is delivered there and the run says so.
TEST(Explorer, AnInjectedSignalEndsTheProgramAndTheRecordIsChecked) {
    const Outcome dry = run(scenario("base loss at payout level 1"), {}, true);
    ASSERT_GT(dry.choicesAt.size(), 3u);
    // The signal is the last but one of the inputs possible at any point.
    const auto signal = static_cast<std::uint32_t>(dry.choicesAt[2] - 2);
    const Outcome out = run(scenario("base loss at payout level 1"), {{2, signal}});
    ASSERT_EQ(out.given.size(), 1u);
    EXPECT_EQ(out.given[0].rfind("signal at point 2", 0), 0u) << out.given[0];
    EXPECT_TRUE(out.ended);
    EXPECT_TRUE(out.failures.empty()) << ::testing::PrintToString(out.failures);
}

TEST(Explorer, AFixedSeedSampleFindsNothing) {
    Plan plan;
    plan.stride = 11;
    plan.randomRuns = 30;
    plan.seed = 20261213;
    plan.threads = 3;
    const Report report = explore(plan);
    EXPECT_GT(report.runs, 1000);
    EXPECT_EQ(report.failedRuns, 0) << ::testing::PrintToString(report.failures);
}

} // namespace
} // namespace velmora::explorer
