/*
 * Builds an id and text table from the STRING entries of the dialog template list (the other entry
 * macros expand to nothing) and looks texts up by id.
 */
#include "dialog/ResourceStrings.h"

#include "resources/ResourceIds.h"

namespace {

struct StringEntry {
    int id;
    const char* text;
};

const StringEntry kStrings[] = {
#define DIALOG_BEGIN(id, frame, width, height, caption, points, face)
#define CONTROL(kind, id, text, x, y, width, height, style)
#define DIALOG_END(id)
#define STRING(id, text) {id, text},
#include "resources/DialogTemplates.def"
#undef DIALOG_BEGIN
#undef CONTROL
#undef DIALOG_END
#undef STRING
};

}  // namespace

std::string LoadResourceString(int id)
{
    // A linear search: the first entry with the id wins, and an unknown id gives an empty string.
    for (const StringEntry& entry : kStrings)
        if (entry.id == id)
            return entry.text;
    return std::string();
}
