#pragma once

#include <deque>
#include <string>
#include <vector>

#include "run/CommandRunner.h"
#include "FakeRunDesktop.h"

// Stands in for the shell: records the commands and answers each with a
// status from a script. Given the run's desktop, it also notes whether
// that desktop's busy cursor was on (once) while each command ran.
class FakeCommandRunner : public CommandRunner {
public:
    FakeCommandRunner() = default;
    explicit FakeCommandRunner(const FakeRunDesktop& desktop) : m_pDesktop(&desktop) {}

    int Run(const ShellCommand& command) override
    {
        m_commands.push_back(command.line);
        m_commandParts.push_back(command);
        if (m_pDesktop)
            m_busyDuringCommands = m_busyDuringCommands && m_pDesktop->m_nBusy == 1;
        if (m_statuses.empty())
            return 0;
        const int status = m_statuses.front();
        m_statuses.pop_front();
        return status;
    }

    std::deque<int> m_statuses;        // for the commands, in order; then 0
    std::vector<std::string> m_commands;      // the lines
    std::vector<ShellCommand> m_commandParts; // the same commands in parts
    bool m_busyDuringCommands = true;

private:
    const FakeRunDesktop* m_pDesktop = nullptr;
};
