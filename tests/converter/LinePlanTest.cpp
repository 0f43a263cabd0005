/*
 * Checks that a LinePlan built from a PrintfFormat either writes a dump line byte for byte as
 * snprintf prints it, with LF turned into CR LF, or reports itself unusable, in which case the
 * converter's own line output must still match. It also checks that GlyphRenderer's four rendering
 * paths agree with printf's hex pairs and with the text column rule. cLine builds each reference
 * line with snprintf and withCrLf. converterLine drives a LineWriter through writeLine into a
 * captured string. The parameterized suite compares both of these, and for usable plans also
 * compares LinePlan::write into a buffer of room() bytes.
 */
#include "DumpConverter.h"
#include "GlyphRenderer.h"
#include "LinePlan.h"
#include "LineReader.h"
#include "OutputChannel.h"
#include "PrintfFormat.h"
#include "WithCrLf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A converter whose conversion does nothing: the line output alone.
class LineWriter : public DumpConverter {
public:
    LineWriter(const std::string& format, LineReader& in, OutputChannel& out)
        : DumpConverter(format, 0xFF, "\n", "", in, out)
    {
    }
    std::int32_t convert() override { return 0; }
};

// Keeps printable ASCII from 0x20 to 0x7E and turns everything else into '.', so 0x41 gives 'A',
// while 0x7F, 0x0A and -1 each give '.'.
std::string textColumn(const std::vector<std::int32_t>& v)
{
    std::string text;
    for (std::int32_t x : v)
        text += x >= 0x20 && x <= 0x7E ? static_cast<char>(x) : '.';
    return text;
}

// What the C library prints for one line, in text mode.
std::string cLine(const char* format, std::uint32_t address, const std::vector<std::int32_t>& v)
{
    const std::string text = textColumn(v);
    char buffer[2048];
    // Passes the address, all sixteen values and the text column whatever the format asks for;
    // snprintf ignores the arguments a short format does not use, but v must hold at least sixteen
    // values.
    std::snprintf(buffer, sizeof buffer, format, address, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                  v[9], v[10], v[11], v[12], v[13], v[14], v[15], text.c_str());
    return withCrLf(buffer);
}

std::string converterLine(const std::string& format, std::uint32_t address, const std::vector<std::int32_t>& v)
{
    std::string captured;
    // The writer never reads, so an empty input is enough.
    LineReader in(std::string_view{});
    {
        // The channel lives in its own scope so that it is destroyed, and what it holds reaches
        // captured, before captured is returned.
        OutputChannel out(captured);
        LineWriter writer(format, in, out);
        writer.writeLine(address, v);
    }
    return captured;
}

// The second line sits on the edges of the text rule (0x1F/0x20, 0x7E/0x7F, 0x80, 0xFF) and holds
// LF, CR, '%' and backslash, which must print as hex without affecting the line.
const std::vector<std::vector<std::int32_t>> kByteLines = {
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
    {0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF, 0x41, 0x0A, 0x0D, 0x25, 0x5C, 0x61, 0x39, 0x3A, 0xA0, 0xFE},
    {0x9C, 0x12, 0xE7, 0x3B, 0x50, 0xC4, 0x6D, 0x08, 0xB1, 0x77, 0x2E, 0xDA, 0x45, 0x10, 0xF3, 0x89},
};
// Covers zero, a value with a leading zero digit and the largest line address, so every hex digit
// position of %08X is exercised.
const std::uint32_t kAddresses[] = {0, 0x1230, 0x0800ABC0, 0xFFFFFFF0};

struct PlanCase {
    const char* format;
    bool planned;              // takes the fixed-width line image
    // The l and ll modifiers are dropped here because the values handed to snprintf are 32-bit; hh
    // and h stay, since they read an int argument.
    const char* cFormat;       // the same output in the C library's terms, if the format differs
};

// Makes gtest show the format itself when a case fails.
void PrintTo(const PlanCase& c, std::ostream* os)
{
    *os << '"' << c.format << '"';
}

class LineFormats : public ::testing::TestWithParam<PlanCase> {};

// Whether or not a format is planned, every line prints as the C library
// prints it, with LF as CR LF.
TEST_P(LineFormats, PrintAsTheCLibrary)
{
    const PlanCase& c = GetParam();
    const LinePlan plan{PrintfFormat(c.format)};
    // Whether the plan is usable must match the case, so a format silently leaving or joining the
    // plan fails the test.
    EXPECT_EQ(plan.usable(), c.planned);
    const char* reference = c.cFormat ? c.cFormat : c.format;
    for (const auto& values : kByteLines) {
        for (std::uint32_t address : kAddresses) {
            const std::string expected = cLine(reference, address, values);
            EXPECT_EQ(converterLine(c.format, address, values), expected) << std::hex << address;
            if (!plan.usable())
                continue;
            // Written within room() bytes (checked by the address sanitizer),
            // the line in the first size() of them.
            std::vector<char> line(plan.room());
            const char* end = plan.write(line.data(), address, values.data());
            // write returns the end of what it wrote, which must be exactly size() bytes past the
            // start.
            ASSERT_EQ(end, line.data() + plan.size());
            EXPECT_EQ(std::string(line.data(), plan.size()), expected) << std::hex << address;
        }
    }
}

