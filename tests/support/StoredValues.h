#pragma once

#include "settings/SettingsItems.h"
#include "values/DumpValues.h"

// The stored values, in the settings file's order, for comparing two sets in
// one go: the file's own list of items.
inline auto StoredValues(const DumpValues& v)
{
    return SettingsItems(v);
}
