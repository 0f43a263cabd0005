#include "OutputChannel.h"
#include "WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Jobs handed on to one lane run in the order they were handed on, each
// once, and finish() waits for the oldest not yet waited for.
TEST(WorkerThread, JobsOfALaneRunInOrderAndFinishWaitsForTheOldest)
{
    WorkerThread worker;
    std::vector<int> order;  // the worker's until finished
    std::atomic<int> ran{0};
    const int lane = worker.addLane([&] {
        order.push_back(ran.load());
        ran.fetch_add(1);
    });
    constexpr int kJobs = 200;
    for (int i = 0; i < kJobs; ++i)
        worker.start(lane);
    for (int k = 1; k <= kJobs; ++k) {
        worker.finish(lane);
        ASSERT_GE(ran.load(), k);
    }
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kJobs));
    for (int i = 0; i < kJobs; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

// Pattern bytes that show where each one stood.
std::string numbered(std::size_t size)
{
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
    return text;
}

// While the first write is held up, the channel fills every buffer it has
// and then waits: a buffer is refilled only once it is written, and the
// buffers arrive in the order they filled. A channel that refilled a buffer
// still waiting to be written would send other bytes.
TEST(OutputChannelQueue, BuffersWaitingBehindASlowWriteArriveInOrder)
{
    const std::string text = numbered(OutputChannel::kBufferSize * (2 * OutputChannel::kBuffers + 1) + 17);
    std::atomic<bool> allWritten{false};
    std::string arrived;
    bool firstCall = true;
    OutputChannel::Sink sink = [&](const char* data, std::size_t size) {
        if (firstCall) {
            // Held until the text is all handed over (a channel that does
            // not wait) or for a while (one that waits, as it must).
            firstCall = false;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (!allWritten.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        arrived.append(data, size);
        return SystemFile::WriteResult{size, 0};
    };
    {
        OutputChannel out(sink);
        for (std::size_t at = 0; at < text.size(); at += 1000)
            out.writeText(std::string_view(text).substr(at, 1000));
        allWritten.store(true);
    }
    EXPECT_TRUE(arrived == text) << "the bytes arrived differ from those written";
}

}  // namespace
