#include "IntelHexConverter.h"

#include "HexPattern.h"
#include "RecordCheck.h"

namespace {

// ":" and the count.
constexpr std::size_t kOffsetStart = 3;
constexpr std::size_t kTypePosition = 8;
constexpr std::size_t kDataStart = 9;

// Made before main: the offset pattern is applied to every line.
const HexPattern kOffsetPattern(":%*2x%4x");
const HexPattern kOneValuePattern(":%*2x%*4x%*2x%4x");
const HexPattern kTwoValuesPattern(":%*2x%*4x%*2x%4x%4x");

}  // namespace

IntelHexConverter::IntelHexConverter(std::string lineFormat, std::int32_t fillerValue, std::string gapText,
                                     std::string h01Format_, std::string h02Format_, std::string h03Format_,
                                     std::string h04Format_, std::string h05Format_, std::string damagedFormat,
                                     LineReader& input, OutputChannel& output)
    : DumpConverter(std::move(lineFormat), fillerValue, std::move(gapText), std::move(damagedFormat), input,
                    output),
      h01Format(std::move(h01Format_)),
      h02Format(std::move(h02Format_)),
      h03Format(std::move(h03Format_)),
      h04Format(std::move(h04Format_)),
      h05Format(std::move(h05Format_)),
      compiledH02_(h02Format),
      compiledH03_(h03Format),
      compiledH04_(h04Format),
      compiledH05_(h05Format)
{
}

std::int32_t IntelHexConverter::convert()
{
    return convertLines(':', RecordCheck::intelHexDamaged,
                        [this](std::string_view line, const RecordCheck::SoundPairs* sound, DataPlacement& placement) {
                            return handleRecord(line, sound, placement);
                        });
}

// Every line's offset is read, whatever its type. Only the second digit of
// the type counts: a type field 10 is data.
std::size_t IntelHexConverter::handleRecord(std::string_view line, const RecordCheck::SoundPairs* sound,
                                           DataPlacement& placement)
{
    if (sound != nullptr) {
        // The offset's two pairs, decoded already.
        placement.recordAddress() = sound->number(kOffsetStart, 2);
    } else {
        std::uint32_t* target = &placement.recordAddress();
        kOffsetPattern.scan(line, &target);
    }
    if (line.size() <= kTypePosition)
        return kNoData;
    switch (line[kTypePosition]) {
    case '0': return kDataStart;
    case '1': writePlainText(h01Format); break;
    case '2': handleAddressRecord(line, placement, compiledH02_, 1); break;
    case '3': handleAddressRecord(line, placement, compiledH03_, 2); break;
    case '4': handleAddressRecord(line, placement, compiledH04_, 1); break;
    case '5': handleAddressRecord(line, placement, compiledH05_, 1); break;
    default: break;  // other types: skipped
    }
    return kNoData;
}

// The pending line is written and the next data record starts afresh.
// Values that cannot be read keep those of the previous address record.
void IntelHexConverter::handleAddressRecord(std::string_view line, DataPlacement& placement,
                                            const PrintfFormat& format, std::size_t valueCount)
{
    placement.startAfresh();
    std::uint32_t* targets[] = {&firstValue_, &secondValue_};
    (valueCount == 2 ? kTwoValuesPattern : kOneValuePattern).scan(line, targets);
    FormatArg args[] = {FormatArg::ofUnsigned(firstValue_), FormatArg::ofUnsigned(secondValue_)};
    writeMessage(format, args, valueCount);
}
