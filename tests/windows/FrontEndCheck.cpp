// Drives Trelk_Dump.exe the way a user would, from the Windows side: starts
// it in a start-up directory of its own, finds its dialog by class and
// title, reads and sets controls, presses keys and buttons, reads message
// boxes, and checks the files it leaves. Run under wine by run.sh:
//
//   trelk_frontend_check.exe PROGRAMS FIXTURES WORK
//   trelk_frontend_check.exe --pose WHAT PROGRAMS WORK
//
// PROGRAMS holds Trelk_Dump.exe and trelk_conv.exe; FIXTURES the golden
// files (default.dat, default.prm, blink.mot and the Linux build's dumps
// blink.txt and blink-sorted.txt); WORK is an empty directory. Prints one
// line per check and "N passed, N failed" at the end; exits non-zero when
// a check failed.
//
// --pose shows the dialog for a screenshot (screenshot.sh): WHAT is dialog,
// custom (the custom row chosen), about, message (the filler's message
// box), open or save (the file dialog of a browse button), drop (a file
// dropped on the dialog). It writes WORK\ready once the picture
// stands and ends the program when WORK\done appears.
//
// Run as sort.exe it is a stand-in for the system's sort (wine has none):
// standard input's lines in byte order to standard output.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "settings/ReplacingFile.h"
#include "system/PathParts.h"
#include "system/RegularFile.h"
#include "system/WideText.h"

namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kStepTimeoutMs = 30000;
constexpr DWORD kPollMs = 50;

// The account's name as the program gets it, and so its files' names.
std::wstring UserName()
{
    wchar_t name[256];
    DWORD size = 256;
    if (!GetUserNameW(name, &size))
        return L"Trelk_Conv";
    return name;
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + NarrowCp932(path));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + NarrowCp932(path));
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

void RequireSameBytes(const std::wstring& actual, const std::wstring& expected)
{
    Require(Exists(actual), NarrowCp932(actual) + " was not written");
    Require(ReadBytes(actual) == ReadBytes(expected),
            NarrowCp932(actual) + " differs from " + NarrowCp932(expected));
}

// Waits until the condition holds; false after the time limit.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = kStepTimeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(kPollMs);
    }
    return true;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[1024] = L"";
    // Sent with a limit: a window busy with a run answers once it is done.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                        kStepTimeoutMs, &length);
    return std::wstring(text, length);
}

bool IsDialogClass(HWND window)
{
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return std::wstring(name) == L"#32770";
}

struct DialogSearch {
    DWORD process;
    const std::wstring* caption;
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<DialogSearch*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != search->process || !IsDialogClass(window) || !IsWindowVisible(window))
        return TRUE;
    if (search->owner && GetWindow(window, GW_OWNER) != search->owner)
        return TRUE;
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    if (search->caption && *search->caption != text)
        return TRUE;
    search->found = window;
    return FALSE;
}

