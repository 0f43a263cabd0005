#include <windows.h>

#include "CDumpApp.h"
#include "CommandLineFile.h"
#include "Win32StartupPlatform.h"

// The program's whole life is the application object's start-up: the
// modal main dialog runs inside it, and the program ends when it returns.
// A file named as the first argument (a load file dragged onto the program
// in Explorer, "Open with", "Send to") becomes the input.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Win32StartupPlatform platform;
    CDumpApp app(platform, CommandLineFile());
    return app.InitInstance();
}
