/*
 * Joins names onto the start-up directory with the platform's separator.
 */
#include "values/AppPaths.h"

std::string AppPaths::InStartDir(const std::string& name) const
{
    return m_strStartDir + kPathSeparator + name;
}

std::string AppPaths::UserFile(const std::string& extension) const
{
    return InStartDir(m_strUserName + "." + extension);
}
