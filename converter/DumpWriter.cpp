#include "DumpWriter.h"

#include "GlyphTable.h"
#include "OutputChannel.h"

#include <algorithm>

DumpWriter::DumpWriter(const std::string& lineFormat, std::int32_t fillerValue, OutputChannel& output)
    : fillerValue_(fillerValue), output_(output), compiledLine_(lineFormat), plan_(compiledLine_)
{
    const std::string blankText(kLineSize, ' ');
    const FormatArg text = FormatArg::ofString(blankText);
    formatted_.resize(compiledLine_.outputBound(&text, 1));
}

static_assert(LinePlan::kMaxSize <= OutputChannel::kBufferSize, "a planned line goes into the buffer whole");

void DumpWriter::writeLine(std::uint32_t address, const std::int32_t* values)
{
    if (plan_.usable()) {
        char* end = plan_.write(output_.reserve(plan_.room()), address, values);
        if (end) {
            output_.commit(end);
            return;
        }
    }
    writeFormatted(address, values);
}

// The usual line of the usual record: rendering and placing are compiled
// into this one call (flatten); the general engine and the hand-over of a
// full buffer stay out of line (noinline), so the call stays small.
[[gnu::flatten]] void DumpWriter::writeLine(std::uint32_t address, const std::uint8_t* bytes)
{
    if (plan_.usable()) {
        output_.commit(plan_.writeBytes(output_.reserve(plan_.room()), address, bytes));
        return;
    }
    std::int32_t values[kLineSize];
    std::copy(bytes, bytes + kLineSize, values);
    writeFormatted(address, values);
}

// The general engine: any format, any values.
void DumpWriter::writeFormatted(std::uint32_t address, const std::int32_t* values)
{
    char text[kLineSize];
    FormatArg args[2 + kLineSize];
    args[0] = FormatArg::ofUnsigned(address);
    for (std::size_t i = 0; i < kLineSize; ++i) {
        args[1 + i] = FormatArg::ofSigned(values[i]);
        text[i] = GlyphTable::textOf(values[i]);
    }
    args[1 + kLineSize] = FormatArg::ofString(std::string_view(text, kLineSize));
    // The scratch buffer was sized for a line at construction.
    char* end = compiledLine_.format(formatted_.data(), args, 2 + kLineSize);
    output_.writeText(std::string_view(formatted_.data(), static_cast<std::size_t>(end - formatted_.data())));
}

std::uint32_t DumpWriter::flushPartialLine(std::uint32_t address, std::vector<std::int32_t>& ring,
                                           std::vector<std::int32_t>& line)
{
    if ((address & 0xF) == 0)
        return address;
    const std::uint32_t lineStart = address & ~0xFu;
    const std::size_t first = lineStart & 0x3F0;
    std::fill(ring.begin() + (address & 0x3FF), ring.begin() + first + kLineSize, fillerValue_);
    std::copy(ring.begin() + first, ring.begin() + first + kLineSize, line.begin());
    writeLine(lineStart, line.data());
    return lineStart + 16;
}

void DumpWriter::writeText(std::string_view text)
{
    output_.writeText(text);
}

// The scratch buffer only grows: no allocation per line.
void DumpWriter::writeMessage(const PrintfFormat& format, const FormatArg* args, std::size_t count)
{
    std::size_t bound = format.outputBound(args, count);
    if (formatted_.size() < bound)
        formatted_.resize(bound);
    char* end = format.format(formatted_.data(), args, count);
    output_.writeText(std::string_view(formatted_.data(), static_cast<std::size_t>(end - formatted_.data())));
}

bool DumpWriter::stopped() const
{
    return output_.stopped();
}
