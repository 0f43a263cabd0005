#pragma once

#include "HexScan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// A record pattern such as "S1%*2x%4x" or ":%*2x%*4x%*2x%4x%4x", parsed once:
// literal characters that must match, "%Nx" fields that are stored in order
// and "%*Nx" fields that are read and skipped.
class HexPattern {
public:
    explicit HexPattern(std::string_view pattern);

    // Applies the pattern to the whole line; returns how many fields were
    // stored. Scanning stops at the first mismatch; fields not reached keep
    // their values. Inline: it runs once per record.
    [[gnu::always_inline]] int scan(std::string_view line, std::uint32_t* const* targets) const
    {
        int stored;
        if (scanPlain(line, targets, stored))
            return stored;
        return scanFull(line, targets);
    }

private:
    struct Item {
        char literal;  // 0 for a field
        int width;
        bool stored;
    };
    // Where a stored field sits in the digits of the plain form.
    struct PlainField {
        unsigned shift;
        std::uint32_t mask;
    };
    static constexpr std::size_t kMaxPlainPrefix = sizeof(std::uint32_t);
    static constexpr std::size_t kMaxPlainDigits = 16;
    static constexpr int kMaxPlainStored = 4;

    // When every character after the literals is a digit, each field takes
    // exactly its width and no white space, sign or 0x comes into play: the
    // digits are read as one number and the fields cut from it.
    bool scanPlain(std::string_view line, std::uint32_t* const* targets, int& stored) const
    {
        if (!hasPlainForm_ || line.size() < plainPrefixSize_ + plainDigits_)
            return false;
        std::uint32_t firstBytes;  // the literals and whatever follows them
        std::memcpy(&firstBytes, line.data(), sizeof firstBytes);
        if ((firstBytes & plainPrefixMask_) != plainPrefixWord_)
            return false;
        std::uint64_t digits;
        if (!HexScan::readDigits(line, plainPrefixSize_, plainDigits_, digits))
            return false;
        const int count = plainStored_;
        for (int i = 0; i < count; ++i)
            *targets[i] = static_cast<std::uint32_t>(digits >> plainFields_[i].shift) & plainFields_[i].mask;
        stored = count;
        return true;
    }
    // Records with white space, signs or short fields: rare, and out of line
    // so that the usual record's scan stays small.
    [[gnu::cold, gnu::noinline]] int scanFull(std::string_view line, std::uint32_t* const* targets) const;
    void planPlainForm();

    std::vector<Item> items_;
    // The usual record's shape: a few literals, then fields of one to eight
    // digits, sixteen at most, four characters or more in all. Patterns of
    // another shape have no plain form.
    bool hasPlainForm_ = false;
    std::uint32_t plainPrefixWord_ = 0;  // the literals as the line's first bytes hold them
    std::uint32_t plainPrefixMask_ = 0;
    std::size_t plainPrefixSize_ = 0;
    std::size_t plainDigits_ = 0;
    PlainField plainFields_[kMaxPlainStored] = {};
    int plainStored_ = 0;
};
