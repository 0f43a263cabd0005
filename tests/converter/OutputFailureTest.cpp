#include "ConverterEntry.h"
#include "LineReader.h"
#include "OutputChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using SystemFile::WriteResult;

// A destination whose write calls give the scripted results in turn (each
// taking at most what it is offered) and then take everything.
struct ScriptedSink {
    std::vector<WriteResult> script;
    std::string arrived;
    std::size_t calls = 0;

    OutputChannel::Sink sink()
    {
        return [this](const char* data, std::size_t size) {
            WriteResult result{size, 0};
            if (calls < script.size())
                result = script[calls];
            ++calls;
            result.written = std::min(result.written, size);
            arrived.append(data, result.written);
            return result;
        };
    }
};

struct WriteCase {
    const char* name;
    std::vector<WriteResult> script;
    bool stopped;
    bool failed;
    std::string failure;
    std::size_t arrived;  // bytes of the 1000 written that arrive
    std::size_t calls;    // write calls made, none after a stop
};

std::ostream& operator<<(std::ostream& out, const WriteCase& c) { return out << c.name; }

class OutputFailure : public ::testing::TestWithParam<WriteCase> {};

TEST_P(OutputFailure, FirstWriteThatTakesNothingStopsTheChannel)
{
    const WriteCase& c = GetParam();
    ScriptedSink destination{c.script, {}, 0};
    OutputChannel out(destination.sink());
    const std::string text(1000, 'x');
    out.writeText(text);
    out.flush();
    out.writeText(text);  // after a stop: dropped, no more calls
    out.flush();
    EXPECT_EQ(out.stopped(), c.stopped);
    EXPECT_EQ(out.failed(), c.failed);
    EXPECT_EQ(out.failure(), c.failure);
    EXPECT_EQ(destination.arrived.size(), c.stopped ? c.arrived : 2 * c.arrived);
    EXPECT_EQ(destination.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Channel, OutputFailure,
    ::testing::Values(
        WriteCase{"short writes carry on", {{1, 0}, {500, 0}, {3, 0}}, false, false, "", 1000, 5},
        WriteCase{"disk full after a part", {{300, 0}, {0, ENOSPC}}, true, true, std::strerror(ENOSPC), 300, 2},
        WriteCase{"file too large", {{0, EFBIG}}, true, true, std::strerror(EFBIG), 0, 1},
        WriteCase{"closed standard output", {{0, EBADF}}, true, true, std::strerror(EBADF), 0, 1},
        // Without a guard this would call again and again for ever.
        WriteCase{"write that takes nothing", {{0, 0}}, true, true, "the system took no bytes", 0, 1},
        WriteCase{"reader closed the pipe", {{200, 0}, {0, EPIPE}}, true, false, "", 200, 2}),
    [](const ::testing::TestParamInfo<WriteCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A failure while further buffers wait to be written: they are dropped,
// with no write call after the one that failed.
TEST(OutputFailure, BuffersWaitingBehindAFailedWriteAreDropped)
{
    ScriptedSink destination{{{OutputChannel::kBufferSize, 0}, {100, 0}, {0, ENOSPC}}, {}, 0};
    OutputChannel out(destination.sink());
    const std::string text(OutputChannel::kBufferSize * (OutputChannel::kBuffers + 2), 'x');
    out.writeText(text);
    out.flush();
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.failure(), std::strerror(ENOSPC));
    EXPECT_EQ(destination.calls, 3u);
    EXPECT_EQ(destination.arrived.size(), OutputChannel::kBufferSize + 100);
}

// A load file whose dump is many times the channel's buffer.
std::string manyRecords()
{
    std::string input;
    char line[64];
    for (unsigned address = 0; address < 0x100000; address += 16) {
        std::snprintf(line, sizeof line, "S214%06X000102030405060708090A0B0C0D0E0F00\n", address);
        input += line;
    }
    return input;
}

// Once the output takes nothing more, reading the rest of a large input is
// wasted: the conversion ends early, whatever stopped the output.
TEST(OutputFailureConversion, StopsReadingOnceTheOutputStops)
{
    const std::string input = manyRecords();
    for (int error : {ENOSPC, EPIPE}) {
        SCOPED_TRACE(std::strerror(error));
        std::size_t read = 0;
        LineReader reader([&](char* buffer, std::size_t size) {
            const std::size_t got = std::min(size, input.size() - read);
            std::memcpy(buffer, input.data() + read, got);
            read += got;
            return got;
        });
        ScriptedSink destination{{{0, error}}, {}, 0};
        OutputChannel out(destination.sink());
        const char* argv[] = {"trelk_conv"};
        EXPECT_EQ(runConverter(1, argv, reader, out), 0);
        EXPECT_TRUE(out.stopped());
        EXPECT_LT(read, input.size() / 4);
        EXPECT_EQ(destination.calls, 1u);
    }
}

}  // namespace
