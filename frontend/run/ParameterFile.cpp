#include "run/ParameterFile.h"

#include "values/DumpValues.h"
#include "run/FileAccess.h"

namespace ParameterFile {

namespace {

// One line of the file: its key, the value it carries, and the name the
// dialog gives that value.
struct Line {
    const char* key;
    std::string DumpValues::*value;
    const char* field;
};

const Line kLines[] = {
    {"-F=", &DumpValues::m_strLineFormat, "書式制御文字列"},
    {"-f=", &DumpValues::m_strFiller, "詰草数値"},
    {"-G=", &DumpValues::m_strGapText, "アドレスに隔たりがある時の表示"},
    {"-S0=", &DumpValues::m_strS0Format, "Ｓ０レコード出力書式"},
    {"-S9=", &DumpValues::m_strS9Format, "Ｓ９レコード出力書式"},
    {"-H01=", &DumpValues::m_strH01Format, "０１レコード出力書式"},
    {"-H02=", &DumpValues::m_strH02Format, "０２レコード出力書式"},
    {"-H03=", &DumpValues::m_strH03Format, "０３レコード出力書式"},
    {"-H04=", &DumpValues::m_strH04Format, "０４レコード出力書式"},
    {"-H05=", &DumpValues::m_strH05Format, "０５レコード出力書式"},
};

}  // namespace

std::string Text(const DumpValues& values)
{
    std::string text;
    for (const Line& line : kLines) {
        text += line.key;
        text += values.*line.value;
        text += "\r\n";
    }
    return text;
}

const char* FirstTooLongField(const DumpValues& values)
{
    for (const Line& line : kLines)
        if (std::char_traits<char>::length(line.key) + (values.*line.value).size() > kMaxLineBytes)
            return line.field;
    return nullptr;
}

bool Write(const std::string& path, const DumpValues& values)
{
    // A short write (a full disk) would hand the converter half its settings.
    return FileAccess::WriteWhole(path, Text(values));
}

}  // namespace ParameterFile
