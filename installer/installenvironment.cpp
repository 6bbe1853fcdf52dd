/*
 * Derives the wizard's default program, data and menu folders from the environment's fields: the
 * administrator flag or the shared choice picks between system folders under root and the user's
 * own folders.
 */
#include "installer/installenvironment.h"

#include "core/fileroutines.h"

namespace installer {

using namespace Qt::Literals::StringLiterals;

QString TInstallEnvironment::DefaultProgramDir() const
{
    const QString base = administrator ? core::AddBackslash(root) + u"opt/"_s : core::AddBackslash(userDataHome);
    return base + ProductFolderName() + u'/';
}

QString TInstallEnvironment::DefaultDataDir(bool shared) const
{
    const QString base = shared ? core::AddBackslash(root) + u"var/lib/"_s : core::AddBackslash(userDataHome);
    return base + ProductFolderName() + u"/dbf/"_s;
}

QString TInstallEnvironment::MenuDir(bool shared) const
{
    return shared ? core::AddBackslash(root) + u"usr/local/share/applications/"_s : userMenuDir;
}

}  // namespace installer
