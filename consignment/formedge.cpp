/*
 * Runs an event handler and shows the message of any std::exception it throws instead of letting
 * it propagate.
 */
#include "consignment/formedge.h"

#include "platform/messagebox.h"

#include <QString>

#include <exception>

namespace consignment {

void RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
}

}  // namespace consignment
