/*
 * Shared members of the converter base: the dump writer and the damaged-record message are built
 * from the settings, and data lines are handed to the placement part by part. writer_ is built
 * from the lineFormat member, which is declared before it and so is already set.
 */
#include "DumpConverter.h"

#include "GlyphTable.h"

#include <algorithm>

DumpConverter::DumpConverter(std::string lineFormat_, std::int32_t fillerValue_, std::string gapText_,
                             std::string damagedFormat_, LineReader& input, OutputChannel& output)
    : lineFormat(std::move(lineFormat_)),
      fillerValue(fillerValue_),
      gapText(std::move(gapText_)),
      damagedFormat(std::move(damagedFormat_)),
      input_(input),
      writer_(lineFormat, fillerValue, output),
      compiledDamaged_(damagedFormat)
{
}

void DumpConverter::buildAsciiText(const std::vector<std::int32_t>& values, std::string& text) const
{
    // One character per value, each mapped through the glyph table's text rule.
    text.resize(values.size());
    std::transform(values.begin(), values.end(), text.begin(), GlyphTable::textOf);
}

std::int32_t DumpConverter::writeLine(std::uint32_t address, const std::vector<std::int32_t>& line)
{
    writer_.writeLine(address, line.data());
    // The result is always 0.
    return 0;
}

std::uint32_t DumpConverter::flushPartialLine(std::uint32_t address, std::vector<std::int32_t>& ring,
                                              std::vector<std::int32_t>& line)
{
    return writer_.flushPartialLine(address, ring, line);
}

void DumpConverter::reportDamagedRecord()
{
    // The single argument is the number of the line read last, the one just checked.
    const FormatArg arg = FormatArg::ofUnsigned(input_.lineNumber());
    writeMessage(compiledDamaged_, &arg, 1);
}

// Only a line of exactly the first part's size can have more.
void DumpConverter::placeData(DataPlacement& placement, std::string_view firstPart, std::size_t dataStart,
                              const std::uint8_t* decoded)
{
    // used counts the characters consumed so far. Pairs left over at the end of one part are
    // handed to the reader and come back at the start of the next part.
    std::size_t used = placement.placeRecord(firstPart, dataStart, decoded);
    if (firstPart.size() != LineReader::kFirstPartSize)
        return;
    // Reading stops at the end of the line or as soon as the output takes nothing more.
    while (!input_.lineComplete() && !writer_.stopped())
        used = placement.placeMore(input_.continueLine(used));
}
