/*
 * Holds the line-format presets, each a description and a printf format. Each format prints an
 * eight-digit hex address and sixteen bytes grouped by long, word, byte or not at all, in upper or
 * lower case, with or without a trailing %-16s field. Out-of-range indexes fall back to row 0.
 */
#include "values/FormatPreset.h"

// Row 16 is the custom row: its format repeats row 0 and is never shown.
const FormatPreset g_formatPresets[kFormatPresetCount] = {
    {"ロング単位、１６進大文字、文字変換表示あり",
     "%08X : %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X : %-16s"},
    {"ロング単位、１６進大文字、文字変換表示なし",
     "%08X : %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X"},
    {"ロング単位、１６進小文字、文字変換表示あり",
     "%08x : %02x%02x%02x%02x %02x%02x%02x%02x %02x%02x%02x%02x %02x%02x%02x%02x : %-16s"},
    {"ロング単位、１６進小文字、文字変換表示なし",
     "%08x : %02x%02x%02x%02x %02x%02x%02x%02x %02x%02x%02x%02x %02x%02x%02x%02x"},
    {"ワード単位、１６進大文字、文字変換表示あり",
     "%08X : %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X : %-16s"},
    {"ワード単位、１６進大文字、文字変換表示なし",
     "%08X : %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X %02X%02X"},
    {"ワード単位、１６進小文字、文字変換表示あり",
     "%08x : %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x : %-16s"},
    {"ワード単位、１６進小文字、文字変換表示なし",
     "%08x : %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x %02x%02x"},
    {"バイト単位、１６進大文字、文字変換表示あり",
     "%08X : %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X : %-16s"},
    {"バイト単位、１６進大文字、文字変換表示なし",
     "%08X : %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X"},
    {"バイト単位、１６進小文字、文字変換表示あり",
     "%08x : %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x : %-16s"},
    {"バイト単位、１６進小文字、文字変換表示なし",
     "%08x : %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x"},
    {"境界なし、１６進大文字、文字変換表示あり",
     "%08X : %02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X : %-16s"},
    {"境界なし、１６進大文字、文字変換表示なし",
     "%08X : %02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X"},
    {"境界なし、１６進小文字、文字変換表示あり",
     "%08x : %02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x : %-16s"},
    {"境界なし、１６進小文字、文字変換表示なし",
     "%08x : %02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x%02x"},
    {"独自フォーマットを下段で指定する（自信あり）",
     "%08X : %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X %02X%02X%02X%02X : %-16s"},
};

// Row 0 stands in for any bad index, so -1 gives row 0, while the custom row's index passes
// unchanged.
int PresetIndex(int32_t index)
{
    // Only a damaged settings file holds an index outside the table.
    return (index < 0 || index >= kFormatPresetCount) ? 0 : index;
}

// Never fails: any stored index yields some row.
const FormatPreset& PresetRow(int32_t index)
{
    return g_formatPresets[PresetIndex(index)];
}

bool IsCustomPreset(const FormatPreset& row)
{
    // The custom row is found by the prefix of its description, not by its index.
    static const std::string kCustomMark = "独自フォーマット";
    // A description shorter than the mark compares unequal, so it is not taken as custom.
    return std::string(row.pszDescription).compare(0, kCustomMark.size(), kCustomMark) == 0;
}
