#include "BlockWriter.h"

#include <chrono>
#include <utility>

namespace {

// A block takes about a tenth of a millisecond to compute or to write, and
// the other side is mostly ready within that time. Waking a thread that
// sleeps costs far more than that where the wake-up has to cross to the
// other processor (much more so on virtual machines): sleeping on every
// block made the hand-overs cost as much as the writing. So a waiting side
// stays awake for up to a millisecond, letting anything else that is ready
// on its processor run between its looks; only a longer wait sleeps.
constexpr std::chrono::microseconds kAwakeWait(1000);

inline void pauseBriefly()
{
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

BlockWriter::BlockWriter(Write write) : write_(std::move(write))
{
    if (!work_.usable() || !idle_.usable())
        return;
    thread_ = std::make_unique<SystemThread::Thread>(loop, this);
    if (!thread_->running())
        thread_.reset();
}

// The thread ends before the semaphores it waits on go.
BlockWriter::~BlockWriter()
{
    if (!thread_)
        return;
    finish();
    ending_ = true;
    work_.post();
}

void BlockWriter::start(const char* data, std::size_t size)
{
    if (!thread_) {
        write_(data, size);
        return;
    }
    take(idle_);
    data_ = data;
    size_ = size;
    inFlight_ = true;
    work_.post();
}

void BlockWriter::finish()
{
    if (!inFlight_)
        return;
    take(idle_);
    idle_.post();
    inFlight_ = false;
}

void BlockWriter::loop(void* context)
{
    auto* self = static_cast<BlockWriter*>(context);
    for (;;) {
        take(self->work_);
        if (self->ending_)
            return;
        self->write_(self->data_, self->size_);
        self->idle_.post();
    }
}

void BlockWriter::take(SystemThread::Semaphore& semaphore)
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
