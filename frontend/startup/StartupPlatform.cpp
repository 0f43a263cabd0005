/*
 * Gives the platform's system-side defaults by passing each call on to the free function that asks
 * the system, so tests can override them.
 */
#include "startup/StartupPlatform.h"

#include <utility>

#include "startup/CurrentDirectory.h"
#include "startup/SystemAccountName.h"

CurrentDirectoryName StartupPlatform::CurrentDirectory()
{
    bool unspellable = false;
    // The leading :: picks the free function, not this member of the same name.
    std::optional<std::string> path = ::CurrentDirectory(&unspellable);
    return {std::move(path), unspellable};
}

std::optional<std::string> StartupPlatform::AccountName()
{
    return SystemAccountName();
}

std::unique_ptr<NamedLock> StartupPlatform::CreateLock(const std::string& name)
{
    return CreateNamedLock(name);
}
