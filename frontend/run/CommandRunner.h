#pragma once

#include "run/ShellCommand.h"

// Runs the commands of a conversion run: the converter and `sort`. The
// platform's shell is the real one (CommandShell); tests put a fake in its
// place.
class CommandRunner {
public:
    // The result when no shell could be run at all.
    static constexpr int kShellNotRun = -1;

    virtual ~CommandRunner() = default;

    // Runs one command and waits for it to end. Returns its exit status
    // (128 + n when ended by signal n; 127 when the program is not found),
    // or kShellNotRun. Paths in it are bytes as the dialog holds them.
    virtual int Run(const ShellCommand& command) = 0;
};
