/*
 * Loads and saves the settings by running DumpValues::Serialize through a CArchive: loading reads
 * the path directly, while saving writes through a ReplacingFile, so the old file changes only
 * when Commit succeeds. Archive exceptions become Damaged or WriteFailed.
 */
#include "settings/SettingsFile.h"

#include "settings/CArchive.h"
#include "settings/CArchiveException.h"
#include "settings/CFile.h"
#include "values/DumpValues.h"
#include "settings/ReplacingFile.h"

namespace SettingsFile {

LoadResult Load(const std::string& path, DumpValues& values)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return LoadResult::NotOpened;
    try {
        CArchive archive(file, CArchive::load);
        values.Serialize(archive);
        archive.Close();
    } catch (const CArchiveException&) {
        return LoadResult::Damaged;
    }
    return LoadResult::Loaded;
}

SaveResult Save(const std::string& path, DumpValues& values,
                const std::function<void(SaveStep)>& onStep)
{
    ReplacingFile file(path);
    if (!file.Open())
        return SaveResult::NotOpened;
    onStep(SaveStep::Opened);
    try {
        CArchive archive(file.File(), CArchive::store);
        values.Serialize(archive);
        // Closed inside the try so that a failed final flush throws here and counts as
        // WriteFailed, rather than being swallowed by the archive's destructor.
        archive.Close();
    } catch (const CArchiveException&) {
        // Removes the temporary file; the old settings file stays as it was.
        file.Discard();
        return SaveResult::WriteFailed;
    }
    onStep(SaveStep::Written);
    return file.Commit() ? SaveResult::Saved : SaveResult::WriteFailed;
}

}  // namespace SettingsFile
