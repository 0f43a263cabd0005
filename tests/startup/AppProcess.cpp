/*
 * Forks a child that sets its environment, changes directory, and optionally redirects standard
 * error and limits file size before it execs the program. The parent keeps the pid and reaps the
 * child with waitpid. The first status it sees is cached in m_status, so the child is reaped only
 * once, and Kill then does nothing.
 */
#include "AppProcess.h"

#include "XSession.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A wait status as AppProcess reports it: the exit code, or -signal.
int ExitStatus(int status)
{
    // For example, exit(1) gives 1 and death by SIGKILL gives -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

AppProcess::AppProcess(const std::string& program, const std::string& directory,
                       const std::map<std::string, std::string>& environment,
                       const Options& options)
{
    // Made before the fork: the child only calls what is safe there.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // If fork fails, m_pid stays negative, so Started is false and the wait and kill methods do
    // nothing with it.
    m_pid = fork();
    if (m_pid == 0) {
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (chdir(directory.c_str()) != 0)
            _exit(126);
        if (!options.stderrFile.empty()) {
            const int fd = open(options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0)
                _exit(126);
            close(fd);
        }
        if (options.fileSizeLimit) {
            // An ignored signal stays ignored across exec.
            signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limits are the same, so the program cannot raise its own limit.
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

AppProcess::~AppProcess()
{
    Kill();
}

bool AppProcess::HasEnded()
{
    if (m_status)
        return true;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs, which is reported as not ended.
    if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) != m_pid)
        return false;
    m_status = ExitStatus(status);
    return true;
}

std::optional<int> AppProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    WaitUntil([this] { return HasEnded(); }, timeout);
    return m_status;
}

bool AppProcess::WaitForStop(std::chrono::milliseconds timeout)
{
    return WaitUntil([this] {
        int status = 0;
        // WUNTRACED also reports a stop; once stopped or ended, waitpid is not called again.
        if (!m_bStopped && !m_status && waitpid(m_pid, &status, WNOHANG | WUNTRACED) == m_pid) {
            if (WIFSTOPPED(status))
                m_bStopped = true;
            else
                m_status = ExitStatus(status);
        }
        return m_bStopped || m_status.has_value();
    }, timeout) && m_bStopped;
}

void AppProcess::Kill()
{
    // A reaped pid may already belong to another process, so it is never signalled.
    if (m_pid <= 0 || m_status)
        return;
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_status = ExitStatus(status);
}
