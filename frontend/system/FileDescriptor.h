#pragma once

#include <unistd.h>

// A file descriptor closed on every way out; -1 is no descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (IsOpen())
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    // Hands the descriptor over (to a stream, say); this owner then has none.
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes the one held, if any, and takes this one.
    void Reset(int fd = -1)
    {
        if (IsOpen())
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes it now, for the result of the close: a write the system kept
    // back may fail only here.
    bool Close()
    {
        if (!IsOpen())
            return true;
        return ::close(Release()) == 0;
    }

private:
    int m_fd;
};
