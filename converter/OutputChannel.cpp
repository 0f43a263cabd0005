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

OutputChannel::OutputChannel(Sink sink, WorkerThread* worker)
    : sink_(std::move(sink)),
      buffer_(new char[kBufferSize]),
      ownWorker_(worker ? nullptr : std::make_unique<WorkerThread>()),
      worker_(worker ? *worker : *ownWorker_),
      lane_(worker_.addLane([this] { emit(blockData_, blockSize_); }))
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
    if (used_ + size > kBufferSize) {
        handOff();
        if (size > kBufferSize) {
            writeNow(data, size);
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
}

void OutputChannel::handOff()
{
    settle();
    if (!stopped() && used_ > 0) {
        if (!spare_)
            spare_.reset(new char[kBufferSize]);
        blockData_ = buffer_.get();
        blockSize_ = used_;
        worker_.start(lane_);
        std::swap(buffer_, spare_);
    }
    used_ = 0;
}

void OutputChannel::flush()
{
    writeNow(buffer_.get(), used_);
    used_ = 0;
}

void OutputChannel::writeNow(const char* data, std::size_t size)
{
    settle();
    emit(data, size);
    state_ = written_;
}

void OutputChannel::settle()
{
    worker_.finish(lane_);
    state_ = written_;
}

void OutputChannel::emit(const char* data, std::size_t size)
{
    while (size > 0 && written_ == State::open) {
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
        written_ = State::readerGone;
        return;
    }
    written_ = State::failed;
    failure_ = error != 0 ? SystemFile::errorText(error) : "the system took no bytes";
}
