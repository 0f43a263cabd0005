#pragma once

#include "startup/InstanceLock.h"
#include "startup/StartupPlatform.h"

// The start-up on this desktop: the POSIX pieces for the directory, the
// account, the per-user lock, the instance lock and the single-instance
// endpoint; the wx dialog and message box for the rest.
class WxStartupPlatform : public StartupPlatform {
public:
    bool BringRunningInstanceForward(const std::string& file) override;
    CurrentDirectoryName CurrentDirectory() override;
    std::optional<std::string> AccountName() override;
    std::unique_ptr<NamedLock> CreateLock(const std::string& name) override;
    void RunDialog(CDumpDialog& dialog) override;
    void ShowError(const char* text) override;

private:
    // Held from a won single-instance check until the program ends.
    InstanceLock m_instanceLock;
};
