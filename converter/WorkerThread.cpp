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
    for (Lane& lane : lanes_) {
        for (; lane.handedOn > 0; --lane.handedOn)
            take(lane.done);
    }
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
    active_.fetch_add(1, std::memory_order_relaxed);
    lane.waiting.fetch_add(1, std::memory_order_release);
    ++lane.handedOn;
    work_.post();
}

void WorkerThread::finish(int index)
{
    Lane& lane = lanes_[static_cast<std::size_t>(index)];
    if (lane.handedOn == 0)
        return;
    take(lane.done);
    --lane.handedOn;
}

bool WorkerThread::withdraw(int index)
{
    Lane& lane = lanes_[static_cast<std::size_t>(index)];
    if (lane.handedOn == 0 || !takeJob(lane))
        return false;
    active_.fetch_sub(1, std::memory_order_relaxed);
    --lane.handedOn;
    return true;
}

bool WorkerThread::takeJob(Lane& lane)
{
    int waiting = lane.waiting.load(std::memory_order_relaxed);
    while (waiting > 0) {
        if (lane.waiting.compare_exchange_weak(waiting, waiting - 1, std::memory_order_acquire))
            return true;
    }
    return false;
}

// One look at every lane per job handed on, running at most one job of
// each: a look may find the job of a later hand-over as well, and a later
// look then finds nothing. A lane's jobs thus run in order, each once.
void WorkerThread::loop(void* context)
{
    auto* self = static_cast<WorkerThread*>(context);
    for (;;) {
        take(self->work_);
        if (self->ending_.load(std::memory_order_relaxed))
            return;
        for (Lane& lane : self->lanes_) {
            if (!takeJob(lane))
                continue;
            lane.job();
            self->active_.fetch_sub(1, std::memory_order_relaxed);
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
