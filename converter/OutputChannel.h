#pragma once

#include "SystemFile.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The one buffered output channel of the converter, in text mode: every LF
// written leaves as CR LF. Nothing is flushed per line; the buffer goes out
// when full and at flush() / destruction.
//
// The first write that takes no bytes stops the channel: the rest is
// dropped, and stopped() tells the conversion that it may end. A reader
// that closed its pipe is no failure; anything else (a full disk, a file
// size limit, a closed standard output) is, with its cause kept.
class OutputChannel {
public:
    static constexpr std::size_t kBufferSize = 256 * 1024;

    // Hands bytes on: one call of the system's write, or what stands in for it.
    using Sink = std::function<SystemFile::WriteResult(const char* data, std::size_t size)>;

    // Writes to an open file descriptor, which it does not own.
    explicit OutputChannel(int fd);
    // Appends everything to `capture` (for tests).
    explicit OutputChannel(std::string& capture);
    explicit OutputChannel(Sink sink);
    ~OutputChannel();

    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    void writeText(std::string_view text);
    void flush();

    // Room for `size` bytes (at most kBufferSize) straight in the buffer, for
    // text that is already in output form: CR LF in place, nothing is
    // translated. Write there, then hand the end to commit().
    char* reserve(std::size_t size)
    {
        if (used_ + size > kBufferSize)
            flush();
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

    void put(const char* data, std::size_t size);
    void emit(const char* data, std::size_t size);
    void stop(int error);

    Sink sink_;
    State state_ = State::open;
    std::string failure_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};
