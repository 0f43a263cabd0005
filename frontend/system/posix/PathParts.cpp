/*
 * Splits a "/" path at its last slash into folder and final name; a path without a slash has an
 * empty folder.
 */
#include "system/PathParts.h"

const char kPathSeparator[] = "/";

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return std::string();
    // For "/a" the slash is at 0, so the folder is "/" rather than empty.
    return path.substr(0, slash == 0 ? 1 : slash);
}

std::string LastComponent(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
