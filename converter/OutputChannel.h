#pragma once

#include "SystemFile.h"
#include "WorkerThread.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The one buffered output channel of the converter, in text mode: every LF
// written leaves as CR LF. Nothing is flushed per line. A full buffer is
// written on a thread of its own while the next one fills (the system's
// copying costs about as much as computing the dump); the last one goes out
// at flush() / destruction.
//
// The first write that takes no bytes stops the channel: the rest is
// dropped, and stopped() tells the conversion that it may end, at most a
// buffer later. A reader that closed its pipe is no failure; anything else
// (a full disk, a file size limit, a closed standard output) is, with its
// cause kept.
class OutputChannel {
public:
    static constexpr std::size_t kBufferSize = 256 * 1024;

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
        return buffer_.get() + used_;
    }
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    // Nothing more goes out: the output failed or its reader went away.
    bool stopped() const { return state_ != State::open; }
    // Stopped for a failure, not for a reader that went away.
    bool failed() const { return state_ == State::failed; }
    // The failure's cause in a few words, once failed().
    const std::string& failure() const { return failure_; }

private:
    enum class State { open, readerGone, failed };

    // Hands the full buffer to the writer thread and fills the other one meanwhile.
    [[gnu::noinline]] void handOff();
    // Writes in this thread, after the block in flight.
    void writeNow(const char* data, std::size_t size);
    // Waits for the block in flight and takes over what its write did.
    void settle();
    void put(const char* data, std::size_t size);
    // The write loop, in whichever thread writes.
    void emit(const char* data, std::size_t size);
    void stop(int error);

    Sink sink_;
    // The writes keep their outcome in written_ and failure_; state_ is the
    // converting thread's copy, taken while no write is in flight.
    State written_ = State::open;
    State state_ = State::open;
    std::string failure_;
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<char[]> spare_;  // made by the first full buffer
    std::size_t used_ = 0;
    std::unique_ptr<WorkerThread> ownWorker_;  // when none was given
    WorkerThread& worker_;
    const int lane_;
    // The block in flight on the worker thread.
    const char* blockData_ = nullptr;
    std::size_t blockSize_ = 0;
};
