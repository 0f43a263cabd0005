#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class DumpWriter;

// The data records of one conversion, placed by address: their bytes go
// into the 1024-cell image ring (address A in cell A & 0x3FF), and each
// 16-byte block is written the moment a record leaves it, with the gap text
// where the addresses jump. A block that one record fills alone in plain
// digits (the usual record's case) skips the ring: its line is written
// straight from the decoded bytes. Created when a conversion begins,
// released when it ends.
//
// A record comes as the text of its line: the first 64 KiB of the line,
// then the rest of a long line in parts. A pair is data while two more
// characters follow it (the checksum is never taken), so each call stores
// the pairs that are surely data and returns how many characters of its
// part it used; those left over come again at the start of the next part.
// The parts may be cut anywhere: the bytes placed are the same.
class DataPlacement {
public:
    DataPlacement(std::int32_t fillerValue, std::string_view gapText, DumpWriter& writer);

    // Where the next data record starts. The record's address field is read
    // into it; a field that cannot be read leaves the address behind the last
    // byte placed.
    std::uint32_t& recordAddress() { return recordAddress_; }

    // Starts a data record at recordAddress() and stores the pairs of the
    // first part of its line from `dataStart` on. `decoded`, when not null,
    // holds those pairs' bytes, all of them plain digits: whole blocks are
    // written from there without decoding again.
    std::size_t placeRecord(std::string_view firstPart, std::size_t dataStart, const std::uint8_t* decoded = nullptr);
    // Stores the pairs of the next part of the same line.
    std::size_t placeMore(std::string_view part);

    // Writes the pending line if it holds anything; the next data record
    // continues from the line after it.
    void writePendingLine();
    // Writes the pending line, and the next data record starts afresh: no
    // gap text before it, whatever its address.
    void startAfresh();

private:
    void startRecord();
    // With kDecoded, whole blocks are written from `decoded`, else from
    // their digits decoded here: the usual unchecked record pays no test.
    template <bool kDecoded>
    std::size_t storePairs(std::string_view text, std::size_t dataStart, const std::uint8_t* decoded);
    void fillUpTo(std::uint32_t from, std::uint32_t to);

    const std::int32_t fillerValue_;
    const std::string_view gapText_;
    DumpWriter& writer_;
    std::vector<std::int32_t> ring_;    // the image ring
    std::vector<std::int32_t> line_;    // the line buffer
    bool firstRecord_ = true;           // the next data record starts afresh
    std::uint32_t nextAddress_ = 0;     // after the last byte stored; its block is the pending line
    std::uint32_t recordAddress_ = 0;   // of the current record, behind its last byte once placed
};
