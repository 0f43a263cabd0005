#include "BlockWriter.h"

#include <utility>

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
    idle_.wait();
    data_ = data;
    size_ = size;
    inFlight_ = true;
    work_.post();
}

void BlockWriter::finish()
{
    if (!inFlight_)
        return;
    idle_.wait();
    idle_.post();
    inFlight_ = false;
}

void BlockWriter::loop(void* context)
{
    auto* self = static_cast<BlockWriter*>(context);
    for (;;) {
        self->work_.wait();
        if (self->ending_)
            return;
        self->write_(self->data_, self->size_);
        self->idle_.post();
    }
}
