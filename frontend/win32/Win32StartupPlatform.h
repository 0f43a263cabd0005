#pragma once

#include "startup/InstanceMutex.h"
#include "startup/StartupPlatform.h"

// The start-up on Windows: the instance mutex and the running dialog found
// by class and title, the modal dialog from its template and the error box.
// The directory, the logon name and the named mutex are the start-up's own.
class Win32StartupPlatform : public StartupPlatform {
public:
    bool BringRunningInstanceForward(const std::string& file) override;
    void RunDialog(CDumpDialog& dialog) override;
    void ShowError(const char* text) override;

private:
    // Owned from a won single-instance check until the program ends.
    InstanceMutex m_instanceMutex;
};