// A top-level dialog of the process with this caption (and this owner,
// when one is given).
HWND FindProcessDialog(DWORD process, const std::wstring& caption, HWND owner = nullptr)
{
    DialogSearch search{process, &caption, owner, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A dialog of the process owned by this window, whatever its caption.
HWND FindOwnedDialog(DWORD process, HWND owner)
{
    DialogSearch search{process, nullptr, owner, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Trelk_Dump.exe started in its start-up directory; held before its first
// instruction when made suspended, until Resume.
class App {
public:
    // arguments: the rest of the command line, as a prompt would pass it;
    // startIn: the current directory it gets, when not its own folder.
    explicit App(const std::wstring& directory, bool suspended = false,
                 const std::wstring& arguments = std::wstring(),
                 const std::wstring& startIn = std::wstring())
    {
        std::wstring command = L"\"" + directory + L"\\Trelk_Dump.exe\"";
        if (!arguments.empty())
            command += L" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE,
                            suspended ? CREATE_SUSPENDED : 0, nullptr,
                            (startIn.empty() ? directory : startIn).c_str(), &startup,
                            &m_process))
            throw std::runtime_error("cannot start Trelk_Dump.exe");
        if (!suspended)
            Resume();
    }
    ~App()
    {
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 99);
            // Gone before the next check starts: its instance mutex free.
            WaitForSingleObject(m_process.hProcess, kStepTimeoutMs);
        }
        Resume();
        CloseHandle(m_process.hProcess);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    DWORD Id() const { return m_process.dwProcessId; }
    HANDLE Process() const { return m_process.hProcess; }
    bool HasEnded() const { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_OBJECT_0; }
    void Resume()
    {
        if (!m_process.hThread)
            return;
        ResumeThread(m_process.hThread);
        CloseHandle(m_process.hThread);
        m_process.hThread = nullptr;
    }

    HWND WaitForDialog()
    {
        HWND dialog = nullptr;
        Require(WaitFor([&] { return (dialog = FindProcessDialog(Id(), L"Trelk Dump")) != nullptr; },
                        kStartTimeoutMs),
                "the main dialog did not appear");
        // Its thread is in the dialog's message loop once it answers.
        Require(SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, nullptr) != 0,
                "the main dialog does not answer");
        return dialog;
    }

    // The exit code once the program has ended.
    DWORD WaitForExit(DWORD timeoutMs = kStepTimeoutMs)
    {
        Require(WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0,
                "the program did not end");
        DWORD code = 0;
        GetExitCodeProcess(m_process.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION m_process{};
};

HWND FocusOf(HWND dialog)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

// A key as the keyboard gives it, to the control with the focus; the
// dialog's message loop sees it as typed.
void PressKey(HWND dialog, WPARAM key)
{
    const HWND focus = FocusOf(dialog);
    Require(focus != nullptr, "nothing has the focus");
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(focus, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(focus, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

// A button pressed, without waiting for what it does.
void Click(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Until every message before this one is handled: a run blocks the dialog.
void WaitUntilIdle(HWND dialog)
{
    Require(SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, nullptr) != 0,
            "the dialog stays busy");
}

// The text of a message box (its static text has the identifier 0xFFFF).
std::wstring MessageText(HWND box)
{
    return WindowText(GetDlgItem(box, 0xFFFF));
}

class Checks {
public:
    Checks(std::wstring programs, std::wstring fixtures, std::wstring work)
        : m_programs(std::move(programs)), m_fixtures(std::move(fixtures)), m_work(std::move(work)),
          m_user(UserName())
    {
    }

    void Run(const char* name, const std::function<void()>& check)
    {
        try {
            check();
            ++m_passed;
            std::printf("passed: %s\n", name);
        } catch (const std::exception& error) {
            ++m_failed;
            std::printf("FAILED: %s: %s\n", name, error.what());
        }
        std::fflush(stdout);
    }

    int Summary() const
    {
        std::printf("%d passed, %d failed\n", m_passed, m_failed);
        return m_failed == 0 ? 0 : 1;
    }

    // A start-up directory with the two programs in it.
    std::wstring StartDirectory(const std::wstring& name) const
    {
        const std::wstring directory = m_work + L"\\" + name;
        CreateDirectoryW(directory.c_str(), nullptr);
        for (const wchar_t* program : {L"Trelk_Dump.exe", L"trelk_conv.exe"})
            Require(CopyFileW((m_programs + L"\\" + program).c_str(),
                              (directory + L"\\" + program).c_str(), FALSE) != 0,
                    "cannot copy the programs");
        return directory;
    }

    std::wstring Fixture(const wchar_t* name) const { return m_fixtures + L"\\" + name; }
    std::wstring UserFile(const std::wstring& directory, const wchar_t* extension) const
    {
        return directory + L"\\" + m_user + L"." + extension;
    }

    // The input, a copy of blink.mot, and the default settings naming it
    // in the start-up directory.
    void PlaceInputAndSettings(const std::wstring& directory, const std::wstring& input,
                               bool sort) const
    {
        Require(CopyFileW(Fixture(L"blink.mot").c_str(), input.c_str(), FALSE) != 0,
                "cannot copy the input");
        WriteBytes(UserFile(directory, L"dat"), Settings(input, sort));
    }

    // The default settings with item 1 (the input file) and item 11 (sort).
    std::string Settings(const std::wstring& input, bool sort) const
    {
        std::string settings = ReadBytes(Fixture(L"default.dat"));
        const std::string path = NarrowCp932(input);
        Require(path.size() < 255, "input path too long for a one-byte length");
        // Item 1 is the empty text (one byte 00) at the start; item 11 is
        // the 32-bit number just before item 12, the S0 format of 0x19 bytes.
        settings = std::string(1, static_cast<char>(path.size())) + path + settings.substr(1);
        const std::string s0 = "\x19Header Information : \"%s\"";
        const std::string::size_type at = settings.find(s0);
        Require(at != std::string::npos && at >= 4, "default.dat is not the default file");
        settings[at - 4] = sort ? 1 : 0;
        return settings;
    }

    const std::wstring m_programs;
    const std::wstring m_fixtures;
    const std::wstring m_work;
    const std::wstring m_user;

private:
    int m_passed = 0;
    int m_failed = 0;
};

// First start, nothing changed, closed with Esc: the default settings file.
void FirstStartWritesTheDefaults(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"first");
    App app(directory);
    const HWND dialog = app.WaitForDialog();
    Require(GetDlgCtrlID(FocusOf(dialog)) == IDC_EXECUTE, "the focus is not on 実行");
    Require(WindowText(GetDlgItem(dialog, IDC_OUTPUT_EXT)) == L"txt", "edit 1006 does not show txt");
    Require(WindowText(GetDlgItem(dialog, IDC_S0_FORMAT)) == L"Header Information : \"%s\"",
            "edit 1021 does not show the S0 default");
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
    RequireSameBytes(checks.UserFile(directory, L"dat"), checks.Fixture(L"default.dat"));
}

// A settings file naming the input, and the space bar on 実行, focused at
// open (wine, unlike Windows, does not make a push button that gets the
// focus at open the default one, so Enter would go to 1015 there): the
// dump and the parameter file as the Linux build writes them. The output
// name is derived from the input's. A sort.bat lies next to the input, in
// the current directory, where cmd.exe would look for a bare "sort" first:
// it must never run; the system directory's sort.exe sorts.
void ExecuteWritesDumpAndParameters(const Checks& checks, const std::wstring& startName,
                                    const std::wstring& inputName, bool sort)
{
    const std::wstring directory = checks.StartDirectory(startName);
    const std::wstring input = directory + L"\\" + inputName + L".mot";
    checks.PlaceInputAndSettings(directory, input, sort);
    WriteBytes(directory + L"\\sort.bat", "mkdir planted\r\n");

    App app(directory);
    const HWND dialog = app.WaitForDialog();
    Require(WindowText(GetDlgItem(dialog, IDC_INPUT)) == input, "edit 1000 does not show the input");
    Require(GetDlgCtrlID(FocusOf(dialog)) == IDC_EXECUTE, "the focus is not on 実行");
    PressKey(dialog, VK_SPACE);
    WaitUntilIdle(dialog);
    Require(FindProcessDialog(app.Id(), L"Trelk_Dump", dialog) == nullptr,
            "the run showed a message");
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");

    const std::wstring output = directory + L"\\" + inputName + L".txt";
    RequireSameBytes(output, checks.Fixture(sort ? L"blink-sorted.txt" : L"blink.txt"));
    RequireSameBytes(checks.UserFile(directory, L"prm"), checks.Fixture(L"default.prm"));
    if (sort)
        RequireSameBytes(checks.UserFile(directory, L"txt"), checks.Fixture(L"blink.txt"));
    Require(!Exists(directory + L"\\injected") && !Exists(checks.m_work + L"\\injected"),
            "a command hidden in a name was run");
    Require(!Exists(directory + L"\\planted"), "the sort.bat next to the input was run");
}

// The filler "G": its message, in Japanese, under the program's name.
HWND ShowFillerMessage(App& app, HWND dialog)
{
    SendMessageTimeoutW(GetDlgItem(dialog, IDC_FILLER), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(L"G"), SMTO_NORMAL, kStepTimeoutMs, nullptr);
    Click(dialog, IDC_EXECUTE);
    HWND box = nullptr;
    Require(WaitFor([&] { return (box = FindProcessDialog(app.Id(), L"Trelk_Dump", dialog)) != nullptr; }),
            "no message box appeared");
    Require(MessageText(box) == WidenUtf8("詰草数値に誤りがあります！"),
            "the message box shows another text");
    return box;
}

void FillerGGivesItsMessage(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"filler");
    const std::wstring input = directory + L"\\in.mot";
    checks.PlaceInputAndSettings(directory, input, false);
    App app(directory);
    const HWND dialog = app.WaitForDialog();
    const HWND box = ShowFillerMessage(app, dialog);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    Require(WaitFor([&] { return !IsWindow(box); }), "the message box stays");
    // The output was only made sure of, never written: the converter never ran.
    Require(Exists(directory + L"\\in.txt") && ReadBytes(directory + L"\\in.txt").empty(),
            "the output was written");
    Require(!Exists(checks.UserFile(directory, L"prm")), "the parameter file was written");
    PressKey(dialog, VK_ESCAPE);
    app.WaitForExit();
}

// The message box a run shows, checked for its text and closed.
void RequireRunMessage(App& app, HWND dialog, const char* text)
{
    HWND box = nullptr;
    Require(WaitFor([&] { return (box = FindProcessDialog(app.Id(), L"Trelk_Dump", dialog)) != nullptr; }),
            "no message box appeared");
    Require(MessageText(box) == WidenUtf8(text),
            "the message box shows another text: " + NarrowCp932(MessageText(box)));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    Require(WaitFor([&] { return !IsWindow(box); }), "the message box stays");
}

// Without the system's sort.exe the run says so; it never takes another
// sort, and the output is not passed off as sorted.
void MissingSortIsReported(const Checks& checks, const std::wstring& systemSort)
{
    const std::wstring directory = checks.StartDirectory(L"nosort");
    const std::wstring input = directory + L"\\in.mot";
    checks.PlaceInputAndSettings(directory, input, true);
    WriteBytes(directory + L"\\sort.bat", "mkdir planted\r\n");
    const std::wstring saved = systemSort + L".saved";
    Require(MoveFileExW(systemSort.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING) != 0,
            "cannot move the system's sort.exe aside");
    struct PutBack {
        const std::wstring& from;
        const std::wstring& to;
        ~PutBack() { MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING); }
    } putBack{saved, systemSort};

    App app(directory);
    const HWND dialog = app.WaitForDialog();
    Click(dialog, IDC_EXECUTE);
    RequireRunMessage(app, dialog, "ソートプログラムを起動できません！");
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
    Require(ReadBytes(directory + L"\\in.txt").empty(), "something was sorted into the output");
    Require(!Exists(directory + L"\\planted"), "the sort.bat next to the input was run");
}

// A load file whose bytes spell a command, dumped to a .bat with "open the
// output" ticked: the dump is written, but never opened, which would run it.
void DumpThatWouldRunIsNotOpened(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"opened");
    const std::wstring input = directory + L"\\in.mot";
    checks.PlaceInputAndSettings(directory, input, false);
    WriteBytes(input, "S1110000266D6B6469722050574E4544260000\r\n");

    App app(directory);
    const HWND dialog = app.WaitForDialog();
    SendMessageW(GetDlgItem(dialog, IDC_OUTPUT_EXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"bat"));
    SendMessageW(GetDlgItem(dialog, IDC_OPEN_OUTPUT), BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog, IDC_EXECUTE);
    RequireRunMessage(app, dialog, "出力ファイルは実行される種類のファイルなので開きません！");
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
    Require(ReadBytes(directory + L"\\in.bat").find("&mkdir PWNED&") != std::string::npos,
            "the dump was not written");
    Sleep(1000);  // what a started batch file would have done by now
    Require(!Exists(directory + L"\\PWNED") && !Exists(checks.m_work + L"\\PWNED"),
            "the dump was run");
}

// A device or a named pipe is no file for a run: reading one could wait for
// ever, and a dump written to NUL is gone. Each is refused with the message
// of the file it stands for.
void DevicesAreRefused(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"devices");
    const std::wstring input = directory + L"\\in.mot";
    checks.PlaceInputAndSettings(directory, input, false);
    App app(directory);
    const HWND dialog = app.WaitForDialog();
    const HWND inputEdit = GetDlgItem(dialog, IDC_INPUT);
    for (const wchar_t* device : {L"CON", L"NUL", L"\\\\.\\pipe\\trelk-none"}) {
        SendMessageW(inputEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(device));
        Click(dialog, IDC_EXECUTE);
        RequireRunMessage(app, dialog, "入力ファイルに誤りがあります！");
    }
    // The check box's handler shows the values again: the input goes back
    // in after it.
    // Sent, not posted: the handler has run when the call returns (a posted
    // click could run after the input is set and show the old one again).
    SendMessageW(GetDlgItem(dialog, IDC_SAME_AS_INPUT), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SAME_AS_INPUT, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_SAME_AS_INPUT)),
                        SMTO_NORMAL, kStepTimeoutMs, nullptr);
    SendMessageW(inputEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(input.c_str()));
    for (const wchar_t* device : {L"NUL", L"CON"}) {
        SendMessageW(GetDlgItem(dialog, IDC_OUTPUT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(device));
        Click(dialog, IDC_EXECUTE);
        RequireRunMessage(app, dialog, "出力ファイルに誤りがあります！");
    }
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
    Require(!Exists(checks.UserFile(directory, L"prm")), "the run went on to the parameter file");
}

