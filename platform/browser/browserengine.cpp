/*
 * Acts only for effective root, and only when the variable is unset, so a value the caller already
 * set stays.
 */
#include "platform/browser/browserengine.h"

#include <QtGlobal>

#include <unistd.h>

namespace platform {

void PrepareBrowserEngine()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace platform
