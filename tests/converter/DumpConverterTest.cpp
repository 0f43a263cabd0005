/*
 * Tests the line operations DumpConverter gives its subclasses, using a converter whose conversion
 * does nothing. It covers flushing a partial line out of a 1024-cell ring, rendering the text
 * column, and writing one dump line. Each test captures the output channel's text and compares it
 * with the default dump layout, whose expected lines end in CR LF.
 */
#include "DumpConverter.h"
#include "LineReader.h"
#include "OutputChannel.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char kDefaultFormat[] =
    "%08X : %02X%02X%02X%02X %02X%02X%02X%02X  %02X%02X%02X%02X %02X%02X%02X%02X : %-16s\n";

// The line operations need a concrete converter; its conversion does nothing.
class LineWriter : public DumpConverter {
public:
    LineWriter(LineReader& in, OutputChannel& out) : DumpConverter(kDefaultFormat, 0xFF, "\n", "", in, out) {}
    std::int32_t convert() override { return 0; }
};

// One flush. `address` is where placing stopped; `returned` is the start of the next 16-byte
// block, or `address` itself when it is already aligned; `written` is the expected output.
struct FlushCase {
    std::uint32_t address;
    std::uint32_t returned;
    std::size_t firstIndex;  // ring index of the line's first cell
    const char* written;
};

void PrintTo(const FlushCase& c, std::ostream* os)
{
    *os << std::hex << c.address;
}

class FlushPartialLine : public ::testing::TestWithParam<FlushCase> {};

TEST_P(FlushPartialLine, FillsWritesAndReturnsTheNextLine)
{
    const FlushCase& c = GetParam();
    std::string captured;
    LineReader in(std::string_view{});
    // Each cell holds the low byte of its own index, so the dump shows which cells a line read:
    // 0x1005 reads cells 0 to 4 and prints 00 to 04.
    std::vector<std::int32_t> ring(1024);
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<std::int32_t>(i & 0xFF);  // shows which cells a line takes
    std::vector<std::int32_t> before = ring;
    std::vector<std::int32_t> line(16, 0);
    {
        OutputChannel out(captured);
        LineWriter writer(in, out);
        EXPECT_EQ(writer.flushPartialLine(c.address, ring, line), c.returned);
    }
    EXPECT_EQ(captured, c.written);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // Only for an unaligned address, cells from the address's ring index (address & 0x3FF) up
        // to the end of its line must turn into the filler 0xFF. For example, 0x13F5 fills cells
        // 0x3F5 to 0x3FF, and every other cell keeps its value.
        bool filled = (c.address & 0xF) != 0 && i >= (c.address & 0x3FF) && i < c.firstIndex + 16;
        EXPECT_EQ(ring[i], filled ? 0xFF : before[i]) << "cell " << i;
    }
}

// An aligned address writes nothing and returns itself. 0x13F5 uses the ring's last line, and
// 0x1405 wraps to ring cell 5. The top block's next line wraps to address 0.
INSTANTIATE_TEST_SUITE_P(
    Addresses, FlushPartialLine,
    ::testing::Values(
        FlushCase{0x1000, 0x1000, 0x000, ""},
        FlushCase{0x1005, 0x1010, 0x000, "00001000 : 00010203 04FFFFFF  FFFFFFFF FFFFFFFF : ................\r\n"},
        FlushCase{0x13F5, 0x1400, 0x3F0, "000013F0 : F0F1F2F3 F4FFFFFF  FFFFFFFF FFFFFFFF : ................\r\n"},
        FlushCase{0x1405, 0x1410, 0x000, "00001400 : 00010203 04FFFFFF  FFFFFFFF FFFFFFFF : ................\r\n"},
        FlushCase{0xFFFFFFF5, 0x0, 0x3F0, "FFFFFFF0 : F0F1F2F3 F4FFFFFF  FFFFFFFF FFFFFFFF : ................\r\n"}));

TEST(BuildAsciiText, RendersPrintableBytesOnly)
{
    std::string captured;
    LineReader in(std::string_view{});
    OutputChannel out(captured);
    LineWriter writer(in, out);
    struct {
        std::vector<std::int32_t> values;
        std::string text;
    } cases[] = {
        {{0x20, 0x21, 0x41, 0x7E, 0x7F, 0x00, 0x1F, 0x80, 0xFF, -1, 0x100}, " !A~......."},
        {{}, ""},
        {std::vector<std::int32_t>(60, 'z'), std::string(60, 'z')},
    };
    // Values 0x20 to 0x7E give their own character and anything else, even -1 or 0x100, gives a
    // dot. The old text is replaced, not appended to, and its length follows the values rather
    // than 16.
    for (const auto& c : cases) {
        std::string text = "old";
        writer.buildAsciiText(c.values, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(WriteLine, AllFillerLine)
{
    std::string captured;
    LineReader in(std::string_view{});
    {
        OutputChannel out(captured);
        LineWriter writer(in, out);
        // A line of nothing but filler is still written, and the call returns 0.
        EXPECT_EQ(writer.writeLine(0x1230, std::vector<std::int32_t>(16, 0xFF)), 0);
        std::vector<std::int32_t> letters(16);
        std::iota(letters.begin(), letters.end(), 0x41);
        writer.writeLine(0x1230, letters);
    }
    EXPECT_EQ(captured,
              "00001230 : FFFFFFFF FFFFFFFF  FFFFFFFF FFFFFFFF : ................\r\n"
              "00001230 : 41424344 45464748  494A4B4C 4D4E4F50 : ABCDEFGHIJKLMNOP\r\n");
}

}  // namespace
