#pragma once

#include <string>

// A disk that reports an I/O error when one file's data is synced: while a
// SyncFault lives, fsync and fdatasync in this test program fail with EIO
// for the file at that path (which need not exist yet) and work as usual
// for every other file. SyncFault.cpp replaces the two calls for the whole
// test program; the programs themselves keep the system's.
class SyncFault {
public:
    explicit SyncFault(const std::string& path);
    ~SyncFault();
    SyncFault(const SyncFault&) = delete;
    SyncFault& operator=(const SyncFault&) = delete;

    // How many syncs of that file failed.
    int Failures() const;
};
