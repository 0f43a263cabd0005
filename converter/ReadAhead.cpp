/*
 * Serves read() calls from a block that the worker thread reads ahead. Once the block is used up,
 * the next read goes to the worker's lane if the worker is idle. When the block is needed before
 * that read has begun, the read is withdrawn and done here instead.
 */
#include "ReadAhead.h"

#include <algorithm>
#include <cstring>
#include <utility>

ReadAhead::ReadAhead(LineReader::Source source, WorkerThread& worker)
    : source_(std::move(source)),
      worker_(worker),
      lane_(worker.addLane([this] { got_ = source_(block_.get(), kBlockSize); })),
      block_(new char[kBlockSize])
{
}

ReadAhead::~ReadAhead()
{
    // The lane's task writes into block_ and got_, so a read still handed out must be taken back
    // or waited for first.
    if (pending_ && !worker_.withdraw(lane_))
        worker_.finish(lane_);
}

std::size_t ReadAhead::read(char* buffer, std::size_t size)
{
    if (taken_ == have_) {
        if (!pending_ || worker_.withdraw(lane_)) {
            // Nothing read ahead, or the read still waits behind a write:
            // read here, straight into place.
            pending_ = false;
            const std::size_t got = source_(buffer, size);
            if (got > 0)
                readAhead();
            return got;
        }
        // The worker has begun the read, so wait for it; only then is got_ safe to read.
        worker_.finish(lane_);
        pending_ = false;
        have_ = got_;
        taken_ = 0;
        if (have_ == 0)
            return 0;
    }
    const std::size_t count = std::min(size, have_ - taken_);
    std::memcpy(buffer, block_.get() + taken_, count);
    taken_ += count;
    if (taken_ == have_)
        readAhead();
    return count;
}

void ReadAhead::readAhead()
{
    // A busy worker gets no read, and the next read() reads by itself.
    if (!worker_.idle())
        return;
    pending_ = true;
    worker_.start(lane_);
}