// Adjacent string literals join, so TRELK_16(" %02X") gives sixteen " %02X" conversions in a
// single literal.
#define TRELK_4(piece) piece piece piece piece
#define TRELK_16(piece) TRELK_4(piece) TRELK_4(piece) TRELK_4(piece) TRELK_4(piece)

// Each unplanned case differs from a planned one in a single conversion: an address without a
// zero-padded width, a left-justified or h-modified address, a byte without width, with a
// precision or a # flag, other conversion letters, a %s with a precision, or a width of 300.
INSTANTIATE_TEST_SUITE_P(
    Formats, LineFormats,
    ::testing::Values(
        // The front end's presets, as it writes them and with a line feed.
        PlanCase{"%08X : %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X : %-16s", true, nullptr},
        PlanCase{"%08X : %02X%02X%02X%02X %02X%02X%02X%02X  %02X%02X%02X%02X %02X%02X%02X%02X : %-16s\n", true,
                 nullptr},
        PlanCase{"%08x : %02x%02x%02x%02x %02x%02x%02x%02x %02x%02x%02x%02x %02x%02x%02x%02x", true, nullptr},
        PlanCase{"%08X : %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X : %-16s\n", true,
                 nullptr},
        PlanCase{"%08x : %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x", true, nullptr},
        PlanCase{"%08X :" TRELK_16(" %02X") " : %-16s\n", true, nullptr},
        PlanCase{"%08x :" TRELK_16(" %02x"), true, nullptr},
        PlanCase{"%08X : " TRELK_16("%02X") " : %-16s", true, nullptr},
        PlanCase{"%08x : " TRELK_16("%02x") " : %-16s\n", true, nullptr},
        // Widths, padding, case, literals and length modifiers the plan takes.
        PlanCase{"%010x%%%04X %3X %2x %02x%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X\n%s|", true, nullptr},
        PlanCase{"%08X" TRELK_16("%2X") "%20s|\n", true, nullptr},
        PlanCase{"%08X" TRELK_16(" %02x") "%-20s|", true, nullptr},
        PlanCase{"%08x :" TRELK_4(" %02X%2x %02x%2X") " : %s\n", true, nullptr},
        PlanCase{"%08X" TRELK_4("%2x%2x%03x%2x") "%16s\n", true, nullptr},
        PlanCase{"%08lX %02hhX %02hX %02lX %02llx", true, "%08X %02hhX %02hX %02X %02x"},
        PlanCase{"%08llx: %02X", true, "%08x: %02X"},
        // Lines of 89 and 147 bytes: longer than the usual image copy.
        PlanCase{"%08X : " TRELK_16(" %02X") " : %-24s|\n", true, nullptr},
        PlanCase{"%08X" TRELK_16(" %02X  ") "%-40s|\n", true, nullptr},
        PlanCase{"%08X", true, nullptr},
        PlanCase{"only text\n", true, nullptr},
        PlanCase{"", true, nullptr},
        // Left to the general engine.
        PlanCase{"%X : %02X", false, nullptr},
        PlanCase{"%8X : %02X", false, nullptr},
        PlanCase{"%-08X : %02X", false, nullptr},
        PlanCase{"%08hX : %02X", false, nullptr},
        PlanCase{"%08X : %X", false, nullptr},
        PlanCase{"%08X : %-3X|", false, nullptr},
        PlanCase{"%08X : %.3X", false, nullptr},
        PlanCase{"%08X : %#04x", false, nullptr},
        PlanCase{"%08X : %d %u %o %c", false, nullptr},
        PlanCase{"%08X" TRELK_16(" %02X") " %.4s|", false, nullptr},
        PlanCase{"%08X : %0300X", false, nullptr}));

#undef TRELK_16
#undef TRELK_4

// A line with a value outside 0 to 255 (a negative filler, a "-1" pair)
// leaves the plan for the general engine, which prints all its digits.
TEST(LinePlan, ValuesOutsideAByteTakeTheGeneralEngine)
{
    // One of the front end's presets, which the plan takes for ordinary byte lines.
    const char* format = "%08X : %02X%02X%02X%02X %02X%02X%02X%02X  %02X%02X%02X%02X %02X%02X%02X%02X : %-16s\n";
    const LinePlan plan{PrintfFormat(format)};
    ASSERT_TRUE(plan.usable());
    // -1 prints as FFFFFFFF under %02X; 0x800000FF has a low byte of FF, so the check must look at
    // the whole value and not only its low byte.
    std::vector<std::vector<std::int32_t>> lines = {
        std::vector<std::int32_t>(16, -1),
        {0x41, 0x42, 0x100, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::int32_t>(0x800000FF)},
    };
    for (const auto& values : lines) {
        std::vector<char> room(plan.room());
        // A null result tells the caller that the plan refused the line and wrote nothing it can
        // use.
        EXPECT_EQ(plan.write(room.data(), 0x1000, values.data()), nullptr);
        EXPECT_EQ(converterLine(format, 0x1000, values), cLine(format, 0x1000, values));
    }
}

