// The older layout of the CMR note: one copy, captions in the note's language with German second
// lines (none for English and German notes), every item in a detail band. Only the note editor's
// own PDF export prints it. The form holds the report and is freed with it.
#pragma once

#include "consignment/cmrlayout.h"
#include "platform/report/quickrep.h"

#include <memory>

namespace consignment {

class TfrmCMR : public QObject {
    Q_OBJECT
public:
    // Creates the report qrCMR and makes the form its child.
    explicit TfrmCMR(TNoteReportSource& source);

    platform::TQuickRep* qrCMR = nullptr;
    TCmrLayout Layout;
    // The emblem at the foot of the form; a kept report carries it in the page footer instead.
    platform::TQRBand* PageFooter = nullptr;
    std::vector<platform::TQRPrintable*> FootEmblem;

    void SetLanguage(const QString& language);

private:
    void buildItems(platform::TQRBand* band);
    void addEmblem(platform::TQRBand* band, double left, double top, std::vector<platform::TQRPrintable*>* parts);
    void QRBand4BeforePrint(platform::TQRBand* sender, bool& printBand);

    TNoteReportSource& m_source;
    platform::TQRLabel* m_tunnelHeader = nullptr;
    platform::TQRSysData* m_page = nullptr;
    platform::TQRDBText *m_un = nullptr, *m_name = nullptr, *m_labels = nullptr, *m_group = nullptr,
                        *m_tunnel = nullptr, *m_mass = nullptr, *m_volume = nullptr, *m_entry = nullptr;
};

// Builds the older CMR note of the note with that number in the language. keep: the report (owning
// its form) is returned unprepared, with the emblem in the page footer. Otherwise it is previewed
// or printed and nothing is returned.
std::unique_ptr<platform::TQuickRep> PrintOldCmrNote(TNoteReportSource& source, const QString& noteNumber,
                                                     const QString& language, bool preview, bool keep);

}  // namespace consignment
