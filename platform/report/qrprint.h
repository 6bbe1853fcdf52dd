// Printing prepared reports through QPrinter (CUPS).
#pragma once

#include "platform/report/qrdocument.h"

#include <vector>

class QPrinter;
class QWidget;

namespace platform {

class TQuickRep;

bool hasPrinter();
// Each report is one print job on the given printer (the default printer when none), prepared
// first when it is not; each report's AfterPrint follows its job. With no printer at all: the
// no-printer message, nothing printed, false.
bool printReports(const std::vector<TQuickRep*>& reports, QPrinter* printer = nullptr, QWidget* parent = nullptr);
// The printer setup dialog on the given printer; with no printer at all, the no-printer message.
void printerSetupDialog(QPrinter& printer, QWidget* parent);
void printPreparedDocument(const TQRPreparedDocument& doc, QPrinter& printer);

}  // namespace platform
