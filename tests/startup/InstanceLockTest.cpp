#include "startup/InstanceLock.h"

#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1); }

    TempDir m_runtime;
};

// flock conflicts between two opens of the file even in one process, as
// between two starts.
TEST_F(InstanceLockTest, OneHolderAtATimeAndTheNextOnceItHasGone)
{
    auto first = std::make_unique<InstanceLock>();
    InstanceLock second;
    EXPECT_EQ(first->TryTake(), InstanceLockResult::Taken);
    EXPECT_EQ(second.TryTake(), InstanceLockResult::HeldElsewhere);
    EXPECT_EQ(first->TryTake(), InstanceLockResult::Taken) << "the holder keeps it";

    struct stat info{};
    ASSERT_EQ(lstat(InstanceLock::Path(m_runtime.Path()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    first.reset();
    EXPECT_EQ(second.TryTake(), InstanceLockResult::Taken);
}

// A program started from the dialog (the converter, a viewer for the
// output) may outlive it; it must not keep every later start from opening.
TEST_F(InstanceLockTest, AProgramStartedByTheHolderDoesNotKeepIt)
{
    auto holder = std::make_unique<InstanceLock>();
    ASSERT_EQ(holder->TryTake(), InstanceLockResult::Taken);
    pid_t child = -1;
    char* const argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    holder.reset();

    InstanceLock next;
    EXPECT_EQ(next.TryTake(), InstanceLockResult::Taken);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace
