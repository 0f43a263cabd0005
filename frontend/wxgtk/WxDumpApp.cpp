#include "wxgtk/WxDumpApp.h"

#include "startup/CDumpApp.h"
#include "startup/CommandLineFile.h"
#include "wxgtk/WxStartupPlatform.h"

bool WxDumpApp::OnInit()
{
    // The base's command-line parsing is left out on purpose: the program
    // takes one file to open and must not stop on anything else.
    const std::unique_ptr<StartupPlatform> platform = CreatePlatform();
    CDumpApp app(*platform, CommandLineFile());
    m_nExitCode = app.InitInstance();
    return true;
}

int WxDumpApp::OnRun()
{
    // Everything happened in OnInit; no main loop is wanted.
    return m_nExitCode;
}

std::unique_ptr<StartupPlatform> WxDumpApp::CreatePlatform()
{
    return std::make_unique<WxStartupPlatform>();
}
