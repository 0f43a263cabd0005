/*
 * Parses a record pattern into items, then plans a fast form where the pattern allows it: leading
 * literals as a masked 32-bit word, and each stored field as a shift and mask cut from one number
 * of up to sixteen digits. scan tries that form first and otherwise falls back to scanFull's
 * item-by-item walk.
 */
#include "HexPattern.h"

#include <cstring>

HexPattern::HexPattern(std::string_view pattern)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            items_.push_back({pattern[i], 0, false});
            continue;
        }
        bool stored = true;
        if (pattern[++i] == '*') {
            stored = false;
            ++i;
        }
        int width = 0;
        while (pattern[i] >= '0' && pattern[i] <= '9')
            width = width * 10 + (pattern[i++] - '0');
        items_.push_back({0, width, stored});  // pattern[i] is the 'x'
    }
    planPlainForm();
}

void HexPattern::planPlainForm()
{
    char prefix[kMaxPlainPrefix] = {};
    char mask[kMaxPlainPrefix] = {};
    std::size_t i = 0;
    for (; i < items_.size() && items_[i].literal; ++i) {
        // A fifth leading literal would not fit the 32-bit prefix word, so such a pattern gets no
        // plain form.
        if (i == kMaxPlainPrefix)
            return;
        prefix[i] = items_[i].literal;
        mask[i] = '\xFF';
    }
    // The bytes are copied in memory order, so the word matches the line's first bytes as
    // scanPlain loads them on either byte order.
    std::memcpy(&plainPrefixWord_, prefix, sizeof prefix);
    std::memcpy(&plainPrefixMask_, mask, sizeof mask);
    plainPrefixSize_ = i;
    for (std::size_t j = i; j < items_.size(); ++j) {
        const Item& item = items_[j];
        if (item.literal || item.width < 1 || item.width > 8)
            return;  // a literal between fields, or a field of another size
        plainDigits_ += static_cast<std::size_t>(item.width);
        if (item.stored && plainStored_ == kMaxPlainStored)
            return;
        if (item.stored)
            plainFields_[plainStored_++].mask = item.width == 8 ? ~0u : (1u << 4 * item.width) - 1;
    }
    // Four characters or more keep the four-byte load in scanPlain inside the line.
    if (plainDigits_ > kMaxPlainDigits || plainPrefixSize_ + plainDigits_ < kMaxPlainPrefix)
        return;
    // Each stored field ends where the digits of the fields after it begin.
    std::size_t after = plainDigits_;
    int field = 0;
    for (std::size_t j = i; j < items_.size(); ++j) {
        after -= static_cast<std::size_t>(items_[j].width);
        if (items_[j].stored)
            plainFields_[field++].shift = static_cast<unsigned>(4 * after);
    }
    hasPlainForm_ = true;
}

int HexPattern::scanFull(std::string_view line, std::uint32_t* const* targets) const
{
    int stored = 0;
    std::size_t pos = 0;
    for (const Item& item : items_) {
        if (item.literal) {
            if (pos >= line.size() || line[pos] != item.literal)
                break;
            ++pos;
            continue;
        }
        std::uint32_t value;
        if (!HexScan::scanField(line, pos, item.width, value))
            break;
        if (item.stored)
            *targets[stored++] = value;
    }
    return stored;
}
