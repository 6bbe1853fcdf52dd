#include "mainwindow/commandline.h"

#include "core/regulationselect.h"

namespace mainwindow {

TStartCommand ParseStartCommand(const QStringList& parameters)
{
    TStartCommand command;
    if (parameters.size() == 1) {
        command.reindex = parameters[0].compare(QLatin1String("reindex"), Qt::CaseInsensitive) == 0;
    } else if (parameters.size() > 1) {
        command.substanceGiven = true;
        // A key is CISLO and NR: six characters at most.
        command.lastMatter = parameters[1].trimmed().left(6);
        command.versionIndex = core::IndexOfYear(parameters.value(2));
    }
    return command;
}

}  // namespace mainwindow