// A settings text far longer than an edit holds is shown cut, but goes back
// to the settings file whole: nothing is cut without a word.
void HugeSettingsItemComesBackWhole(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"huge");
    const std::wstring input = directory + L"\\in.mot";
    checks.PlaceInputAndSettings(directory, input, false);
    std::string settings = ReadBytes(checks.UserFile(directory, L"dat"));
    const std::string s0 = "\x19Header Information : \"%s\"";
    const std::string::size_type at = settings.find(s0);
    Require(at != std::string::npos, "no S0 item in the settings");
    const std::string text(200000, 'h');
    std::string item = "\xFF\xFF\xFF";
    for (int shift = 0; shift < 32; shift += 8)
        item += static_cast<char>((text.size() >> shift) & 0xFF);
    settings.replace(at, s0.size(), item + text);
    WriteBytes(checks.UserFile(directory, L"dat"), settings);

    App app(directory);
    const HWND dialog = app.WaitForDialog();
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
    Require(ReadBytes(checks.UserFile(directory, L"dat")) == settings,
            "the settings file did not keep the long item whole");
}

// The file dialog a browse button opened, owned by the main dialog.
HWND WaitForFileDialog(App& app, HWND dialog)
{
    HWND box = nullptr;
    Require(WaitFor([&] { return (box = FindOwnedDialog(app.Id(), dialog)) != nullptr; }),
            "no file dialog appeared");
    return box;
}

