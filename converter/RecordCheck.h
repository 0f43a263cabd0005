#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Whether a record line of a load file is damaged: its byte count, its
// checksum and the characters of its fields do not agree with each other.
// The dump itself never depends on this; it is reported, nothing more.
//
// Each check takes the first 64 KiB of the line as the line reader hands
// them out, and whether they are the whole line. A line longer than that is
// damaged whatever follows: a count of two digits names at most 255 bytes,
// far fewer than such a line holds, so the verdict never waits for the
// line's end. A line found sound leaves its pairs decoded in `pairs`.
namespace RecordCheck {

// The pairs of a line that passed its check, decoded once: the record step
// takes the address from them and the placement the data. The pair at
// character `first` + 2 i is bytes[i].
struct SoundPairs {
    // An Intel HEX line's count, offset, type, 255 data bytes and checksum.
    static constexpr std::size_t kMostPairs = 260;

    // The decoded pair at character `pos`, one of the line's pairs, and
    // those after it.
    const std::uint8_t* at(std::size_t pos) const { return bytes + (pos - first) / 2; }
    // The `count` pairs (1 to 4) from character `pos` on as one number, the
    // first pair highest: what "%Nx" reads from their digits. Four bytes are
    // read as one word whatever the count (an address or offset always has
    // more pairs after it), and those past the count are shifted out.
    std::uint32_t number(std::size_t pos, std::size_t count) const
    {
        const std::uint8_t* p = at(pos);
        const std::uint32_t four =
            std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
        return four >> 8 * (4 - count);
    }

    std::size_t first = 0;
    std::uint8_t bytes[kMostPairs] = {};
};

// An S-record "Stcc...kk": t a decimal type digit; cc, the byte count, the
// number of pairs after it; then the address (or, for S5 and S6, a record
// count) of 2, 3 or 4 bytes as the type says, the data and kk, the ones'
// complement of the sum of all the bytes before it from cc on.
bool sRecordDamaged(std::string_view firstPart, bool complete, SoundPairs& pairs);

// An Intel HEX record ":ccoooott...kk": cc the number of data pairs, oooo
// the offset, tt a type from 00 to 05 (01 to 05 with the number of data
// bytes fixed by their type), then the data and kk, the two's complement of
// the sum of all the bytes before it.
bool intelHexDamaged(std::string_view firstPart, bool complete, SoundPairs& pairs);

}  // namespace RecordCheck
