/*
 * Checks that WithDefaultExtension appends ".txt" only when the last path component has no dot,
 * and leaves files with an extension, hidden files, directory paths and empty input as they are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wxgtk/BrowseDialog.h"

namespace {

struct ExtensionCase {
    std::string path;
    std::string expected;
};

TEST(DefaultExtension, AddedOnlyWhenTheNameHasNoDot)
{
    // "/old.dir/dump" shows that a dot in a directory name does not count, and "/work/.hidden"
    // shows that a leading dot does.
    const std::vector<ExtensionCase> cases = {
        {"/work/dump", "/work/dump.txt"},
        {"/work/dump.txt", "/work/dump.txt"},
        {"/work/dump.lst", "/work/dump.lst"},
        {"/old.dir/dump", "/old.dir/dump.txt"},
        {"dump", "dump.txt"},
        {"/work/.hidden", "/work/.hidden"},
        {"/work/", "/work/"},
        {"", ""},
    };
    // Streaming the path into each expectation names the failing case in the output.
    for (const ExtensionCase& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.path, "txt"), c.expected) << c.path;
}

} // namespace