// A name typed into the file dialog's name box (it has the focus when the
// dialog opens) and OK pressed.
void ChooseInFileDialog(HWND box, const std::wstring& name)
{
    HWND nameBox = nullptr;
    Require(WaitFor([&] { return (nameBox = FocusOf(box)) != nullptr && IsChild(box, nameBox); }),
            "the file dialog's name box has no focus");
    Require(SendMessageTimeoutW(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                                SMTO_NORMAL, kStepTimeoutMs, nullptr) != 0,
            "the file dialog's name box does not answer");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    Require(WaitFor([&] { return !IsWindow(box); }), "the file dialog stays open");
}

// The Open dialog gives the full path of the file chosen, and its folder
// becomes the current directory: a relative input typed afterwards means a
// file there. The settings stay in the start-up directory.
void BrowseMovesTheCurrentDirectory(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"browse");
    const std::wstring data = directory + L"\\data";
    CreateDirectoryW(data.c_str(), nullptr);
    CopyFileW(checks.Fixture(L"blink.mot").c_str(), (data + L"\\picked.mot").c_str(), FALSE);
    CopyFileW(checks.Fixture(L"blink.mot").c_str(), (data + L"\\relative.mot").c_str(), FALSE);

    App app(directory);
    const HWND dialog = app.WaitForDialog();
    Click(dialog, IDC_BROWSE_INPUT);
    ChooseInFileDialog(WaitForFileDialog(app, dialog), data + L"\\picked.mot");
    WaitUntilIdle(dialog);
    Require(WindowText(GetDlgItem(dialog, IDC_INPUT)) == data + L"\\picked.mot",
            "edit 1000 does not show the chosen file");

    Require(SendMessageTimeoutW(GetDlgItem(dialog, IDC_INPUT), WM_SETTEXT, 0,
                                reinterpret_cast<LPARAM>(L"relative.mot"), SMTO_NORMAL, kStepTimeoutMs,
                                nullptr) != 0,
            "the main dialog does not answer");
    Click(dialog, IDC_EXECUTE);
    WaitUntilIdle(dialog);
    Require(FindProcessDialog(app.Id(), L"Trelk_Dump", dialog) == nullptr,
            "the run showed a message");
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
    RequireSameBytes(data + L"\\relative.txt", checks.Fixture(L"blink.txt"));
    RequireSameBytes(checks.UserFile(directory, L"prm"), checks.Fixture(L"default.prm"));
    Require(Exists(checks.UserFile(directory, L"dat")), "the settings were not saved");
}

// A second start while a message box is open: it ends, and the box is in
// front. Then with the dialog minimised: it is restored.
void SecondStartBringsTheFirstForward(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"second");
    const std::wstring input = directory + L"\\in.mot";
    checks.PlaceInputAndSettings(directory, input, false);
    App first(directory);
    const HWND dialog = first.WaitForDialog();
    const HWND box = ShowFillerMessage(first, dialog);
    SetForegroundWindow(GetDesktopWindow());
    {
        App second(directory);
        Require(second.WaitForExit() == 0, "the second start failed");
    }
    Require(WaitFor([&] { return GetForegroundWindow() == box; }),
            "the first instance's message box is not in front");
    Require(FindProcessDialog(first.Id(), L"Trelk Dump") == dialog, "the first dialog is gone");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    Require(WaitFor([&] { return !IsWindow(box); }), "the message box stays");

    ShowWindow(dialog, SW_MINIMIZE);
    Require(WaitFor([&] { return IsIconic(dialog) != FALSE; }), "the dialog does not minimise");
    {
        App second(directory);
        Require(second.WaitForExit() == 0, "the second start failed");
    }
    Require(WaitFor([&] { return !IsIconic(dialog); }), "the minimised dialog was not restored");
    Require(WaitFor([&] { return GetForegroundWindow() == dialog; }), "the dialog is not in front");
    PressKey(dialog, VK_ESCAPE);
    Require(first.WaitForExit() == 0, "the first instance failed");
}

