#pragma once

#include "startup/InstanceLock.h"
#include "startup/StartupPlatform.h"

// The start-up on this desktop: the instance lock and the single-instance
// endpoint, the wx dialog and message box. The directory, the account and
// the per-user lock are the start-up's own.
class WxStartupPlatform : public StartupPlatform {
public:
    bool BringRunningInstanceForward(const std::string& file) override;
    void RunDialog(CDumpDialog& dialog) override;
    void ShowError(const char* text) override;

private:
    // Held from a won single-instance check until the program ends.
    InstanceLock m_instanceLock;
};
