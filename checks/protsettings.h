// What the protocol windows take of the run's settings: the main window fills it where it opens them.
#pragma once

#include <QString>

namespace checks {

struct TProtocolSettings {
    QString language = QStringLiteral("CZ");  // of the texts, the reports and the windows opened
    QString inspectionAuthority;               // printed on the 2012 protocol; may hold line breaks
};

}  // namespace checks
