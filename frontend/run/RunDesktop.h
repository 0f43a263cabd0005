#pragma once

#include <string>

// What a conversion run needs from the desktop: message boxes, opening a
// document and the busy cursor. The run itself is plain C++; the toolkit
// lives behind this interface (WxRunDesktop, Win32RunDesktop), and tests
// put a fake in its place. The commands go to a CommandRunner instead.
class RunDesktop {
public:
    enum class BoxType {
        Ok,        // one OK button, exclamation icon
        OkCancel,  // the overwrite question
    };
    enum class BoxAnswer { Ok, Cancel };

    virtual ~RunDesktop() = default;

    // Modal; returns the button pressed (closing the box counts as Cancel).
    // The text is one of the program's own messages: UTF-8 on every platform.
    virtual BoxAnswer ShowMessage(const std::string& text, BoxType type) = 0;

    // Opens the file (a full path) with the desktop's default application;
    // does not wait for it. False when the opener could not be started.
    virtual bool OpenDocument(const std::string& path) = 0;

    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};
