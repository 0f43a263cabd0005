#pragma once

#include "LineReader.h"
#include "WorkerThread.h"

#include <cstddef>
#include <memory>

// Reads the input a block ahead on the worker thread, so that the system's
// copying of the input overlaps with computing the dump; the converting
// thread then only copies the block over. A read is handed on only while the
// worker has nothing else to do, and taken back if it has not begun when
// the block is needed: when the worker is busy with writes, the converting
// thread reads itself, straight into place, so the two threads share the
// copying and neither waits for the other.
//
// Only for a file on disk: a pipe or a terminal is read as it comes, so
// nothing waits for input that the conversion will not need.
class ReadAhead {
public:
    static constexpr std::size_t kBlockSize = LineReader::kBlockSize;

    ReadAhead(LineReader::Source source, WorkerThread& worker);
    // Waits for a read in flight.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // As the source's call: at most `size` bytes into `buffer`; 0 at the end.
    std::size_t read(char* buffer, std::size_t size);
    // read() as a line reader's source; this must outlive the reader.
    LineReader::Source source()
    {
        return [this](char* buffer, std::size_t size) { return read(buffer, size); };
    }

private:
    // Hands the next block's read to the worker.
    void readAhead();

    LineReader::Source source_;
    WorkerThread& worker_;
    const int lane_;
    std::unique_ptr<char[]> block_;
    std::size_t got_ = 0;    // what the read ahead got; the worker's until finished
    bool pending_ = false;   // a read ahead was handed to the worker
    std::size_t have_ = 0;   // bytes in the block
    std::size_t taken_ = 0;  // of them, handed out
};
