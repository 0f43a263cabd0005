#pragma once

#include <tuple>

#include "values/DumpValues.h"

// The settings file is these eighteen items in this order and nothing else:
// no signature, no version, no count. Changing the order or adding an item
// makes every stored file unreadable; storing, loading and the tests all
// read this one list. m_strBrowsedOutput is deliberately not stored.
// Works on const values (to store or compare) and on others (to load).
template <class Values>
auto SettingsItems(Values& v)
{
    return std::tie(v.m_strInputFile, v.m_bOpenOutput, v.m_bSameAsInput, v.m_strOutputExt,
                    v.m_strOutputFile, v.m_nFormatPreset, v.m_strLineFormat, v.m_strCustomFormat,
                    v.m_strFiller, v.m_strGapText, v.m_bSortOutput, v.m_strS0Format,
                    v.m_strS9Format, v.m_strH01Format, v.m_strH02Format, v.m_strH03Format,
                    v.m_strH04Format, v.m_strH05Format);
}
