// A path split at its last "/": the folder keeps the root, a backslash is
// part of a POSIX name.
#include <gtest/gtest.h>

#include <string>

#include "system/PathParts.h"

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
};

TEST(PathParts, SplitAtTheLastSlash)
{
    const PathCase cases[] = {
        {"/home/u/in.mot", "/home/u", "in.mot"},
        {"/in.mot", "/", "in.mot"},
        {"in.mot", "", "in.mot"},
        {"dir/", "dir", ""},
        {"/", "/", ""},
        {"a\\b.mot", "", "a\\b.mot"},
        {"x/a.b\\c", "x", "a.b\\c"},
        {"", "", ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(LastComponent(c.path), c.name) << c.path;
    }
}

}  // namespace
