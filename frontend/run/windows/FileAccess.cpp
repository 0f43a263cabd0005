#include "run/FileAccess.h"

#include <windows.h>

#include <vector>

#include "system/PathParts.h"
#include "system/RegularFile.h"
#include "system/UniqueHandle.h"
#include "system/WideText.h"

namespace {

// Opened as the run's checks open a file: shared with nobody, so a file
// another program holds open counts as one that does not open; only a file
// on disk (system/RegularFile.h).
UniqueHandle OpenExclusive(const std::string& path, FileUse use)
{
    return OpenRegularFile(path, use, FileSharing::None);
}

}  // namespace

namespace FileAccess {

FirstByte ReadFirstByte(const std::string& path)
{
    FirstByte result;
    const UniqueHandle file = OpenExclusive(path, FileUse::Read);
    if (!file.IsOpen())
        return result;
    result.bOpened = true;
    unsigned char byte = 0;
    DWORD got = 0;
    if (ReadFile(file.Get(), &byte, 1, &got, nullptr) && got == 1)
        result.nByte = byte;
    return result;
}

bool OpensForReading(const std::string& path)
{
    return OpenExclusive(path, FileUse::Read).IsOpen();
}

bool OpensForWriting(const std::string& path)
{
    // The old content stays until the converter's own output replaces it.
    return OpenExclusive(path, FileUse::Write).IsOpen();
}

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    const UniqueHandle file = OpenExclusive(path, FileUse::Empty);
    if (!file.IsOpen())
        return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// One file has one volume and one file index, whatever names lead to it.
bool IsSameFile(const std::string& first, const std::string& second)
{
    const auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        if (path.empty())
            return false;
        const UniqueHandle file(CreateFileW(WidenCp932(path).c_str(), FILE_READ_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                            nullptr));
        return file.IsOpen() && GetFileInformationByHandle(file.Get(), &info) &&
               !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (!identify(first, a) || !identify(second, b))
        return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

// Windows names compare without regard to letter case.
bool IsSameLocation(const std::string& first, const std::string& second)
{
    if (IsSameFile(first, second))
        return true;
    if (first.empty() || second.empty())
        return false;
    const std::wstring a = WidenCp932(FullPath(first));
    const std::wstring b = WidenCp932(FullPath(second));
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// cmd.exe and the shell run a file by its extension: PATHEXT names those
// that run as programs.
bool IsMarkedExecutable(const std::string& path)
{
    const std::wstring name = LastComponent(WidenCp932(path));
    const std::wstring::size_type dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return false;
    const std::wstring extension = name.substr(dot);
    const DWORD size = GetEnvironmentVariableW(L"PATHEXT", nullptr, 0);
    std::wstring list = L".COM;.EXE;.BAT;.CMD";
    if (size > 0) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetEnvironmentVariableW(L"PATHEXT", buffer.data(), size);
        if (length > 0 && length < size)
            list.assign(buffer.data(), length);
    }
    std::wstring::size_type start = 0;
    while (start <= list.size()) {
        std::wstring::size_type end = list.find(L';', start);
        if (end == std::wstring::npos)
            end = list.size();
        if (end > start && CompareStringOrdinal(list.c_str() + start, static_cast<int>(end - start),
                                                extension.c_str(), static_cast<int>(extension.size()),
                                                TRUE) == CSTR_EQUAL)
            return true;
        start = end + 1;
    }
    return false;
}

std::string FullPath(const std::string& path)
{
    // A path the system leaves as it is stays byte for byte as given.
    const std::wstring wide = WidenCp932(path);
    const std::wstring full = ::FullPath(wide);
    return full == wide ? path : NarrowCp932Path(full);
}

bool IsRegularFile(const std::string& path)
{
    return ::IsRegularFile(path);
}

bool EnterFolderOf(const std::string& path)
{
    const std::wstring folder = FolderOf(WidenCp932(FullPath(path)));
    return !folder.empty() && SetCurrentDirectoryW(folder.c_str()) != 0;
}

}  // namespace FileAccess