// A run the check started with a posted click: done once its output is
// the expected dump (a message sent meanwhile is answered before the click).
void RequireRunWrote(const std::wstring& output, const std::wstring& expected)
{
    WaitFor([&] { return Exists(output) && ReadBytes(output) == ReadBytes(expected); });
    RequireSameBytes(output, expected);
}

std::wstring InputShown(HWND dialog)
{
    return WindowText(GetDlgItem(dialog, IDC_INPUT));
}

// A file on the command line (relative to the directory the program was
// started in, with cmd.exe's metacharacters in its name; the arguments
// after it ignored) is the input, and its dump is the Linux build's. Such a
// start keeps its files in the program's folder, as Explorer starts it
// anywhere. A second start with a file hands it over and ends; while the
// first has a message box open, the file waits for the box to close.
void FileOnTheCommandLineIsTheInput(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"command line");
    const std::wstring data = checks.m_work + L"\\data";
    CreateDirectoryW(data.c_str(), nullptr);
    const std::wstring name = L"in & (x) %OS% ^.mot";
    CopyFileW(checks.Fixture(L"blink.mot").c_str(), (data + L"\\" + name).c_str(), FALSE);
    const std::wstring other = checks.m_work + L"\\handed over.mot";
    const std::wstring waiting = checks.m_work + L"\\waiting.mot";
    CopyFileW(checks.Fixture(L"blink.mot").c_str(), other.c_str(), FALSE);
    CopyFileW(checks.Fixture(L"blink.mot").c_str(), waiting.c_str(), FALSE);

    App first(directory, false, L"\"data\\" + name + L"\" ignored.mot -x", directory + L"\\..");
    const HWND dialog = first.WaitForDialog();
    Require(InputShown(dialog) == data + L"\\" + name, "edit 1000 does not show the file");
    Click(dialog, IDC_EXECUTE);
    RequireRunWrote(data + L"\\in & (x) %OS% ^.txt", checks.Fixture(L"blink.txt"));
    Require(FindProcessDialog(first.Id(), L"Trelk_Dump", dialog) == nullptr,
            "the run showed a message");

    {
        App second(directory, false, L"\"handed over.mot\"", checks.m_work);
        Require(second.WaitForExit() == 0, "the second start failed");
    }
    Require(WaitFor([&] { return InputShown(dialog) == other; }),
            "the handed-over file is not the input");

    const HWND box = ShowFillerMessage(first, dialog);
    {
        App third(directory, false, L"waiting.mot", checks.m_work);
        Require(third.WaitForExit() == 0, "the start during a message box failed");
    }
    Require(InputShown(dialog) == other, "the input changed under the message box");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    Require(WaitFor([&] { return !IsWindow(box); }), "the message box stays");
    Require(WaitFor([&] { return InputShown(dialog) == waiting; }),
            "the file that waited was not taken");
    PressKey(dialog, VK_ESCAPE);
    Require(first.WaitForExit() == 0, "the first instance failed");
    Require(Exists(checks.UserFile(directory, L"dat")),
            "the settings were not saved in the program's folder");
    Require(!Exists(checks.UserFile(checks.m_work, L"dat")) && !Exists(checks.UserFile(data, L"dat")),
            "settings saved outside the program's folder");
    RequireSameBytes(checks.UserFile(directory, L"prm"), checks.Fixture(L"default.prm"));
}

// An HDROP as the shell makes one for a drop at a point of the window's
// client area: DROPFILES, then the wide names, each ending in a zero, and
// one more zero. It is placed in the dialog's own process, where the dialog
// reads it: a memory handle of this process means nothing there.
HDROP RemoteDrop(HANDLE process, POINT at, const std::vector<std::wstring>& names)
{
    std::wstring list;
    for (const std::wstring& name : names)
        list += name + L'\0';
    list += L'\0';
    std::vector<char> block(sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.pt = at;
    header.fNC = FALSE;
    header.fWide = TRUE;
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, list.data(), list.size() * sizeof(wchar_t));
    void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    Require(remote != nullptr, "cannot place the drop in the dialog's process");
    Require(WriteProcessMemory(process, remote, block.data(), block.size(), nullptr) != 0,
            "cannot write the drop");
    return static_cast<HDROP>(remote);
}

// The middle of a control, in the dialog's client coordinates.
POINT MiddleOf(HWND dialog, int id)
{
    RECT area{};
    GetWindowRect(GetDlgItem(dialog, id), &area);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Sent, where the shell posts it: a posted message would be handled after
// a message the check sends next.
void DropOn(App& app, HWND dialog, POINT at, const std::vector<std::wstring>& names)
{
    const HDROP drop = RemoteDrop(app.Process(), at, names);
    Require(SendMessageTimeoutW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0, SMTO_NORMAL,
                                kStepTimeoutMs, nullptr) != 0,
            "the dialog does not take the drop");
}

