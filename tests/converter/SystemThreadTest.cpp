#include "SystemThread.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sched.h>

namespace {

struct Seen {
    int processor = -1;
    cpu_set_t allowed;
};

void look(void* context)
{
    auto* seen = static_cast<Seen*>(context);
    seen->processor = ::sched_getcpu();
    ::sched_getaffinity(0, sizeof seen->allowed, &seen->allowed);
}

// The thread starts off its creator's processor when it may run on
// another, and may then run anywhere the process may: moved once, never
// tied. With one processor allowed it simply runs there.
TEST(SystemThread, NewThreadLeavesItsCreatorsProcessorOnceOnly)
{
    cpu_set_t process;
    ASSERT_EQ(::sched_getaffinity(0, sizeof process, &process), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    const cpu_set_t* const masks[] = {&process, &one};
    for (const cpu_set_t* allowed : masks) {
        ASSERT_EQ(::sched_setaffinity(0, sizeof *allowed, allowed), 0);
        Seen seen;
        int creator;
        {
            SystemThread::Thread thread(look, &seen);
            ASSERT_TRUE(thread.running());
            creator = thread.creatorProcessor();
        }
        EXPECT_TRUE(CPU_EQUAL(&seen.allowed, allowed)) << "the thread stays tied to some processors";
        if (CPU_COUNT(allowed) > 1)
            EXPECT_NE(seen.processor, creator);
        else
            EXPECT_EQ(seen.processor, creator);
    }
    ::sched_setaffinity(0, sizeof process, &process);
}

}  // namespace
#endif
