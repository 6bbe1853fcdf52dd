/*
 * Detects "--scripted" as the first argument. For such a run it picks the offscreen platform
 * through QT_QPA_PLATFORM, unless the environment already names one.
 */
#include "installer/scriptedrun.h"

#include <QByteArray>
#include <QtGlobal>

namespace installer {

bool IsScriptedRun(int argc, char** argv)
{
    const bool scripted = argc > 1 && qstrcmp(argv[1], "--scripted") == 0;
    if (scripted && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return scripted;
}

}  // namespace installer
