#include "InstanceClaim.h"

#include "InstanceLock.h"
#include "SingleInstance.h"
#include "TempDir.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

class InstanceClaimTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1); }

    // A claim made from another thread, as a start at the same moment would.
    static std::future<bool> ClaimLater(std::chrono::milliseconds patience)
    {
        return std::async(std::launch::async, [patience] {
            InstanceLock lock;
            return ClaimInstance(lock, patience);
        });
    }

    TempDir m_runtime;
};

TEST_F(InstanceClaimTest, OneClaimWinsAndTheNextEndsWithoutAHolderToAsk)
{
    InstanceLock first;
    EXPECT_TRUE(ClaimInstance(first, 0ms));
    // The winner does not serve: the next start gives up, without a dialog.
    EXPECT_FALSE(ClaimLater(200ms).get());
    // And the winner is still the one instance.
    EXPECT_EQ(first.TryTake(), InstanceLock::Result::Taken);
}

TEST_F(InstanceClaimTest, AWinnerThatServesLateIsStillAsked)
{
    InstanceLock first;
    ASSERT_TRUE(ClaimInstance(first, 0ms));
    int requests = 0;
    auto second = ClaimLater(20s);
    std::this_thread::sleep_for(300ms);  // the winner is still starting up
    SingleInstance server([&requests] { ++requests; });
    ASSERT_TRUE(server.Serve());
    while (second.wait_for(1ms) != std::future_status::ready)
        server.AnswerPending();
    EXPECT_FALSE(second.get());
    EXPECT_EQ(requests, 1);
}

TEST_F(InstanceClaimTest, AStartTakesOverWhenTheWinnerEndsWhileItWaits)
{
    auto first = std::make_unique<InstanceLock>();
    ASSERT_TRUE(ClaimInstance(*first, 0ms));
    auto second = ClaimLater(20s);
    std::this_thread::sleep_for(300ms);
    first.reset();  // the winner ends without ever serving
    EXPECT_TRUE(second.get());
}

}  // namespace
