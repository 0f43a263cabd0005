/*
 * Fills one buffer at a time on the converting thread and hands each full one to a worker lane,
 * which writes the buffers in the order they filled while later ones fill. Up to kBuffers buffers
 * rotate in a ring: filling_ is the converting thread's position and nextToWrite_ the worker's.
 * Writes done in this thread first settle every buffer handed off, so bytes keep their order. Only
 * written_ carries the outcome across threads; state_ copies it at each handoff and settle.
 */
#include "OutputChannel.h"

#include <cstring>
#include <utility>

OutputChannel::OutputChannel(int fd, WorkerThread* worker)
    : OutputChannel(Sink([fd](const char* data, std::size_t size) { return SystemFile::writeSome(fd, data, size); }),
                    worker)
{
}

OutputChannel::OutputChannel(std::string& capture)
    : OutputChannel(Sink([&capture](const char* data, std::size_t size) {
          capture.append(data, size);
          return SystemFile::WriteResult{size, 0};
      }))
{
}

// Only the first buffer is made here; handOff() makes the others when first reached. The
// initializers rely on the declaration order: buffers_ before buffer_, ownWorker_ before worker_,
// worker_ before lane_.
OutputChannel::OutputChannel(Sink sink, WorkerThread* worker)
    : sink_(std::move(sink)),
      buffers_{std::unique_ptr<char[]>(new char[kBufferSize])},
      buffer_(buffers_[0].get()),
      ownWorker_(worker ? nullptr : std::make_unique<WorkerThread>()),
      worker_(worker ? *worker : *ownWorker_),
      lane_(worker_.addLane([this] { writeNext(); }))
{
}

OutputChannel::~OutputChannel()
{
    flush();
}

void OutputChannel::writeText(std::string_view text)
{
    while (!text.empty()) {
        const void* lf = std::memchr(text.data(), '\n', text.size());
        if (!lf) {
            put(text.data(), text.size());
            return;
        }
        std::size_t run = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
        put(text.data(), run);
        put("\r\n", 2);
        text.remove_prefix(run + 1);
    }
}

void OutputChannel::put(const char* data, std::size_t size)
{
    if (size == 0)
        return;
    // A piece that does not fit closes the current buffer; one larger than a whole buffer then
    // goes straight out in this thread, after the buffers already handed off.
    if (used_ + size > kBufferSize) {
        handOff();
        if (size > kBufferSize) {
            writeNow(data, size);
            return;
        }
    }
    std::memcpy(buffer_ + used_, data, size);
    used_ += size;
}

void OutputChannel::handOff()
{
    // The acquire load makes failure_ visible once state_ says failed; once stopped, nothing is
    // started and the filled bytes are dropped.
    state_ = written_.load(std::memory_order_acquire);
    if (!stopped() && used_ > 0) {
        sizes_[filling_] = used_;
        worker_.start(lane_);
        ++waiting_;
        filling_ = (filling_ + 1) % kBuffers;
        // Buffers are written in the order they filled: once the oldest
        // is written, it is the next one to fill.
        if (waiting_ == kBuffers) {
            worker_.finish(lane_);
            --waiting_;
        }
        if (!buffers_[filling_])
            buffers_[filling_].reset(new char[kBufferSize]);
        buffer_ = buffers_[filling_].get();
    }
    used_ = 0;
}

void OutputChannel::flush()
{
    writeNow(buffer_, used_);
    used_ = 0;
}

void OutputChannel::writeNow(const char* data, std::size_t size)
{
    settle();
    emit(data, size);
    state_ = written_.load(std::memory_order_relaxed);
}

void OutputChannel::settle()
{
    for (; waiting_ > 0; --waiting_)
        worker_.finish(lane_);
    state_ = written_.load(std::memory_order_acquire);
}

void OutputChannel::writeNext()
{
    const std::size_t index = nextToWrite_;
    // Moves in the same ring order as filling_, one step per start of the lane, so each call
    // writes the oldest buffer handed off.
    nextToWrite_ = (nextToWrite_ + 1) % kBuffers;
    emit(buffers_[index].get(), sizes_[index]);
}

void OutputChannel::emit(const char* data, std::size_t size)
{
    // Checked before every sink call, so a stop from either thread ends the remaining writes; a
    // short write loops on the rest.
    while (size > 0 && written_.load(std::memory_order_relaxed) == State::open) {
        const SystemFile::WriteResult result = sink_(data, size);
        if (result.written == 0) {
            stop(result.error);  // a write that takes nothing would loop for ever
            return;
        }
        data += result.written;
        size -= result.written;
    }
}

void OutputChannel::stop(int error)
{
    if (error != 0 && SystemFile::isClosedPipe(error)) {
        written_.store(State::readerGone, std::memory_order_release);
        return;
    }
    failure_ = error != 0 ? SystemFile::errorText(error) : "the system took no bytes";
    written_.store(State::failed, std::memory_order_release);
}