// A line longer than the output buffer takes (a long literal) still
// arrives whole.
TEST(LinePlan, LineLongerThanAnyBufferArrivesWhole)
{
    // The 300000-byte literal is placed once before the address and once between the address and
    // the byte, so the long run of text is checked in both positions; only the first of the
    // sixteen 0x41 values is printed.
    const std::string literal(300000, 'a');
    std::vector<std::int32_t> values(16, 0x41);
    EXPECT_EQ(converterLine(literal + "%08X : %02X\n", 0x1230, values), literal + "00001230 : 41\r\n");
    EXPECT_EQ(converterLine("%08X" + literal + "%02X\n", 0x1230, values), "00001230" + literal + "41\r\n");
}

// The vector renderings and the portable ones, from values and from bytes,
// agree with the C library for every byte value in every digit set, and
// with the text column's rule.
TEST(GlyphRenderer, EveryByteRendersAsPrintfAndTheTextRule)
{
    const struct {
        GlyphRenderer::Set set;
        const char* format;
    } sets[] = {{GlyphRenderer::kZeroUpper, "%02X"}, {GlyphRenderer::kZeroLower, "%02x"},
                {GlyphRenderer::kBlankUpper, "%2X"}, {GlyphRenderer::kBlankLower, "%2x"}};
    using Rendering = bool (*)(GlyphRenderer&, const std::vector<std::int32_t>&, unsigned);
    // renderBytes and renderBytesPortable return nothing, so their wrappers report success; the
    // two value paths return whether every value fitted in a byte.
    const struct {
        const char* name;
        Rendering render;
    } renderings[] = {
        {"render", [](GlyphRenderer& g, const std::vector<std::int32_t>& v, unsigned sets) {
             return g.render(v.data(), sets);
         }},
        {"renderPortable", [](GlyphRenderer& g, const std::vector<std::int32_t>& v, unsigned sets) {
             return g.renderPortable(v.data(), sets);
         }},
        {"renderBytes", [](GlyphRenderer& g, const std::vector<std::int32_t>& v, unsigned sets) {
             // Every value here lies from 0 to 255, so narrowing to uint8_t loses nothing.
             const std::vector<std::uint8_t> bytes(v.begin(), v.end());
             g.renderBytes(bytes.data(), sets);
             return true;
         }},
        {"renderBytesPortable", [](GlyphRenderer& g, const std::vector<std::int32_t>& v, unsigned sets) {
             const std::vector<std::uint8_t> bytes(v.begin(), v.end());
             g.renderBytesPortable(bytes.data(), sets);
             return true;
         }},
    };
    for (const auto& s : sets) {
        for (int base = 0; base < 256; base += GlyphRenderer::kValues) {
            std::vector<std::int32_t> values;
            std::string hex;
            for (int i = 0; i < GlyphRenderer::kValues; ++i) {
                values.push_back(base + i);
                // Two hex digits and the terminating NUL; no value from 0 to 255 prints wider than
                // two characters under these formats.
                char pair[3];
                std::snprintf(pair, sizeof pair, s.format, base + i);
                hex += pair;
            }
            for (const auto& r : renderings) {
                GlyphRenderer glyphs;
                // Only the bit of the set under test is requested, and only that set's hex array
                // is compared.
                ASSERT_TRUE(r.render(glyphs, values, GlyphRenderer::bit(s.set))) << r.name;
                // The whole array is compared, so it must hold exactly two characters per value,
                // with no terminator.
                EXPECT_EQ(std::string(glyphs.hex[s.set], sizeof glyphs.hex[s.set]), hex)
                    << r.name << ' ' << s.format << ' ' << base;
                EXPECT_EQ(std::string(glyphs.text, sizeof glyphs.text), textColumn(values)) << r.name << ' ' << base;
            }
        }
    }
}

TEST(GlyphRenderer, ValuesOutsideAByteAreRefused)
{
    // Builds a mask with one bit for every set, so refusal is checked with all sets requested at
    // once.
    const unsigned allSets = (1u << GlyphRenderer::kSets) - 1;
    // 0x10000041 has 'A' as its low byte and 0x7FFFFF00 has zero, so a check that masked the value
    // down to a byte would pass both.
    const std::int32_t outside[] = {-1, 0x100, 0x1FF, INT32_MIN, 0x7FFFFF00, 0x10000041};
    for (std::int32_t bad : outside) {
        // Puts the bad value first, in the middle and last, so that none of the positions is
        // skipped by the check.
        for (int at : {0, 5, 15}) {
            std::vector<std::int32_t> values(GlyphRenderer::kValues, 0x41);
            values[static_cast<std::size_t>(at)] = bad;
            GlyphRenderer glyphs;
            EXPECT_FALSE(glyphs.render(values.data(), allSets)) << bad << " at " << at;
            EXPECT_FALSE(glyphs.renderPortable(values.data(), allSets)) << bad << " at " << at;
        }
    }
}

}  // namespace
