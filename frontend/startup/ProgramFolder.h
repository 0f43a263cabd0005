#pragma once

// Windows only. Makes the folder that holds the running program the current
// directory. A start with a file to open comes from Explorer ("Open with",
// "Send to", a file dragged onto the program), which starts it in a folder
// of its own choosing; the program's files and the converter are in its own
// folder. (On Linux the launcher script starts the program there.) False
// when that cannot be done; the current directory then stays.
bool EnterProgramFolder();
