#pragma once

#ifndef _WIN32
#include <pthread.h>
#include <semaphore.h>
#endif

// Thin stand-in for the operating system's threads: just what the output
// channel's writer needs. Both platforms' calls are used directly, so that
// every Windows build has them, whatever thread model its compiler has.
namespace SystemThread {

#ifdef _WIN32
using SemaphoreHandle = void*;  // HANDLE
using ThreadHandle = void*;     // HANDLE
#else
using SemaphoreHandle = sem_t;
using ThreadHandle = pthread_t;
#endif

// A counting semaphore between threads of this process.
class Semaphore {
public:
    explicit Semaphore(unsigned initial);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // False when the system made none: the other calls must not be used.
    bool usable() const { return usable_; }
    void post();
    void wait();
    // Takes one if there is one, without waiting.
    bool tryWait();

private:
    SemaphoreHandle handle_;
    bool usable_ = false;
};

// Lets another thread or program that is ready to run on this processor
// run first; returns at once when there is none.
void yieldProcessor();

// A thread that runs body(context); the destructor waits for it to end.
class Thread {
public:
    Thread(void (*body)(void*), void* context);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False when the system started no thread.
    bool running() const { return running_; }
    // What the new thread runs.
    void run() const { body_(context_); }
#ifndef _WIN32
    int creatorProcessor() const { return creatorProcessor_; }
#endif

private:
    void (*body_)(void*);
    void* context_;
    ThreadHandle handle_;
    bool running_ = false;
#ifndef _WIN32
    int creatorProcessor_ = -1;  // where the thread that made this one ran
#endif
};

}  // namespace SystemThread
