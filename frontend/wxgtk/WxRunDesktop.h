#pragma once

#include <string>
#include <utility>

#include "run/RunDesktop.h"

class wxWindow;

// The desktop side of a conversion run: message boxes captioned
// "Trelk_Dump" over the main dialog, the default application for the
// output, and the busy cursor.
class WxRunDesktop : public RunDesktop {
public:
    // The desktop's opener, by full path: no PATH search can put another
    // program in its place.
    static constexpr const char* kDesktopOpener = "/usr/bin/xdg-open";

    explicit WxRunDesktop(wxWindow* parent, std::string opener = kDesktopOpener)
        : m_parent(parent), m_opener(std::move(opener))
    {
    }

    BoxAnswer ShowMessage(const std::string& text, BoxType type) override;
    bool OpenDocument(const std::string& path) override;
    void BeginBusy() override;
    void EndBusy() override;

private:
    wxWindow* m_parent;
    std::string m_opener;
};
