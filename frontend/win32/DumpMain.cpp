#include <windows.h>

#include "CDumpApp.h"
#include "CommandLineFile.h"
#include "CurrentDirectory.h"
#include "Win32StartupPlatform.h"

// The program's whole life is the application object's start-up: the
// modal main dialog runs inside it, and the program ends when it returns.
// A file named as the first argument (a load file dragged onto the program
// in Explorer, "Open with", "Send to") becomes the input; such a start
// keeps its files in the program's folder, wherever it was started.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Named in full against the directory it was started in, before the move.
    const std::string file = CommandLineFile();
    if (!file.empty())
        EnterProgramFolder();
    Win32StartupPlatform platform;
    CDumpApp app(platform, file);
    return app.InitInstance();
}
