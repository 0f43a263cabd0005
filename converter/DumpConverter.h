#pragma once

#include "DataPlacement.h"
#include "DumpWriter.h"
#include "LineReader.h"
#include "PrintfFormat.h"
#include "RecordCheck.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OutputChannel;

// Common base of the two input kinds: holds the shared settings and runs
// the conversion loop that both share. Calls run one way: the line reader
// hands each line to the loop, the loop to the input kind's record step
// and the data records to the data placement, these to the dump writer and
// that to the output channel.
class DumpConverter {
public:
    // An empty `damagedFormat` leaves records unchecked.
    DumpConverter(std::string lineFormat, std::int32_t fillerValue, std::string gapText,
                  std::string damagedFormat, LineReader& input, OutputChannel& output);

    // Runs one conversion of the input; 0 at end of input, 1 on an early stop.
    virtual std::int32_t convert() = 0;

    void buildAsciiText(const std::vector<std::int32_t>& values, std::string& text) const;
    std::int32_t writeLine(std::uint32_t address, const std::vector<std::int32_t>& line);
    std::uint32_t flushPartialLine(std::uint32_t address, std::vector<std::int32_t>& ring,
                                   std::vector<std::int32_t>& line);

protected:
    // What a record step returns for a line that holds no data to place.
    static constexpr std::size_t kNoData = 0;

    // Converters live as local objects of their concrete class.
    ~DumpConverter() = default;

    // The conversion loop of both input kinds, for their convert(). Every
    // line must begin with `recordMark`; the first other line stops the
    // conversion early. `recordDamaged(line, lineComplete, pairs)` tells a
    // damaged record when records are checked, and decodes a sound one's
    // pairs for the placement. `step(line, sound, placement)` handles one
    // record, given the first 64 KiB of its line and, when it was checked
    // sound, its decoded pairs (else null), and returns where the data of a
    // data record begin in its line, kNoData for any other record. A
    // template rather than a virtual step: convert() stays the one virtual
    // operation, and the step is compiled into the loop.
    using RecordCheckFunction = bool (*)(std::string_view, bool, RecordCheck::SoundPairs&);
    template <class RecordStep>
    std::int32_t convertLines(char recordMark, RecordCheckFunction recordDamaged, RecordStep step);

    // Writes text as it stands, with no format processing.
    void writePlainText(std::string_view text) { writer_.writeText(text); }
    // Writes a user message format applied to `args`.
    void writeMessage(const PrintfFormat& format, const FormatArg* args, std::size_t count)
    {
        writer_.writeMessage(format, args, count);
    }

    const std::string lineFormat;
    const std::int32_t fillerValue;
    const std::string gapText;
    const std::string damagedFormat;

private:
    // Whether records are checked at all: only when a damaged-record message is set.
    bool checksRecords() const { return !damagedFormat.empty(); }
    // The damaged-record message for the line read last.
    void reportDamagedRecord();
    // Hands a data record's line to the placement: the first 64 KiB that the
    // step saw, then the rest of a longer line, part by part. `decoded`: the
    // data's bytes when the line was checked sound, or null.
    void placeData(DataPlacement& placement, std::string_view firstPart, std::size_t dataStart,
                   const std::uint8_t* decoded);

    LineReader& input_;
    DumpWriter writer_;
    const PrintfFormat compiledDamaged_;
    RecordCheck::SoundPairs soundPairs_;  // of the line read last, when checked sound
};

template <class RecordStep>
std::int32_t DumpConverter::convertLines(char recordMark, RecordCheckFunction recordDamaged, RecordStep step)
{
    DataPlacement placement(fillerValue, gapText, writer_);
    // An output that can take nothing more ends the reading: the rest would
    // be dropped anyway.
    std::string_view line;
    while (!writer_.stopped() && input_.nextLine(line)) {
        if (line.empty() || line[0] != recordMark)
            return 1;  // early stop: the pending line is not written
        const RecordCheck::SoundPairs* sound = nullptr;
        if (checksRecords()) {
            // The message comes before anything the record itself writes.
            if (recordDamaged(line, input_.lineComplete(), soundPairs_))
                reportDamagedRecord();
            else
                sound = &soundPairs_;
        }
        const std::size_t dataStart = step(line, sound, placement);
        if (dataStart != kNoData)
            placeData(placement, line, dataStart, sound != nullptr ? sound->at(dataStart) : nullptr);
    }
    placement.writePendingLine();
    return 0;
}
