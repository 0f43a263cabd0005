/*
 * Converts between UTF-16 and code page 932 or UTF-8 with two calls each time: one measures, the
 * other fills a buffer of exactly that size. NarrowCp932Path uses the short form of a path only
 * when the long one cannot be narrowed without loss.
 */
#include "system/WideText.h"

#include <windows.h>

#include <vector>

namespace {

constexpr UINT kCodePage932 = 932;

std::wstring Widen(UINT codePage, const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    // A failed measure gives an empty result, as empty input does.
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], length);
    return wide;
}

}  // namespace

std::wstring WidenCp932(const std::string& cp932)
{
    return Widen(kCodePage932, cp932);
}

std::wstring WidenUtf8(const std::string& utf8)
{
    return Widen(CP_UTF8, utf8);
}

std::string NarrowCp932(const std::wstring& wide, bool* lossy)
{
    if (lossy)
        *lossy = false;
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    // No best fit: a character without its own code (say U+00E9) must not
    // turn into a look-alike that names another file.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    const int length =
        WideCharToMultiByte(kCodePage932, flags, wide.data(), size, nullptr, 0, "?", &usedDefault);
    // A failed measure counts as lossy, so NarrowCp932Path still tries the short form.
    if (length <= 0) {
        if (lossy)
            *lossy = true;
        return std::string();
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(kCodePage932, flags, wide.data(), size, &narrow[0], length, "?", &usedDefault);
    // usedDefault comes from the second call, which wrote the text that is returned.
    if (lossy)
        *lossy = usedDefault != FALSE;
    return narrow;
}

std::string NarrowCp932Path(const std::wstring& path)
{
    bool lossy = false;
    const std::string narrow = NarrowCp932(path, &lossy);
    if (!lossy)
        return narrow;
    // The size counts the terminating zero; 0 means there is no short form, for instance when the
    // file does not exist.
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0)
        return narrow;
    std::vector<wchar_t> shortPath(size);
    if (GetShortPathNameW(path.c_str(), shortPath.data(), size) == 0)
        return narrow;
    bool shortLossy = false;
    const std::string shortNarrow = NarrowCp932(shortPath.data(), &shortLossy);
    // A short form that still needs "?" is no better, so the long lossy text is returned.
    return shortLossy ? narrow : shortNarrow;
}
