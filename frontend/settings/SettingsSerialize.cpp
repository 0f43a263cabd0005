#include <tuple>

#include "settings/CArchive.h"
#include "settings/SettingsItems.h"
#include "values/DumpValues.h"

void DumpValues::Serialize(CArchive& ar)
{
    std::apply(
        [&ar](auto&... item) {
            if (ar.IsStoring())
                (ar << ... << item);
            else
                // Taken as stored, without range tests: the dialog copes with odd values.
                (ar >> ... >> item);
        },
        SettingsItems(*this));
}
