#pragma once

#include "SystemThread.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

// One thread beside the converting one, for the system's copying: it writes
// the output's full buffers and reads the input ahead while the dump is
// computed. Its work comes in lanes, one per kind of job; a lane's jobs run
// one after another in the order they were handed on, and the lanes added
// first go first. A job that has not begun can be taken back, and its owner
// then does the work itself: a read need not wait behind a write.
//
// The thread starts with the first job. Where no thread can be started,
// every job runs in the caller's thread when it is handed on.
class WorkerThread {
public:
    static constexpr int kMaxLanes = 2;

    WorkerThread();
    // Waits for the jobs handed on, then ends the thread.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // A new lane that runs `job`; at most kMaxLanes.
    int addLane(std::function<void()> job);
    // Hands the lane's job on once more.
    void start(int lane);
    // Waits until the oldest job handed on and not yet finished, if any,
    // has run. Whatever it did is then seen by the caller.
    void finish(int lane);
    // Takes the latest job handed on back if it has not begun; true when it
    // will never run, false when it has begun or run (finish() then waits).
    bool withdraw(int lane);
    // No job of any lane waits or runs: one handed on now begins at once.
    bool idle() const { return active_.load(std::memory_order_relaxed) == 0; }

private:
    struct Lane {
        std::function<void()> job;
        std::atomic<int> waiting{0};  // jobs handed on that have not begun
        SystemThread::Semaphore done{0};
        int handedOn = 0;  // jobs handed on and not finished: the caller's side only
    };

    // Takes one job of the lane to run, unless none waits.
    static bool takeJob(Lane& lane);

    static void loop(void* self);
    static void take(SystemThread::Semaphore& semaphore);
    bool threadReady();

    std::array<Lane, kMaxLanes> lanes_;
    int laneCount_ = 0;
    SystemThread::Semaphore work_{0};  // a job, or the end, was handed on
    std::atomic<bool> ending_{false};
    std::atomic<int> active_{0};  // jobs handed on that have not ended
    bool tried_ = false;  // a thread was asked for
    std::unique_ptr<SystemThread::Thread> thread_;  // none: jobs run in the caller's thread
};
