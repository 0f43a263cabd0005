#pragma once

#include <memory>
#include <optional>
#include <string>

#include "startup/NamedLock.h"
#include "settings/SettingsFile.h"

class CDumpDialog;

// The current directory at start-up, as the front end names its files in
// it, or why there is none.
struct CurrentDirectoryName {
    std::optional<std::string> path;  // nothing when it cannot be had
    // It exists, but its name has a character that the code page of the
    // settings and parameter files lacks, and no short name does without.
    bool bUnspellable = false;
};

// What the start-up (CDumpApp::InitInstance) needs from the system and the
// desktop. Each front end implements it; tests put a fake in its place.
class StartupPlatform {
public:
    virtual ~StartupPlatform() = default;

    // The single-instance check, atomic among all starts of this account
    // (however close together): false when this start is the one instance,
    // which it then stays until the platform object goes. True when another
    // instance runs: its main dialog has been asked to come forward (with
    // its open pop-up on top) and to open the file, when one is given (a
    // full path as the dialog holds paths), and this start ends without a
    // dialog.
    virtual bool BringRunningInstanceForward(const std::string& file) = 0;

    // The system's side, the same under every toolkit (startup/posix,
    // startup/windows); tests put fakes in their place.
    // The process's current directory, or why there is none.
    virtual CurrentDirectoryName CurrentDirectory();

    // The logon name as the system gives it; nothing when it cannot be had.
    virtual std::optional<std::string> AccountName();

    // The named lock; made once, taken and given up around each transfer.
    virtual std::unique_ptr<NamedLock> CreateLock(const std::string& name);

    // Shows the main dialog modally and returns once it has closed. While
    // it is open, a second start of the same user brings it forward.
    virtual void RunDialog(CDumpDialog& dialog) = 0;

    // A modal error box under the program's name; the text is UTF-8.
    virtual void ShowError(const char* text) = 0;

    // A point of the settings save; a test build stops the process there.
    virtual void OnSaveStep(SettingsFile::SaveStep) {}
};
