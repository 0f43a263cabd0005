#include "WorkerThread.h"

#include <chrono>
#include <utility>

namespace {

// A job takes about a tenth of a millisecond, and the other side is mostly
// ready within that time. Waking a thread that sleeps costs far more than
// that where the wake-up has to cross to the other processor (much more so
// on virtual machines): sleeping on every job made the hand-overs cost as
// much as the writing. So a waiting side stays awake for up to a
// millisecond, letting anything else that is ready on its processor run
// between its looks; only a longer wait sleeps.
constexpr std::chrono::microseconds kAwakeWait(1000);

inline void pauseBriefly()
{
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

WorkerThread::WorkerThread() = default;

// The thread ends before the semaphores it waits on go.
WorkerThread::~WorkerThread()
{
    for (int lane = 0; lane < laneCount_; ++lane)
        finish(lane);
    if (!thread_)
        return;
    ending_.store(true, std::memory_order_relaxed);
    work_.post();
    thread_.reset();
}

int WorkerThread::addLane(std::function<void()> job)
{
    lanes_.at(static_cast<std::size_t>(laneCount_)).job = std::move(job);  // at most kMaxLanes
    return laneCount_++;
}

bool WorkerThread::threadReady()
{
    if (!tried_) {
        tried_ = true;
        bool usable = work_.usable();
        for (const Lane& lane : lanes_)
            usable = usable && lane.done.usable();
        if (usable) {
            thread_ = std::make_unique<SystemThread::Thread>(loop, this);
            if (!thread_->running())
                thread_.reset();
        }
    }
    return thread_ != nullptr;
}

void WorkerThread::start(int index)
{
    Lane& lane = lanes_[static_cast<std::size_t>(index)];
    if (!threadReady()) {
        lane.job();
        return;
    }
    lane.state.store(kQueued, std::memory_order_release);
    lane.handedOn = true;
    work_.post();
}

void WorkerThread::finish(int index)
{
    Lane& lane = lanes_[static_cast<std::size_t>(index)];
    if (!lane.handedOn)
        return;
    take(lane.done);
    lane.handedOn = false;
}

bool WorkerThread::withdraw(int index)
{
    Lane& lane = lanes_[static_cast<std::size_t>(index)];
    if (!lane.handedOn)
        return false;
    int queued = kQueued;
    if (!lane.state.compare_exchange_strong(queued, kIdle, std::memory_order_acquire))
        return false;
    lane.handedOn = false;
    return true;
}

// One look at every lane per job handed on: a look may find the job of a
// later hand-over as well, and a later look then finds nothing.
void WorkerThread::loop(void* context)
{
    auto* self = static_cast<WorkerThread*>(context);
    for (;;) {
        take(self->work_);
        if (self->ending_.load(std::memory_order_relaxed))
            return;
        for (Lane& lane : self->lanes_) {
            int queued = kQueued;
            if (!lane.state.compare_exchange_strong(queued, kRunning, std::memory_order_acquire))
                continue;
            lane.job();
            lane.state.store(kIdle, std::memory_order_release);
            lane.done.post();
        }
    }
}

void WorkerThread::take(SystemThread::Semaphore& semaphore)
{
    const auto until = std::chrono::steady_clock::now() + kAwakeWait;
    do {
        for (int i = 0; i < 64; ++i) {
            if (semaphore.tryWait())
                return;
            pauseBriefly();
        }
        SystemThread::yieldProcessor();
    } while (std::chrono::steady_clock::now() < until);
    semaphore.wait();
}
