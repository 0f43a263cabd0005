#include "wxgtk/WxDumpApp.h"

wxIMPLEMENT_APP_NO_MAIN(WxDumpApp);

// The toolkit is given the program's name alone. The file to open is read
// as the bytes it is (CommandLineFile); the toolkit would turn the
// arguments into text first, and warn about a name that is not UTF-8.
int main(int, char** argv)
{
    int count = 1;
    char* programOnly[] = {argv[0], nullptr};
    return wxEntry(count, programOnly);
}
