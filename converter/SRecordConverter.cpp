#include "SRecordConverter.h"

#include "HexPattern.h"
#include "HexScan.h"
#include "LineReader.h"
#include "RecordCheck.h"

namespace {

struct RecordKind {
    HexPattern pattern;
    std::size_t dataStart;  // also the shortest line that is handled
};

// Made before main: looked up for every record without a guard.
const RecordKind kDataKinds[] = {
    {HexPattern("S1%*2x%4x"), 8},
    {HexPattern("S2%*2x%6x"), 10},
    {HexPattern("S3%*2x%8x"), 12},
};

const HexPattern kTerminationPatterns[] = {
    HexPattern("S7%*2x%8x"),
    HexPattern("S8%*2x%6x"),
    HexPattern("S9%*2x%4x"),
};

// "S", the type digit and the count.
constexpr std::size_t kAddressStart = 4;
constexpr std::size_t kHeaderDataStart = 8;
// The header text keeps this many characters at most. The first 64 KiB of
// the line hold them all, whatever the line's length, so the text never
// depends on more.
constexpr std::size_t kMaxHeaderText = 16 * 1024;
static_assert(kHeaderDataStart + 2 * kMaxHeaderText + 2 <= LineReader::kFirstPartSize,
              "a longer header line has all its text in its first 64 KiB");

}  // namespace

SRecordConverter::SRecordConverter(std::string lineFormat, std::int32_t fillerValue, std::string gapText,
                                   std::string s0Format_, std::string s9Format_, std::string damagedFormat,
                                   LineReader& input, OutputChannel& output)
    : DumpConverter(std::move(lineFormat), fillerValue, std::move(gapText), std::move(damagedFormat), input,
                    output),
      s0Format(std::move(s0Format_)),
      s9Format(std::move(s9Format_)),
      compiledS0_(s0Format),
      compiledS9_(s9Format)
{
}

std::int32_t SRecordConverter::convert()
{
    return convertLines('S', RecordCheck::sRecordDamaged,
                        [this](std::string_view line, const RecordCheck::SoundPairs* sound, DataPlacement& placement) {
                            return handleRecord(line, sound, placement);
                        });
}

std::size_t SRecordConverter::handleRecord(std::string_view line, const RecordCheck::SoundPairs* sound,
                                          DataPlacement& placement)
{
    if (line.size() < 2)
        return kNoData;
    const char type = line[1];
    if (type == '0') {
        handleHeader(line);
    } else if (type >= '1' && type <= '3') {
        const RecordKind& kind = kDataKinds[type - '1'];
        // A line that ends before its data start holds no record: skipped.
        if (line.size() < kind.dataStart)
            return kNoData;
        if (sound != nullptr) {
            // The address's pairs, decoded already: 2, 3 or 4 after the count.
            placement.recordAddress() = sound->number(kAddressStart, (kind.dataStart - kAddressStart) / 2);
        } else {
            std::uint32_t* target = &placement.recordAddress();
            kind.pattern.scan(line, &target);
        }
        return kind.dataStart;
    } else if (type >= '7' && type <= '9') {
        handleTermination(line, placement);
    }
    // S4, S5, S6 and anything else: skipped.
    return kNoData;
}

// `line` is the first 64 KiB of the line. Pairs after the first kMaxHeaderText are dropped.
void SRecordConverter::handleHeader(std::string_view line)
{
    if (line.size() < kHeaderDataStart)
        return;
    std::vector<std::int32_t> headerValues;
    for (std::size_t p = kHeaderDataStart; line.size() >= p + 4 && headerValues.size() < kMaxHeaderText; p += 2) {
        std::int32_t cell = ' ';
        HexScan::scanPair(line, p, cell);
        headerValues.push_back(cell);
    }
    std::string headerText;
    buildAsciiText(headerValues, headerText);
    FormatArg arg = FormatArg::ofString(headerText);
    writeMessage(compiledS0_, &arg, 1);
}

// An unreadable start address keeps the previous one (0 at first).
void SRecordConverter::handleTermination(std::string_view line, DataPlacement& placement)
{
    std::uint32_t* target = &startAddress_;
    kTerminationPatterns[line[1] - '7'].scan(line, &target);
    placement.writePendingLine();
    FormatArg arg = FormatArg::ofUnsigned(startAddress_);
    writeMessage(compiledS9_, &arg, 1);
}
