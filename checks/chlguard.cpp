/*
 * Runs a window command and shows the text of any std::exception it throws in a message box
 * instead of passing it on.
 */
#include "checks/chlguard.h"

#include "platform/messagebox.h"

#include <QString>

#include <exception>

namespace checks {

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
}

}  // namespace checks
