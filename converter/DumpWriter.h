#pragma once

#include "LinePlan.h"
#include "PrintfFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OutputChannel;

// Writes what a dump is made of into the output channel: its lines, each
// from an address and sixteen values through the line format, and the
// message and gap texts between them. The usual line format takes the fast
// way (LinePlan); any other goes through the general format engine.
class DumpWriter {
public:
    static constexpr std::size_t kLineSize = 16;

    // `fillerValue` stands for the bytes that a partial line lacks.
    DumpWriter(const std::string& lineFormat, std::int32_t fillerValue, OutputChannel& output);

    // One dump line of the sixteen values from `values` on.
    void writeLine(std::uint32_t address, const std::int32_t* values);
    // The same for sixteen values that are bytes.
    void writeLine(std::uint32_t address, const std::uint8_t* bytes);
    // Completes the line that `address` lies in with the filler value (in
    // the image ring, through the line buffer) and writes it; returns the
    // start of the next line. An address at a line start leaves all as it is.
    std::uint32_t flushPartialLine(std::uint32_t address, std::vector<std::int32_t>& ring,
                                   std::vector<std::int32_t>& line);
    // Text as it stands, with no format processing.
    void writeText(std::string_view text);
    // A message format applied to `args`.
    void writeMessage(const PrintfFormat& format, const FormatArg* args, std::size_t count);
    // The output takes nothing more: converting further is wasted work.
    bool stopped() const;

private:
    [[gnu::noinline]] void writeFormatted(std::uint32_t address, const std::int32_t* values);

    const std::int32_t fillerValue_;
    OutputChannel& output_;
    const PrintfFormat compiledLine_;
    const LinePlan plan_;
    std::vector<char> formatted_;
};
