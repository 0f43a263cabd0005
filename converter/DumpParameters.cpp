/*
 * Applies one key and value from a parameter file to the settings. An empty value switches off the
 * gap text or the damaged-record check. "-f" is read as a hex field, and the other known keys
 * replace their format string.
 */
#include "DumpParameters.h"

#include "HexScan.h"

void DumpParameters::apply(std::string_view key, std::string_view value)
{
    // An empty value changes only -G and -C. For every other key it leaves the default in place.
    if (value.empty()) {
        if (key == "-G")
            gapText.clear();
        else if (key == "-C")
            damagedFormat.clear();
        return;
    }
    // The file holds each text without its final line feed.
    std::string text(value);
    text.push_back('\n');
    if (key == "-f") {
        std::size_t pos = 0;
        std::uint32_t read;
        // A field that cannot be read leaves the filler value as it was.
        if (HexScan::scanField(text, pos, 2, read))
            fillerValue = static_cast<std::int32_t>(read);
        return;
    }
    struct Entry {
        std::string_view key;
        std::string DumpParameters::*field;
    };
    static const Entry kEntries[] = {
        {"-F", &DumpParameters::lineFormat}, {"-G", &DumpParameters::gapText},
        {"-S0", &DumpParameters::s0Format},  {"-S9", &DumpParameters::s9Format},
        {"-H01", &DumpParameters::h01Format}, {"-H02", &DumpParameters::h02Format},
        {"-H03", &DumpParameters::h03Format}, {"-H04", &DumpParameters::h04Format},
        {"-H05", &DumpParameters::h05Format}, {"-C", &DumpParameters::damagedFormat},
    };
    for (const Entry& entry : kEntries) {
        if (entry.key == key) {
            // The text, with its added line feed, replaces the default. A key not found in the
            // table changes nothing.
            this->*entry.field = std::move(text);
            return;
        }
    }
}
