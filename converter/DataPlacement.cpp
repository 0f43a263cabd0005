#include "DataPlacement.h"

#include "DumpWriter.h"
#include "HexScan.h"

#include <algorithm>

namespace {

constexpr std::size_t kRingSize = 1024;
constexpr std::size_t kLineSize = DumpWriter::kLineSize;

// The pair rule: a pair is data while two more characters follow it.
std::size_t pairCount(std::string_view text, std::size_t dataStart)
{
    return text.size() >= dataStart + 4 ? (text.size() - dataStart - 2) / 2 : 0;
}

}  // namespace

DataPlacement::DataPlacement(std::int32_t fillerValue, std::string_view gapText, DumpWriter& writer)
    : fillerValue_(fillerValue), gapText_(gapText), writer_(writer), ring_(kRingSize, fillerValue),
      line_(kLineSize, 0)
{
}

std::size_t DataPlacement::placeRecord(std::string_view firstPart, std::size_t dataStart,
                                       const std::uint8_t* decoded)
{
    startRecord();
    return decoded != nullptr ? storePairs<true>(firstPart, dataStart, decoded)
                              : storePairs<false>(firstPart, dataStart, nullptr);
}

// The part continues where the one before it ended, so nothing starts
// anew: no line is written, nothing is filled.
std::size_t DataPlacement::placeMore(std::string_view part)
{
    return storePairs<false>(part, 0, nullptr);
}

void DataPlacement::writePendingLine()
{
    nextAddress_ = writer_.flushPartialLine(nextAddress_, ring_, line_);
}

void DataPlacement::startAfresh()
{
    if (!firstRecord_) {
        firstRecord_ = true;
        writePendingLine();
    }
}

// Sets the cells from `from` up to, not including, `to`; both lie in one block.
void DataPlacement::fillUpTo(std::uint32_t from, std::uint32_t to)
{
    if (to > from)
        std::fill(ring_.begin() + (from & 0x3FF), ring_.begin() + (from & 0x3FF) + (to - from), fillerValue_);
}

// Steps before the bytes: the pending line is written where the record
// leaves it, with the gap text where the addresses jump.
void DataPlacement::startRecord()
{
    if (firstRecord_) {
        firstRecord_ = false;
        nextAddress_ = recordAddress_ & ~0xFu;
        // After an address record the ring may still hold bytes of another
        // address in these cells: the block starts with the filler value.
    } else {
        const std::uint32_t d = (recordAddress_ >> 4) - (nextAddress_ >> 4);
        if (d != 0) {
            writer_.flushPartialLine(nextAddress_, ring_, line_);
            if (d != 1)
                writer_.writeText(gapText_);
            nextAddress_ = recordAddress_ & ~0xFu;
        }
    }
    // A record below the pending address inside the pending block fills
    // nothing: its bytes go over the earlier ones.
    fillUpTo(nextAddress_, recordAddress_);
}

// Pairs are decoded a block at a time, straight into the block's cells, and
// each block is written as soon as the record leaves it, straight from the
// ring's cells: a record of any length stays within the ring, and one
// running past FFFFFFFF wraps around to address 0.
template <bool kDecoded>
std::size_t DataPlacement::storePairs(std::string_view text, std::size_t dataStart, const std::uint8_t* decoded)
{
    const std::size_t pairs = pairCount(text, dataStart);
    const char* digits = text.data() + dataStart;
    std::uint32_t address = recordAddress_;
    for (std::size_t count = pairs; count > 0;) {
        // A block that the record fills alone, in plain digits (the usual
        // case): written from its bytes, the ring's cells are never read.
        std::uint8_t bytes[kLineSize];
        if ((address & 0xF) == 0 && count >= kLineSize && (kDecoded || HexScan::decodeSixteenPairs(digits, bytes))) {
            writer_.writeLine(address, kDecoded ? decoded + (pairs - count) : bytes);
            digits += 2 * kLineSize;
            count -= kLineSize;
            address += kLineSize;
            nextAddress_ = address;
            continue;
        }
        const std::size_t room = kLineSize - (address & 0xF);
        const std::size_t run = count < room ? count : room;
        HexScan::scanPairs(digits, run, ring_.data() + (address & 0x3FF));
        digits += 2 * run;
        count -= run;
        address += static_cast<std::uint32_t>(run);
        if ((address & 0xF) == 0) {
            writer_.writeLine(address - 16, ring_.data() + ((address - 16) & 0x3F0));
            nextAddress_ = address;
        }
    }
    recordAddress_ = address;
    // Within the pending block the next address never moves back, so bytes
    // stored earlier above a lower record are not overwritten by filler.
    if (address > nextAddress_)
        nextAddress_ = address;
    return dataStart + 2 * pairs;
}
