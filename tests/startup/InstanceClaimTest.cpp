// The single-instance check over a scripted lock and holder: who opens the
// dialog, who asks whom, and that a start that lost never waits unbounded.
#include "startup/InstanceClaim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Lock = InstanceLockResult;

struct ClaimCase {
    const char* label;
    std::vector<Lock> tries;        // what the lock gives, try by try; the last one repeats
    std::vector<bool> answers;      // whether the holder answers, ask by ask; the last one repeats
    bool first;                     // this start opens the dialog
    std::size_t asks;               // how often the holder was asked
};

void PrintTo(const ClaimCase& claimCase, std::ostream* out)
{
    *out << claimCase.label;
}

class InstanceClaimTest : public ::testing::TestWithParam<ClaimCase> {};

template <typename T>
T Step(const std::vector<T>& script, std::size_t index)
{
    return script[std::min(index, script.size() - 1)];
}

TEST_P(InstanceClaimTest, DecidesWhoOpensTheDialog)
{
    const ClaimCase& c = GetParam();
    std::vector<std::chrono::milliseconds> waits;
    std::size_t asks = 0;
    const InstanceClaimSteps steps{
        [&](std::chrono::milliseconds wait) {
            waits.push_back(wait);
            return Step(c.tries, waits.size() - 1);
        },
        [&] { return Step(c.answers, asks++); }};

    EXPECT_EQ(ClaimInstance(steps, 10s), c.first);
    EXPECT_EQ(asks, c.asks);
    // The first try does not wait; each later one waits a moment for a
    // holder that ends.
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.front(), 0ms);
    for (std::size_t i = 1; i < waits.size(); ++i)
        EXPECT_EQ(waits[i], kHandOverRetry);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, InstanceClaimTest,
    ::testing::Values(
        ClaimCase{"NobodyRuns", {Lock::Taken}, {false}, true, 0},
        ClaimCase{"TheHolderAnswers", {Lock::HeldElsewhere}, {true}, false, 1},
        // Started at the same moment, the holder answers once its dialog is up.
        ClaimCase{"TheHolderAnswersOnceItServes", {Lock::HeldElsewhere}, {false, false, false, true}, false, 4},
        ClaimCase{"TheHolderEndsWhileThisStartWaits",
                  {Lock::HeldElsewhere, Lock::HeldElsewhere, Lock::Taken}, {false}, true, 2},
        ClaimCase{"NoLockHereAndNobodyAnswers", {Lock::Unavailable}, {false}, true, 1},
        ClaimCase{"NoLockHereAndAnInstanceAnswers", {Lock::Unavailable}, {true}, false, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// A holder that never answers (stuck before its dialog): this start gives
// up once its patience is spent, without a dialog.
TEST(InstanceClaimPatienceTest, AHolderThatNeverAnswersIsGivenUpOn)
{
    std::size_t asks = 0;
    const InstanceClaimSteps steps{[](std::chrono::milliseconds) { return Lock::HeldElsewhere; },
                                   [&] { ++asks; return false; }};
    EXPECT_FALSE(ClaimInstance(steps, 0ms));
    EXPECT_EQ(asks, 1u);
}

}  // namespace