// Files dropped from Explorer: the first of several is the input, a folder
// changes nothing, and one dropped on the enabled output edit is the output,
// which the run then asks about overwriting and writes.
void DroppedFileGoesWhereItLands(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"drop");
    const std::wstring data = directory + L"\\dropped here";
    CreateDirectoryW(data.c_str(), nullptr);
    const std::wstring input = data + L"\\in & (x).mot";
    const std::wstring output = data + L"\\out.txt";
    CopyFileW(checks.Fixture(L"blink.mot").c_str(), input.c_str(), FALSE);
    WriteBytes(output, "old");

    App app(directory);
    const HWND dialog = app.WaitForDialog();
    DropOn(app, dialog, POINT{4, 4}, {input, output});
    Require(InputShown(dialog) == input, "edit 1000 does not show the dropped file");
    DropOn(app, dialog, MiddleOf(dialog, IDC_INPUT), {data});
    Require(InputShown(dialog) == input, "a dropped folder changed the input");

    // Ticked, the output edit is disabled: a drop there is the input's.
    DropOn(app, dialog, MiddleOf(dialog, IDC_OUTPUT), {output});
    Require(InputShown(dialog) == output, "a drop on the disabled output edit is not the input");
    DropOn(app, dialog, MiddleOf(dialog, IDC_INPUT), {input});
    Require(SendMessageTimeoutW(GetDlgItem(dialog, IDC_SAME_AS_INPUT), BM_CLICK, 0, 0, SMTO_NORMAL,
                                kStepTimeoutMs, nullptr) != 0,
            "check box 1013 does not answer");
    DropOn(app, dialog, MiddleOf(dialog, IDC_OUTPUT), {output});
    Require(WindowText(GetDlgItem(dialog, IDC_OUTPUT)) == output,
            "edit 1002 does not show the file dropped on it");
    Require(InputShown(dialog) == input, "the drop on the output edit changed the input");

    Click(dialog, IDC_EXECUTE);
    HWND box = nullptr;
    Require(WaitFor([&] { return (box = FindProcessDialog(app.Id(), L"Trelk_Dump", dialog)) != nullptr; }),
            "no overwrite question for the dropped output");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    Require(WaitFor([&] { return !IsWindow(box); }), "the question stays");
    RequireRunWrote(output, checks.Fixture(L"blink.txt"));
    PressKey(dialog, VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
}

BOOL CALLBACK CountMainDialog(HWND window, LPARAM count)
{
    wchar_t text[64] = L"";
    GetWindowTextW(window, text, 64);
    if (IsDialogClass(window) && IsWindowVisible(window) && std::wstring(text) == L"Trelk Dump")
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Main dialogs shown on the desktop, of any process.
int CountMainDialogs()
{
    int count = 0;
    EnumWindows(CountMainDialog, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Many starts at the same moment in one start-up directory, before any of
// them has a window: exactly one opens the dialog, the others hand over to
// it and end with success, try after try. Two dialogs would share the
// parameter and sort files, and overlapping runs would mix their output.
void ManyStartsAtOnceOpenOneDialog(const Checks& checks)
{
    constexpr int kTries = 5;
    constexpr int kStarts = 8;
    const std::wstring directory = checks.StartDirectory(L"race");
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const std::string where = "try " + std::to_string(attempt) + ": ";
        std::vector<std::unique_ptr<App>> starts;
        // Made held, then let go together: as close as starts can come.
        for (int i = 0; i < kStarts; ++i)
            starts.push_back(std::make_unique<App>(directory, true));
        for (auto& app : starts)
            app->Resume();
        const auto ended = [&] {
            return std::count_if(starts.begin(), starts.end(), [](auto& app) { return app->HasEnded(); });
        };
        // Until all but one have ended with one dialog up, or a second
        // dialog shows: once the others are gone, none can follow.
        int dialogsSeen = 0;
        WaitFor([&] {
            dialogsSeen = std::max(dialogsSeen, CountMainDialogs());
            return dialogsSeen > 1 || (ended() == kStarts - 1 && dialogsSeen == 1);
        }, 2 * kStartTimeoutMs);
        Require(dialogsSeen == 1, where + std::to_string(dialogsSeen) + " dialogs of "
                                      + std::to_string(kStarts) + " starts at once");
        for (auto& app : starts) {
            if (app->HasEnded()) {
                Require(app->WaitForExit() == 0, where + "a start that handed over failed");
                continue;
            }
            PressKey(app->WaitForDialog(), VK_ESCAPE);
            Require(app->WaitForExit() == 0, where + "the one instance failed");
        }
        RequireSameBytes(checks.UserFile(directory, L"dat"), checks.Fixture(L"default.dat"));
    }
}

// Run as sort.exe: the lines of standard input in byte order.
int SortStandIn()
{
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line + "\n");
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const std::string& line : lines)
        sorted += line;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), sorted.data(), static_cast<DWORD>(sorted.size()),
              &written, nullptr);
    return 0;
}

std::wstring ModulePath()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

}  // namespace

