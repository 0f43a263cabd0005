#pragma once

#include <string>

#include "run/CommandRunner.h"
#include "run/RunDesktop.h"

struct AppPaths;
struct DumpValues;

// One press of the Execute button, after the controls have been taken into
// the values: check the input, derive or check the output name, ask before
// overwriting, check that the output can be written (without emptying it),
// check the line format, the filler value and the length of every setting,
// write the parameter file, run the converter (and `sort`) and open the
// result. The desktop shows the messages and opens the result; the runner
// runs the commands. Every failed check shows its message and ends the run; nothing is
// emptied or written over before all checks have passed, and a command that
// fails is reported, never taken for a finished dump.
class ConversionRun {
public:
    ConversionRun(DumpValues& values, const AppPaths& paths, RunDesktop& desktop,
                  CommandRunner& commands);

    // True when the run went through to the end, so the caller shows the
    // (possibly changed) values again; false after a message or a cancel.
    bool Execute();

private:
    bool CheckInput();
    bool CheckOutput();
    bool CheckSettings();
    bool RunCommands();
    bool RunSort();
    bool RunCommand(const ShellCommand& command, const char* notStarted, const char* failed);
    bool OpenOutput();
    bool Sorting() const;
    bool Refuse(const char* message);

    DumpValues& m_values;
    const AppPaths& m_paths;
    RunDesktop& m_desktop;
    CommandRunner& m_commands;
    int m_nInputKind = 0;  // first byte of the input: 'S' or ':'
};
