// The states of the provision buttons of the substance panes for the current
// entry: which of them can open a page, and the supervision threshold that the
// supervision button shows.
#pragma once

#include "mainwindow/provisionpages.h"

#include <QString>
#include <QStringList>

namespace platform {
class TTable;
}

namespace mainwindow {

struct TSupervisionLimit {
    QString limit;
    // S21: the button shows LangText "SAlways" and takes the hint "SDNVHint".
    bool always = false;
    bool empty() const { return limit.isEmpty() && !always; }
};

// The first operation code with a threshold decides; class "1" is always "50
// kg".
TSupervisionLimit SupervisionLimit(const QStringList& operationCodes, const QString& substanceClass);

// Carriage is prohibited or not subject to the regulations in the regime (never
// on inland waterways).
bool IsCarriageProhibited(platform::TTable& adr, int regime);

bool ProvisionButtonEnabled(TProvisionButton button, const TProvisionCodes& codes, bool prohibited);

}  // namespace mainwindow
