/*
 * Appends text through AppendTempLog under the name update.log. Before that, a file at StateDir +
 * update.log larger than UpdateLogLimit is renamed to update.log.1, and an older update.log.1 is
 * removed first.
 */
#include "core/update/updatelog.h"

#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"

#include <QFile>
#include <QFileInfo>

namespace core {

void UpdateLog(const QString& text)
{
    // Without a state folder there is no place for the log, so the text is dropped.
    if (Run().StateDir.isEmpty())
        return;
    const QString path = Run().StateDir + QStringLiteral("update.log");
    try {
        // The catch below covers the rotation as well as the append.
        if (QFileInfo(path).size() > UpdateLogLimit) {
            QFile::remove(path + QStringLiteral(".1"));
            QFile::rename(path, path + QStringLiteral(".1"));
        }
        AppendTempLog(QStringLiteral("update.log"), text);
    } catch (const std::exception&) {
    }
}

}  // namespace core
