#pragma once

#include "SystemFile.h"
#include "WorkerThread.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The one buffered output channel of the converter, in text mode: every LF
// written leaves as CR LF. Nothing is flushed per line. Full buffers are
// written on the worker thread in the order they filled, while the next ones
// fill (the system's copying costs about as much as computing the dump);
// a few buffers can wait their turn, so a write that takes longer than
// usual does not hold up the computing. The last one goes out at flush() /
// destruction.
//
// The first write that takes no bytes stops the channel: the rest is
// dropped, and stopped() tells the conversion that it may end, at most a
// few buffers later. A reader that closed its pipe is no failure; anything
// else (a full disk, a file size limit, a closed standard output) is, with
// its cause kept.
class OutputChannel {
public:
    static constexpr std::size_t kBufferSize = 128 * 1024;
    // The buffer being filled and those waiting to be written.
    static constexpr std::size_t kBuffers = 4;

    // Hands bytes on: one call of the system's write, or what stands in for it.
    using Sink = std::function<SystemFile::WriteResult(const char* data, std::size_t size)>;

    // Writes to an open file descriptor, which it does not own. Full
    // buffers are written by `worker` when given (shared with the input's
    // reading ahead), else by a worker thread of the channel's own.
    explicit OutputChannel(int fd, WorkerThread* worker = nullptr);
    // Appends everything to `capture` (for tests).
    explicit OutputChannel(std::string& capture);
    explicit OutputChannel(Sink sink, WorkerThread* worker = nullptr);
    ~OutputChannel();

    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    void writeText(std::string_view text);
    // Writes everything so far and waits until it is out, or dropped.
    void flush();

    // Room for `size` bytes (at most kBufferSize) straight in the buffer, for
    // text that is already in output form: CR LF in place, nothing is
    // translated. Write there, then hand the end to commit().
    char* reserve(std::size_t size)
    {
        if (used_ + size > kBufferSize)
            handOff();
        return buffer_ + used_;
    }
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

    // Nothing more goes out: the output failed or its reader went away.
    bool stopped() const { return state_ != State::open; }
    // Stopped for a failure, not for a reader that went away.
    bool failed() const { return state_ == State::failed; }
    // The failure's cause in a few words, once failed().
    const std::string& failure() const { return failure_; }

private:
    enum class State { open, readerGone, failed };

    // Hands the full buffer to the worker thread and goes on in the next
    // one, once that one is written.
    [[gnu::noinline]] void handOff();
    // Writes in this thread, after the buffers handed off.
    void writeNow(const char* data, std::size_t size);
    // Waits for the buffers handed off and takes over what their writes did.
    void settle();
    void put(const char* data, std::size_t size);
    // The worker's job: writes the oldest buffer handed off.
    void writeNext();
    // The write loop, in whichever thread writes.
    void emit(const char* data, std::size_t size);
    void stop(int error);

    Sink sink_;
    // The writes keep their outcome in written_ and failure_ (set before
    // written_ turns failed); state_ is the converting thread's copy.
    std::atomic<State> written_{State::open};
    State state_ = State::open;
    std::string failure_;
    std::unique_ptr<char[]> buffers_[kBuffers];  // made as they are first needed
    std::size_t sizes_[kBuffers] = {};           // of the buffers handed off
    std::size_t filling_ = 0;                    // the buffer being filled
    std::size_t waiting_ = 0;                    // buffers handed off and not yet settled
    std::size_t nextToWrite_ = 0;                // the worker's side only
    char* buffer_;
    std::size_t used_ = 0;
    std::unique_ptr<WorkerThread> ownWorker_;  // when none was given
    WorkerThread& worker_;
    const int lane_;
};
