/*
 * Tests UserLock, a named lock backed by a file in the runtime directory, from the outside. Each
 * test gets a fresh private temporary directory as XDG_RUNTIME_DIR, and the Free helper probes the
 * lock file with a non-blocking flock from a separate descriptor. The tests check the file's name
 * and mode, exclusion only while locked, blocking of a second holder, independence of names, and
 * release when the holding process is killed.
 */
#include "startup/UserLock.h"

#include "TempDir.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class UserLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Give the temporary directory owner-only access before pointing XDG_RUNTIME_DIR at it, so
        // every UserLock built afterwards in the test puts its file there.
        chmod(m_runtime.Path().c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
    }

    // Whether another holder could take the lock file right now.
    bool Free(const std::string& path)
    {
        // A missing or unopenable file counts as not free, so a lock whose file was never made
        // cannot pass as free.
        int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        // The fresh open gives its own open file description, so flock conflicts with a lock held
        // through another one even in this process; closing the descriptor drops any lock the
        // probe took at once.
        bool taken = flock(fd, LOCK_EX | LOCK_NB) == 0;
        close(fd);
        return taken;
    }

    TempDir m_runtime;
};

TEST_F(UserLockTest, LockFileIsNamedAfterTheLockAndPrivate)
{
    UserLock lock("TRELK_DUMP_user1_MUTEX");
    ASSERT_TRUE(lock.IsValid());
    EXPECT_EQ(lock.Path(), m_runtime / "TRELK_DUMP_user1_MUTEX");
    struct stat info{};
    ASSERT_EQ(stat(lock.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserLockTest, ExcludesOthersOnlyWhileHeld)
{
    UserLock lock("TRELK_DUMP_user1_MUTEX");
    // Constructing the lock creates the file but does not take it.
    EXPECT_TRUE(Free(lock.Path()));
    lock.Lock();
    EXPECT_FALSE(Free(lock.Path()));
    lock.Unlock();
    EXPECT_TRUE(Free(lock.Path()));
    lock.Lock();
    EXPECT_FALSE(Free(lock.Path()));
}

// Two front ends of one user: the second waits for the lock until the
// first lets it go, however long that takes.
TEST_F(UserLockTest, SecondHolderWaitsUntilTheFirstReleases)
{
    UserLock first("TRELK_DUMP_user1_MUTEX");
    UserLock second("TRELK_DUMP_user1_MUTEX");
    first.Lock();
    std::atomic<bool> taken{false};
    std::thread waiter([&] {
        second.Lock();
        taken = true;
    });
    // Gives the waiter time to reach Lock and block; taken staying false shows it did not get
    // through while the first holder had the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(taken) << "taken while the first holder has it";
    first.Unlock();
    waiter.join();
    EXPECT_TRUE(taken);
    // Once the waiter got through, the second object holds the lock.
    EXPECT_FALSE(Free(second.Path()));
}

TEST_F(UserLockTest, NamesAreIndependent)
{
    UserLock first("TRELK_DUMP_user1_MUTEX");
    UserLock second("TRELK_DUMP_user2_MUTEX");
    first.Lock();
    EXPECT_TRUE(Free(second.Path()));
}

TEST_F(UserLockTest, ReleasedWhenTheHolderDies)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child inherits the environment set in SetUp, so its lock file lands in the same
    // directory.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserLock lock("TRELK_DUMP_user1_MUTEX");
        lock.Lock();
        char byte = 'x';
        if (write(ready[1], &byte, 1) != 1)
            _exit(1);
        // Holds the lock until killed; SIGKILL runs no destructor or Unlock, so only the kernel
        // closing the child's descriptors can free the file.
        pause();
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // The child's lock object does not exist in this process, so the path is built the same way
    // UserLock names it.
    std::string path = m_runtime / "TRELK_DUMP_user1_MUTEX";
    EXPECT_FALSE(Free(path));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(Free(path));
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
