#include "settings/ReplacingFile.h"

// The steps of a save, the same on every platform; the system calls behind
// them are in ReplacementSteps (posix/, windows/).

bool ReplacingFile::Open()
{
    m_old = ReplacementSteps::Probe(m_strPath);
    if (m_old.found == ReplacementSteps::Found::Refused)
        return false;
    m_strTemp = m_old.target + ".tmp";
    if (!CreateTemporary()) {
        m_strTemp.clear();
        return false;
    }
    ReplacementSteps::Protect(m_strTemp, m_old);
    return true;
}

// Only one save per user name runs at a time (the per-user lock), so a
// temporary file that is already there was left by a save that was killed:
// it goes, and a new one is made.
bool ReplacingFile::CreateTemporary()
{
    if (m_file.Open(m_strTemp, CFile::modeCreateNew | CFile::modeWrite))
        return true;
    return ReplacementSteps::Remove(m_strTemp) &&
           m_file.Open(m_strTemp, CFile::modeCreateNew | CFile::modeWrite);
}

bool ReplacingFile::Commit()
{
    if (m_strTemp.empty())
        return false;
    if (!m_file.Sync() || !m_file.Close() || !ReplacementSteps::PutInPlace(m_strTemp, m_old)) {
        // Windows can fail a replacement after the old file went: the
        // temporary file then holds the only copy of the settings and stays.
        if (m_old.found == ReplacementSteps::Found::RegularFile &&
            ReplacementSteps::Probe(m_old.target).found == ReplacementSteps::Found::Missing)
            m_strTemp.clear();
        Discard();
        return false;
    }
    m_strTemp.clear();
    return true;
}

void ReplacingFile::Discard()
{
    m_file.Close();
    if (!m_strTemp.empty()) {
        ReplacementSteps::Remove(m_strTemp);
        m_strTemp.clear();
    }
}
