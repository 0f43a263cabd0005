#include "ChunkedSource.h"
#include "LineReader.h"
#include "ReadAhead.h"
#include "WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr std::size_t kBlock = ReadAhead::kBlockSize;

// Lines of all lengths, a long one among them, and a last line without LF.
std::string sampleInput(std::size_t size)
{
    std::string bytes;
    for (std::size_t line = 0; bytes.size() < size; ++line) {
        bytes.append(line % 97 == 5 ? 3 * kBlock : line % 61, static_cast<char>('a' + line % 26));
        bytes += line % 7 == 0 ? "\r\n" : "\n";
    }
    bytes.resize(size);
    return bytes;
}

// Everything the reader hands out, with the line numbers.
std::string readAll(LineReader& reader)
{
    std::string text;
    std::string_view part;
    while (reader.nextLine(part)) {
        text += std::to_string(reader.lineNumber()) + ":";
        text.append(part);
        while (!reader.lineComplete()) {
            part = reader.continueLine(part.size());
            text.append(part);
        }
        text += '\n';
    }
    return text;
}

// Reading ahead changes nothing that the reader hands out, whatever the
// sizes the input arrives in and wherever it ends.
TEST(ReadAhead, HandsOutTheSameAsReadingDirectly)
{
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, kBlock - 1, kBlock, kBlock + 1, 7 * kBlock + 5}) {
        const std::string input = sampleInput(size);
        for (const auto& chunks : readPatterns()) {
            if (chunks.front() < 16 && size > kBlock)
                continue;  // byte by byte over megabytes adds nothing but time
            LineReader direct(chunkedSource(input, chunks));
            WorkerThread worker;
            ReadAhead ahead(chunkedSource(input, chunks), worker);
            LineReader reader(ahead.source());
            EXPECT_EQ(readAll(reader), readAll(direct)) << "input of " << size << " bytes, reads of " << chunks[0];
        }
    }
}

// While the worker is busy with another lane's job, every read is taken
// back and done by the caller: the input never waits for the output.
TEST(ReadAhead, ReadsItselfWhileTheWorkerIsBusy)
{
    WorkerThread worker;
    std::atomic<bool> released{false};
    bool waitedForRelease = false;
    const int busyLane = worker.addLane([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!released.load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        waitedForRelease = released.load();
    });
    const std::string input = sampleInput(5 * kBlock + 3);
    ReadAhead ahead(chunkedSource(input, {kBlock}), worker);
    worker.start(busyLane);

    std::string got;
    char buffer[kBlock];
    while (const std::size_t n = ahead.read(buffer, sizeof buffer))
        got.append(buffer, n);
    released.store(true);
    worker.finish(busyLane);

    EXPECT_TRUE(waitedForRelease) << "the input was read only once the busy job had ended";
    EXPECT_TRUE(got == input);
}

}  // namespace
