#pragma once

#include <windows.h>

#include "run/RunDesktop.h"

// The desktop side of a conversion run on Windows: message boxes captioned
// "Trelk_Dump" over the main dialog, the output opened by the shell with
// the verb "open", and the wait cursor.
class Win32RunDesktop : public RunDesktop {
public:
    // The window that owns the message boxes; none until the dialog exists.
    void SetOwner(HWND owner) { m_hOwner = owner; }

    BoxAnswer ShowMessage(const std::string& text, BoxType type) override;
    bool OpenDocument(const std::string& path) override;
    void BeginBusy() override;
    void EndBusy() override;

private:
    HWND m_hOwner = nullptr;
    HCURSOR m_hOldCursor = nullptr;
};
