#include "SystemThread.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <climits>
#include <cstdint>
#include <process.h>
#include <windows.h>
#else
#include <cerrno>
#include <sched.h>
#endif

namespace SystemThread {

// The thread only hands blocks to the system's write: a small stack does.
constexpr unsigned kStackSize = 256 * 1024;

#ifdef _WIN32
Semaphore::Semaphore(unsigned initial)
    : handle_(::CreateSemaphoreW(nullptr, static_cast<LONG>(initial), LONG_MAX, nullptr)),
      usable_(handle_ != nullptr)
{
}

Semaphore::~Semaphore()
{
    if (usable_)
        ::CloseHandle(handle_);
}

void Semaphore::post() { ::ReleaseSemaphore(handle_, 1, nullptr); }
void Semaphore::wait() { ::WaitForSingleObject(handle_, INFINITE); }
bool Semaphore::tryWait() { return ::WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }

void yieldProcessor() { ::SwitchToThread(); }

// Started through the C runtime, which then sets up its own per-thread data.
static unsigned __stdcall threadEntry(void* thread)
{
    auto* self = static_cast<Thread*>(thread);
    self->run();
    return 0;
}

Thread::Thread(void (*body)(void*), void* context) : body_(body), context_(context)
{
    const std::uintptr_t handle = ::_beginthreadex(nullptr, kStackSize, threadEntry, this, 0, nullptr);
    handle_ = reinterpret_cast<void*>(handle);
    running_ = handle != 0;
}

Thread::~Thread()
{
    if (!running_)
        return;
    ::WaitForSingleObject(handle_, INFINITE);
    ::CloseHandle(handle_);
}
#else
Semaphore::Semaphore(unsigned initial) : handle_(), usable_(::sem_init(&handle_, 0, initial) == 0) {}

Semaphore::~Semaphore()
{
    if (usable_)
        ::sem_destroy(&handle_);
}

void Semaphore::post() { ::sem_post(&handle_); }

void Semaphore::wait()
{
    while (::sem_wait(&handle_) != 0 && errno == EINTR) {
    }
}

bool Semaphore::tryWait()
{
    return ::sem_trywait(&handle_) == 0;
}

void yieldProcessor() { ::sched_yield(); }

// A new thread may start on the processor of the thread that made it. Two
// threads that hand work to each other every fraction of a millisecond then
// take turns there while another processor idles: each has always run just
// now, so the system keeps both where they are to spare the caches. So the
// new thread moves off that processor once, when it may run on another, and
// is free to move as the system sees fit afterwards.
static void leaveProcessor(int processor)
{
#ifdef __linux__
    cpu_set_t allowed;
    if (processor < 0 || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    cpu_set_t others = allowed;
    CPU_CLR(processor, &others);
    if (::sched_setaffinity(0, sizeof others, &others) == 0)
        ::sched_setaffinity(0, sizeof allowed, &allowed);
#else
    (void)processor;
#endif
}

static void* threadEntry(void* thread)
{
    auto* self = static_cast<Thread*>(thread);
    leaveProcessor(self->creatorProcessor());
    self->run();
    return nullptr;
}

Thread::Thread(void (*body)(void*), void* context) : body_(body), context_(context), handle_()
{
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return;
    ::pthread_attr_setstacksize(&attributes, kStackSize);
#ifdef __linux__
    creatorProcessor_ = ::sched_getcpu();
#endif
    running_ = ::pthread_create(&handle_, &attributes, threadEntry, this) == 0;
    ::pthread_attr_destroy(&attributes);
}

Thread::~Thread()
{
    if (running_)
        ::pthread_join(handle_, nullptr);
}
#endif

}  // namespace SystemThread