// The dialog in one of its states until the screenshot is taken.
int Pose(const std::wstring& what, const std::wstring& programs, const std::wstring& work)
{
    const Checks checks(programs, L"", work);
    const std::wstring directory = checks.StartDirectory(L"pose-" + what);
    App app(directory);
    const HWND dialog = app.WaitForDialog();
    if (what == L"custom") {
        const HWND list = GetDlgItem(dialog, IDC_FORMAT_PRESET);
        SendMessageW(list, CB_SETCURSEL, 16, 0);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FORMAT_PRESET, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    } else if (what == L"about") {
        PostMessageW(dialog, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        Require(WaitFor([&] {
                    return FindProcessDialog(app.Id(), WidenUtf8("Trelk_Dumpのﾊﾞｰｼﾞｮﾝ情報"), dialog);
                }),
                "no about box appeared");
    } else if (what == L"open" || what == L"save") {
        if (what == L"save")
            PostMessageW(GetDlgItem(dialog, IDC_SAME_AS_INPUT), BM_CLICK, 0, 0);
        Click(dialog, what == L"open" ? IDC_BROWSE_INPUT : IDC_BROWSE_OUTPUT);
        WaitForFileDialog(app, dialog);
    } else if (what == L"drop") {
        const std::wstring input = directory + L"\\blink.mot";
        WriteBytes(input, "S9030000FC\r\n");
        DropOn(app, dialog, POINT{4, 4}, {input});
    } else if (what == L"message") {
        const std::wstring input = directory + L"\\in.mot";
        WriteBytes(input, "S9030000FC\r\n");
        SendMessageW(GetDlgItem(dialog, IDC_INPUT), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(input.c_str()));
        ShowFillerMessage(app, dialog);
    }
    Sleep(500);  // painted
    WriteBytes(work + L"\\ready", "");
    WaitFor([&] { return Exists(work + L"\\done"); }, 60000);
    return 0;
}

// ---- The settings file's save and the system primitives under Windows ----
// The save replaces the settings file with ReplaceFileW: the new file keeps
// the old one's attributes (and security and creation time, which wine
// does not model); a read-only file is refused and stays as it was. A
// shortcut (.lnk) is a file of its own that opening does not follow, so
// nothing follows one here. Path parts split at "\", "/" and a drive's
// ":", never at the trail byte 0x5C of a code page 932 character.

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

DWORD AttributesOf(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    Require(attributes != INVALID_FILE_ATTRIBUTES, NarrowCp932(path) + " is missing");
    return attributes;
}

// Saves these bytes with ReplacingFile; the result of Open and of Commit.
bool SaveWith(const std::wstring& path, const std::string& bytes)
{
    ReplacingFile file(NarrowCp932(path));
    return file.Open() && file.File().Write(bytes.data(), bytes.size()) && file.Commit();
}

// Hidden and system, the settings file stays so after the program's save
// at its end, with the same content and no temporary file left.
void HiddenSettingsFileStaysHidden(const Checks& checks)
{
    const std::wstring directory = checks.StartDirectory(L"hidden");
    const std::wstring settings = checks.UserFile(directory, L"dat");
    WriteBytes(settings, ReadBytes(checks.Fixture(L"default.dat")));
    Require(SetFileAttributesW(settings.c_str(), kHiddenSystem) != 0, "cannot hide the settings");
    App app(directory);
    PressKey(app.WaitForDialog(), VK_ESCAPE);
    Require(app.WaitForExit() == 0, "the program failed");
    Require((AttributesOf(settings) & kHiddenSystem) == kHiddenSystem,
            "the saved settings file is no longer hidden and system");
    RequireSameBytes(settings, checks.Fixture(L"default.dat"));
    Require(!Exists(settings + L".tmp"), "the temporary file was left");
}

// The check program's current directory, back as it was on every way out.
class CurrentDirectoryKept {
public:
    CurrentDirectoryKept() { GetCurrentDirectoryW(MAX_PATH, m_path); }
    ~CurrentDirectoryKept() { SetCurrentDirectoryW(m_path); }
    CurrentDirectoryKept(const CurrentDirectoryKept&) = delete;
    CurrentDirectoryKept& operator=(const CurrentDirectoryKept&) = delete;

private:
    wchar_t m_path[MAX_PATH] = L"";
};

struct ReplaceCase {
    const wchar_t* name;
    DWORD attributes;  // of the old file; 0: there is none
    bool saves;
    DWORD kept;        // attributes the file has afterwards (of these bits)
};

// A relative name too (the current directory is the work folder).
void ReplacingKeepsAttributesAndRefusesReadOnly(const Checks& checks)
{
    const std::wstring folder = checks.m_work + L"\\replacing";
    CreateDirectoryW(folder.c_str(), nullptr);
    const CurrentDirectoryKept kept;
    Require(SetCurrentDirectoryW(folder.c_str()) != 0, "cannot enter the work folder");
    const DWORD watched = kHiddenSystem | FILE_ATTRIBUTE_READONLY;
    const ReplaceCase cases[] = {
        {L"plain.dat", FILE_ATTRIBUTE_NORMAL, true, 0},
        {L"hidden.dat", FILE_ATTRIBUTE_HIDDEN, true, FILE_ATTRIBUTE_HIDDEN},
        {L"both.dat", kHiddenSystem, true, kHiddenSystem},
        {L"readonly.dat", FILE_ATTRIBUTE_READONLY, false, FILE_ATTRIBUTE_READONLY},
        {L"new.dat", 0, true, 0},
    };
    for (const ReplaceCase& c : cases) {
        const std::string label = NarrowCp932(c.name) + ": ";
        for (const std::wstring& path : {folder + L"\\" + c.name, std::wstring(c.name)}) {
            const std::wstring full = folder + L"\\" + c.name;
            SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(full.c_str());
            if (c.attributes != 0) {
                WriteBytes(full, "old");
                SetFileAttributesW(full.c_str(), c.attributes);
            }
            Require(SaveWith(path, "new") == c.saves, label + (c.saves ? "not saved" : "saved"));
            Require((AttributesOf(full) & watched) == c.kept, label + "other attributes");
            Require(ReadBytes(full) == (c.saves ? "new" : "old"), label + "other content");
            Require(!Exists(full + L".tmp"), label + "the temporary file was left");
        }
    }
}

// Devices and folders never open, for any use; a file on disk opens as
// each use says.
void OnlyDiskFilesOpen(const Checks& checks)
{
    const std::wstring folder = checks.m_work + L"\\regular";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (FileUse use : {FileUse::Read, FileUse::Write, FileUse::Empty, FileUse::CreateNew}) {
        for (const std::wstring& path : {std::wstring(L"NUL"), std::wstring(L"CON"), folder})
            Require(!OpenRegularFile(NarrowCp932(path), use, FileSharing::None).IsOpen(),
                    NarrowCp932(path) + " opened");
    }
    Require(!IsRegularFile("NUL") && !IsRegularFile(NarrowCp932(folder)), "NUL or a folder is a file");
    const std::wstring file = folder + L"\\f.dat";
    WriteBytes(file, "old");
    Require(IsRegularFile(NarrowCp932(file)), "a file is not a file");
    Require(!OpenRegularFile(NarrowCp932(file), FileUse::CreateNew, FileSharing::None).IsOpen(),
            "a new file replaced an existing one");
    // Each opened and closed again before the file is read.
    Require(OpenRegularFile(NarrowCp932(file), FileUse::Write, FileSharing::None).IsOpen(),
            "an existing file does not open for writing");
    Require(ReadBytes(file) == "old", "writing did not keep the content");
    Require(OpenRegularFile(NarrowCp932(file), FileUse::Empty, FileSharing::None).IsOpen(),
            "an existing file does not open to be emptied");
    Require(ReadBytes(file).empty(), "emptying did not empty");
}

struct PartsCase {
    const char* path;  // UTF-8
    const char* folder;
    const char* name;
};

void PathPartsSplitAtWindowsSeparators(const Checks&)
{
    const PartsCase cases[] = {
        {"C:\\d\\f.dat", "C:\\d", "f.dat"},
        {"C:\\f.dat", "C:\\", "f.dat"},
        {"C:f.dat", "C:", "f.dat"},
        {"\\f.dat", "\\", "f.dat"},
        {"d/e\\f", "d/e", "f"},
        {"\\\\server\\share\\f", "\\\\server\\share", "f"},
        {"f.dat", "", "f.dat"},
        {"d\\", "d", ""},
        {"開始ソ\\入力ソ", "開始ソ", "入力ソ"},
        {"ソ", "", "ソ"},
    };
    for (const PartsCase& c : cases) {
        const std::wstring wide = WidenUtf8(c.path);
        Require(FolderOf(wide) == WidenUtf8(c.folder) && LastComponent(wide) == WidenUtf8(c.name),
                std::string("UTF-16 parts of ") + NarrowCp932(wide));
        const std::string cp932 = NarrowCp932(wide);
        Require(FolderOf(cp932) == NarrowCp932(WidenUtf8(c.folder)) &&
                    LastComponent(cp932) == NarrowCp932(WidenUtf8(c.name)),
                "code page 932 parts of " + cp932);
    }
}

void RunSystemChecks(Checks& checks)
{
    checks.Run("a hidden system settings file stays so after the save",
               [&] { HiddenSettingsFileStaysHidden(checks); });
    checks.Run("the save keeps attributes and refuses a read-only file",
               [&] { ReplacingKeepsAttributesAndRefusesReadOnly(checks); });
    checks.Run("only files on disk open", [&] { OnlyDiskFilesOpen(checks); });
    checks.Run("path parts split at the Windows separators",
               [&] { PathPartsSplitAtWindowsSeparators(checks); });
}
// ---- end of the settings file's save and the system primitives ----

int main()
{
    const std::wstring self = ModulePath();
    const std::wstring::size_type slash = self.find_last_of(L'\\');
    if (_wcsicmp(self.c_str() + slash + 1, L"sort.exe") == 0)
        return SortStandIn();

    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count == 5 && std::wstring(arguments[1]) == L"--pose") {
        try {
            return Pose(arguments[2], arguments[3], arguments[4]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    if (count != 4) {
        std::fprintf(stderr, "usage: trelk_frontend_check PROGRAMS FIXTURES WORK\n");
        return 2;
    }
    Checks checks(arguments[1], arguments[2], arguments[3]);
    LocalFree(arguments);

    // The stand-in sort, where the system's own is looked for.
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring systemSort = std::wstring(system, length) + L"\\sort.exe";
    if (length == 0 || length >= MAX_PATH || !CopyFileW(self.c_str(), systemSort.c_str(), FALSE)) {
        std::fprintf(stderr, "cannot place the stand-in sort.exe in the system directory\n");
        return 2;
    }

    checks.Run("first start closed with Esc writes the default settings",
               [&] { FirstStartWritesTheDefaults(checks); });
    checks.Run("Execute writes the dump and the parameter file (cmd.exe)",
               [&] { ExecuteWritesDumpAndParameters(checks, L"plain", L"in", false); });
    checks.Run("Execute with sort runs sort into the output (cmd.exe)",
               [&] { ExecuteWritesDumpAndParameters(checks, L"sorted", L"in", true); });
    // Every character that cmd.exe would act on, in both the start-up
    // directory and the input name: the commands start without cmd.exe.
    checks.Run("a hostile input name converts and runs nothing else",
               [&] {
                   ExecuteWritesDumpAndParameters(
                       checks, L"start dir & (x) %OS% !OS! ^",
                       L"in & mkdir injected & %OS% !OS! (x) ^ ;,= '", true);
               });
    // "ソ" is 83 5C in code page 932: a trail byte that reads as a backslash.
    // The start-up directory in Japanese too: trelk_conv.exe must open its
    // parameter file there whatever the system's ANSI code page is.
    checks.Run("an input name and a start-up directory in Japanese convert", [&] {
        ExecuteWritesDumpAndParameters(checks, WidenUtf8("開始ソ"), WidenUtf8("入力ソース"), false);
    });
    checks.Run("the filler G gives its message", [&] { FillerGGivesItsMessage(checks); });
    checks.Run("no system sort.exe: the run says so and takes no other sort",
               [&] { MissingSortIsReported(checks, systemSort); });
    checks.Run("a dump that would run when opened is not opened",
               [&] { DumpThatWouldRunIsNotOpened(checks); });
    checks.Run("devices and named pipes are refused as input and output",
               [&] { DevicesAreRefused(checks); });
    checks.Run("a settings text longer than an edit holds comes back whole",
               [&] { HugeSettingsItemComesBackWhole(checks); });
    checks.Run("the Open dialog moves the current directory",
               [&] { BrowseMovesTheCurrentDirectory(checks); });
    checks.Run("a second start brings the first forward",
               [&] { SecondStartBringsTheFirstForward(checks); });
    checks.Run("of many starts at once exactly one opens the dialog",
               [&] { ManyStartsAtOnceOpenOneDialog(checks); });
    checks.Run("a file on the command line is the input, a later start hands its file over",
               [&] { FileOnTheCommandLineIsTheInput(checks); });
    checks.Run("a file dropped on the dialog is the input, on the output edit the output",
               [&] { DroppedFileGoesWhereItLands(checks); });
    RunSystemChecks(checks);
    return checks.Summary();
}
