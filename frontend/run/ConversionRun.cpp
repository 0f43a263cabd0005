#include "run/ConversionRun.h"

#include "values/AppPaths.h"
#include "run/CommandShell.h"
#include "run/DerivedOutputName.h"
#include "values/DumpValues.h"
#include "run/FileAccess.h"
#include "run/FillerValue.h"
#include "run/OpenSafety.h"
#include "run/ParameterFile.h"

namespace {

const char kInputError[] = "入力ファイルに誤りがあります！";
const char kInputKindError[] = "入力ファイルがＳレコードでもインテルHEXでもありません！";
const char kSameFileError[] = "入力ファイルと出力ファイルが同じです！";
const char kSameAsParameterFileError[] = "入力ファイルとパラメータファイルが同じです！";
const char kSameAsSortFileError[] = "入力ファイルとソート用一時ファイルが同じです！";
const char kOutputIsParameterFile[] = "出力ファイルとパラメータファイルが同じです！";
const char kOutputIsSortFile[] = "出力ファイルとソート用一時ファイルが同じです！";
const char kOutputIsSettingsFile[] = "出力ファイルと設定値保存ファイルが同じです！";
const char kOutputIsConverter[] = "出力ファイルと変換プログラムが同じです！";
const char kOverwriteQuestion[] = "出力ファイルは存在します。上書きしますか？";
const char kOutputError[] = "出力ファイルに誤りがあります！";
const char kFormatMissing[] = "書式制御文字列が入力されていません！";
const char kFillerError[] = "詰草数値に誤りがあります！";
const char kTooLong[] = "が長すぎます！";
const char kParameterFileError[] = "パラメータファイルがオープンできません！";
const char kSortFileError[] = "ソート用一時ファイルがオープンできません！";
const char kConverterNotStarted[] = "変換プログラムを起動できません！";
const char kConverterFailed[] = "変換プログラムが異常終了しました！";
const char kSortNotStarted[] = "ソートプログラムを起動できません！";
const char kSortFailed[] = "ソートプログラムが異常終了しました！";
const char kWouldRun[] = "出力ファイルは実行される種類のファイルなので開きません！";
const char kNotOpened[] = "出力ファイルを開けません！";

// Shell statuses for a command that could not be started: 126 found but not
// executable, 127 not found.
bool NotStarted(int status)
{
    return status == CommandRunner::kShellNotRun || status == 126 || status == 127;
}

// The run's own files in the start-up directory.
std::string ParameterFilePath(const AppPaths& paths)
{
    return paths.UserFile("prm");
}

// The temporary file that `sort` reads.
std::string SortFilePath(const AppPaths& paths)
{
    return paths.UserFile("txt");
}

// The converter, found in the start-up directory whatever the current
// directory is by now.
std::string ConverterPath(const AppPaths& paths)
{
    return paths.InStartDir("trelk_conv");
}

// The busy cursor for as long as the commands run, on every way out.
class BusyScope {
public:
    explicit BusyScope(RunDesktop& desktop) : m_desktop(desktop) { m_desktop.BeginBusy(); }
    ~BusyScope() { m_desktop.EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    RunDesktop& m_desktop;
};

}  // namespace

ConversionRun::ConversionRun(DumpValues& values, const AppPaths& paths, RunDesktop& desktop,
                             CommandRunner& commands)
    : m_values(values), m_paths(paths), m_desktop(desktop), m_commands(commands)
{
}

bool ConversionRun::Execute()
{
    return CheckInput() && CheckOutput() && CheckSettings() && RunCommands() && OpenOutput();
}

// Only S-record output is sorted; for Intel HEX the sort option has no effect.
bool ConversionRun::Sorting() const
{
    return m_nInputKind == 'S' && m_values.m_bSortOutput == 1;
}

bool ConversionRun::Refuse(const char* message)
{
    m_desktop.ShowMessage(message, RunDesktop::BoxType::Ok);
    return false;
}

// Input opens and starts with "S" or ":"; derives the output name if asked.
bool ConversionRun::CheckInput()
{
    const FileAccess::FirstByte first = FileAccess::ReadFirstByte(m_values.m_strInputFile);
    if (!first.bOpened)
        return Refuse(kInputError);
    if (first.nByte != 'S' && first.nByte != ':')
        return Refuse(kInputKindError);
    m_nInputKind = first.nByte;

    if (m_values.m_bSameAsInput != 0)
        m_values.m_strOutputFile =
            DerivedOutputName(FileAccess::FullPath(m_values.m_strInputFile), m_values.m_strOutputExt);
    return true;
}

// Neither the input nor one of the run's own files under any name,
// overwrite agreed, and open for writing. Nothing is emptied yet.
bool ConversionRun::CheckOutput()
{
    const std::string& input = m_values.m_strInputFile;
    const std::string& output = m_values.m_strOutputFile;
    // An emptied input would be lost: also catch one file under two names.
    if (input == output || FileAccess::IsSameFile(input, output))
        return Refuse(kSameFileError);
    // The run's own files are written over as well: never the input. The
    // message names the file it clashes with.
    if (FileAccess::IsSameFile(input, ParameterFilePath(m_paths)))
        return Refuse(kSameAsParameterFileError);
    if (Sorting() && FileAccess::IsSameFile(input, SortFilePath(m_paths)))
        return Refuse(kSameAsSortFileError);
    // Nor the output: the parameter file would be emptied before the
    // converter reads it, the sort file before sort reads it, the settings
    // written over the dump when the dialog closes, the converter emptied
    // for every later run. Also a file not there yet.
    if (FileAccess::IsSameLocation(output, ParameterFilePath(m_paths)))
        return Refuse(kOutputIsParameterFile);
    if (Sorting() && FileAccess::IsSameLocation(output, SortFilePath(m_paths)))
        return Refuse(kOutputIsSortFile);
    if (FileAccess::IsSameLocation(output, m_paths.UserFile("dat")))
        return Refuse(kOutputIsSettingsFile);
    if (FileAccess::IsSameLocation(output, ProgramFile(ConverterPath(m_paths))))
        return Refuse(kOutputIsConverter);

    // The Save dialog has already asked about the name it returned.
    if (output != m_values.m_strBrowsedOutput && FileAccess::OpensForReading(output) &&
        m_desktop.ShowMessage(kOverwriteQuestion, RunDesktop::BoxType::OkCancel) ==
            RunDesktop::BoxAnswer::Cancel)
        return false;

    if (!FileAccess::OpensForWriting(output))
        return Refuse(kOutputError);
    // The shell's ">" would wait on a FIFO, or fail after the converter ran.
    if (Sorting() && !FileAccess::OpensForWriting(SortFilePath(m_paths)))
        return Refuse(kSortFileError);
    return true;
}

// Line format given, filler value normalised, every line short enough for
// the converter's reader, parameter file written.
bool ConversionRun::CheckSettings()
{
    if (m_values.m_strLineFormat.empty())
        return Refuse(kFormatMissing);
    if (!NormaliseFiller(m_values.m_strFiller))
        return Refuse(kFillerError);
    if (const char* field = ParameterFile::FirstTooLongField(m_values))
        return Refuse((std::string(field) + kTooLong).c_str());
    if (!ParameterFile::Write(ParameterFilePath(m_paths), m_values))
        return Refuse(kParameterFileError);
    return true;
}

// The converter, then `sort` for an S-record input with sorting asked. A
// command that did not end well leaves the output for what it is: not
// sorted, not opened, and the user told.
bool ConversionRun::RunCommands()
{
    const bool sorting = Sorting();
    const std::string target = sorting ? SortFilePath(m_paths) : m_values.m_strOutputFile;
    const std::string parameterFile = ParameterFilePath(m_paths);
    ShellCommand convert;
    convert.line = ShellQuote(m_paths.m_strStartDir) + kPathSeparator + "trelk_conv < " +
                   ShellQuote(m_values.m_strInputFile) + " > " + ShellQuote(target) + " -p" +
                   ShellQuote(parameterFile);
    convert.program = ConverterPath(m_paths);
    convert.arguments = {"-p" + parameterFile};
    convert.input = m_values.m_strInputFile;
    convert.output = target;

    return RunCommand(convert, kConverterNotStarted, kConverterFailed) && (!sorting || RunSort());
}

bool ConversionRun::RunSort()
{
    ShellCommand sort;
    sort.program = SortProgram();
    sort.input = SortFilePath(m_paths);
    sort.output = m_values.m_strOutputFile;
    sort.line = ShellQuote(sort.program) + " < " + ShellQuote(sort.input) + " > " +
                ShellQuote(sort.output);
    return RunCommand(sort, kSortNotStarted, kSortFailed);
}

// One command under the busy cursor; false, after its message, when it
// could not be started or did not end well.
bool ConversionRun::RunCommand(const ShellCommand& command, const char* notStarted,
                               const char* failed)
{
    int status = 0;
    {
        BusyScope busy(m_desktop);
        status = m_commands.Run(command);
    }
    if (NotStarted(status))
        return Refuse(notStarted);
    if (status != 0)
        return Refuse(failed);
    return true;
}

// The finished dump with the desktop's application for its type, unless
// that type would run the file instead of showing it. Either way the run
// is complete.
bool ConversionRun::OpenOutput()
{
    if (m_values.m_bOpenOutput == 0)
        return true;
    const std::string& output = m_values.m_strOutputFile;
    if (RunsWhenOpened(output))
        m_desktop.ShowMessage(kWouldRun, RunDesktop::BoxType::Ok);
    else if (!m_desktop.OpenDocument(FileAccess::FullPath(output)))
        m_desktop.ShowMessage(kNotOpened, RunDesktop::BoxType::Ok);
    return true;
}
