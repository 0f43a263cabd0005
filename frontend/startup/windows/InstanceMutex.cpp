#include "startup/InstanceMutex.h"

#include <windows.h>

#include <lmcons.h>
#include <string>

namespace {

// Per account, as the start-up directory is of no account: a second start
// from any folder hands over to the running dialog. The session namespace
// keeps other logon sessions out, as the window search does.
std::wstring InstanceMutexName()
{
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;
    const std::wstring account = GetUserNameW(name, &size) && size > 0 ? name : L"Trelk_Conv";
    return L"Local\\TRELK_DUMP_" + account + L"_INSTANCE";
}

}  // namespace

InstanceMutex::InstanceMutex() : m_mutex(CreateMutexW(nullptr, FALSE, InstanceMutexName().c_str()))
{
}

InstanceLockResult InstanceMutex::TryTake(std::chrono::milliseconds wait)
{
    if (m_bOwned)
        return InstanceLockResult::Taken;
    if (!m_mutex.IsOpen())
        return InstanceLockResult::Unavailable;
    switch (WaitForSingleObject(m_mutex.Get(), static_cast<DWORD>(wait.count()))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // its owner ended without a word: as free
        m_bOwned = true;
        return InstanceLockResult::Taken;
    case WAIT_TIMEOUT:
        return InstanceLockResult::HeldElsewhere;
    default:
        return InstanceLockResult::Unavailable;
    }
}
