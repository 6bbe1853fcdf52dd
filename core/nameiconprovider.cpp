/*
 * Gives file dialogs icons and type descriptions matched by file extension only, falling back to
 * the generic file icon when the theme has no icon for that type.
 */
#include "core/nameiconprovider.h"

#include <QMimeDatabase>

namespace core {

namespace {

QMimeType typeByName(const QFileInfo& info)
{
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

}  // namespace

QIcon TNameIconProvider::icon(const QFileInfo& info) const
{
    if (info.isDir())
        return icon(Folder);
    return QIcon::fromTheme(typeByName(info).iconName(), icon(File));
}

QString TNameIconProvider::type(const QFileInfo& info) const
{
    return typeByName(info).comment();
}

}  // namespace core
