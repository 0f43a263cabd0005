#pragma once

#include "SystemThread.h"

#include <cstddef>
#include <functional>
#include <memory>

// Writes blocks of bytes on a thread of its own, one at a time, so that the
// caller can fill the next block meanwhile: computing the dump and the
// system copying it out overlap. Where no thread can be started, every
// block is written in the caller's thread instead.
class BlockWriter {
public:
    using Write = std::function<void(const char* data, std::size_t size)>;

    explicit BlockWriter(Write write);
    // Waits for the block in flight.
    ~BlockWriter();
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Hands a block on; the previous one must be finished. The bytes must
    // stay as they are until finish() returns.
    void start(const char* data, std::size_t size);
    // Waits until the block in flight, if any, is written. Whatever the
    // write did is then seen by the caller.
    void finish();

private:
    static void loop(void* self);
    static void take(SystemThread::Semaphore& semaphore);

    Write write_;
    SystemThread::Semaphore work_{0};  // a block, or the end, was handed on
    SystemThread::Semaphore idle_{1};  // no block is in flight
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool ending_ = false;
    bool inFlight_ = false;  // the caller's side only
    std::unique_ptr<SystemThread::Thread> thread_;  // none: writes in the caller's thread
};
