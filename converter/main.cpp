#include "ConverterEntry.h"
#include "LineReader.h"
#include "OutputChannel.h"
#include "ReadAhead.h"
#include "SystemFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A dump that could not be written whole is the one failure of a run: a
// cut output must not pass for a finished one. A reader that closed the
// pipe early took what it wanted and is no failure.
int run(int argc, const char* const* argv)
{
    SystemFile::prepareStandardStreams();
    // The worker thread writes the output and, for a file on disk, reads
    // the input ahead; it outlives both.
    WorkerThread worker;
    std::unique_ptr<ReadAhead> ahead;
    if (SystemFile::isFileOnDisk(SystemFile::kStandardInput))
        ahead = std::make_unique<ReadAhead>(LineReader::fileSource(SystemFile::kStandardInput), worker);
    LineReader input = ahead ? LineReader(ahead->source()) : LineReader(SystemFile::kStandardInput);
    OutputChannel output(SystemFile::kStandardOutput, &worker);
    int status = runConverter(argc, argv, input, output);
    output.flush();
    if (output.failed()) {
        std::fprintf(stderr, "trelk_conv: cannot write the output: %s\n", output.failure().c_str());
        return 1;
    }
    return status;
}

}  // namespace

#ifdef _WIN32
// The wide command line (linked with -municode): the narrow one holds the
// system's ANSI code page, which may not spell the parameter file's folder.
int wmain(int argc, wchar_t** argv)
{
    const std::vector<std::string> arguments = SystemFile::arguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    return run(argc, pointers.data());
}
#else
int main(int argc, char** argv)
{
    return run(argc, argv);
}
#endif
