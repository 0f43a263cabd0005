#include <windows.h>

#include "startup/CDumpApp.h"
#include "startup/CommandLineFile.h"
#include "startup/ProgramFolder.h"
#include "win32/Win32StartupPlatform.h"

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
