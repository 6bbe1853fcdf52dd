/*
 * Trims the stored tunnel code and brackets it, unless it is empty or already starts with "(".
 */
#include "consignment/tunnelcode.h"

namespace consignment {

QString TunnelCodeText(const QString& stored)
{
    const QString code = stored.trimmed();
    if (code.isEmpty() || code.startsWith(QLatin1Char('(')))
        return code;
    return QLatin1Char('(') + code + QLatin1Char(')');
}

}  // namespace consignment
