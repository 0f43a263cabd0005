// Only a regular file opens, for every use, and the open never waits: a
// FIFO without a writer or a reader, a directory or a device does not
// open, directly or through a link. What opens is a plain blocking
// descriptor that no started program inherits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "RunTestFiles.h"
#include "system/RegularFile.h"

namespace fs = std::filesystem;

namespace {

const FileUse kUses[] = {FileUse::Read, FileUse::Write, FileUse::Empty, FileUse::CreateNew};

std::string UseName(FileUse use)
{
    switch (use) {
    case FileUse::Read:
        return "Read";
    case FileUse::Write:
        return "Write";
    case FileUse::Empty:
        return "Empty";
    case FileUse::CreateNew:
        return "CreateNew";
    }
    return "?";
}

struct NotRegular {
    const char* label;
    std::string (*make)(const RunTempDir&);
};

std::string Fifo(const RunTempDir& dir)
{
    const std::string path = dir / "fifo";
    if (mkfifo(path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    return path;
}

std::string Directory(const RunTempDir& dir)
{
    fs::create_directory(dir / "folder");
    return dir / "folder";
}

std::string LinkTo(const RunTempDir& dir, const std::string& target)
{
    fs::create_symlink(target, dir / "link");
    return dir / "link";
}

TEST(RegularFile, NothingButARegularFileOpensForAnyUse)
{
    const NotRegular kinds[] = {
        {"fifo", Fifo},
        {"directory", Directory},
        {"device", [](const RunTempDir&) { return std::string("/dev/null"); }},
        {"link to a fifo", [](const RunTempDir& dir) { return LinkTo(dir, Fifo(dir)); }},
        {"link to a device", [](const RunTempDir& dir) { return LinkTo(dir, "/dev/zero"); }},
        {"empty name", [](const RunTempDir&) { return std::string(); }},
    };
    for (const NotRegular& kind : kinds) {
        for (FileUse use : kUses) {
            SCOPED_TRACE(std::string(kind.label) + ", " + UseName(use));
            const RunTempDir dir;
            const std::string path = kind.make(dir);
            EXPECT_FALSE(OpenRegularFile(path, use, FileSharing::None).IsOpen());
            EXPECT_FALSE(IsRegularFile(path));
        }
    }
}

struct UseCase {
    FileUse use;
    bool existing;      // a file "old" is there before
    bool opens;
    const char* after;  // the content afterwards; nullptr: no file
};

TEST(RegularFile, EachUseMakesKeepsOrEmptiesTheFile)
{
    const UseCase cases[] = {
        {FileUse::Read, true, true, "old"},
        {FileUse::Read, false, false, nullptr},
        {FileUse::Write, true, true, "old"},
        {FileUse::Write, false, true, ""},
        {FileUse::Empty, true, true, ""},
        {FileUse::Empty, false, true, ""},
        {FileUse::CreateNew, true, false, "old"},
        {FileUse::CreateNew, false, true, ""},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(UseName(c.use) + (c.existing ? ", existing" : ", missing"));
        const RunTempDir dir;
        const std::string path = dir / "f.dat";
        if (c.existing)
            WriteFile(path, "old");
        EXPECT_EQ(OpenRegularFile(path, c.use, FileSharing::None).IsOpen(), c.opens);
        if (c.after) {
            EXPECT_EQ(ReadFile(path).value_or("(none)"), c.after);
            EXPECT_TRUE(IsRegularFile(path));
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

// Opened without waiting, then an ordinary descriptor again: reads and
// writes must not fail with EAGAIN, and the converter and the programs the
// dialog starts must not inherit it.
TEST(RegularFile, OpensBlockingAndCloseOnExec)
{
    for (FileUse use : kUses) {
        SCOPED_TRACE(UseName(use));
        const RunTempDir dir;
        const std::string path = dir / "f.dat";
        if (use == FileUse::Read)
            WriteFile(path, "x");
        const SystemFile file = OpenRegularFile(path, use, FileSharing::None);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(fcntl(file.Get(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(fcntl(file.Get(), F_GETFD) & FD_CLOEXEC, 0);
    }
}

}  // namespace
