// The international consignment note of the CMR convention in its 2012 layout: the 31 numbered
// boxes captioned in two languages, seven copies of one page each, the first three in the colours of
// sender, consignee and carrier. The form holds the report and is freed with it.
#pragma once

#include "consignment/notereportsource.h"
#include "platform/report/quickrep.h"

#include <QColor>
#include <array>
#include <memory>
#include <vector>

namespace consignment {

// Each of red, green and blue raised by the amount, at most to 255.
QColor LightenColor(const QColor& color, int amount);

class TfrmCMR2012 : public QObject {
    Q_OBJECT
public:
    // Items the form has rows for; later items are not printed.
    static constexpr int kItemRows = 3;
    static constexpr int kCopies = 7;

    // Labels of one item row.
    struct TItemRow {
        platform::TQRLabel *name = nullptr, *entry = nullptr, *un = nullptr, *cls = nullptr, *group = nullptr,
                           *tunnel = nullptr, *mass = nullptr, *volume = nullptr;
    };

    // Creates the report qrCMR2012 and makes the form its child.
    explicit TfrmCMR2012(TNoteReportSource& source);

    platform::TQuickRep* qrCMR2012 = nullptr;

    void SetLanguage(const QString& firstLanguage, const QString& secondLanguage);
    void SetColors(const QColor& color);
    // Colour, number and caption of the copy (0 to 6) that the next page shows.
    void qrCMR2012StartPage(int copy);

    platform::TQRLabel* lblNumber = nullptr;
    platform::TQRLabel* lblRemarks = nullptr;
    platform::TQRLabel *lblTractor = nullptr, *lblTrailer = nullptr;
    // Sender, consignee, carrier 1, carrier 2: three lines each.
    std::array<platform::TQRMemo*, 4> PartyBoxes{};
    platform::TQRLabel *lblDelivery = nullptr, *lblTakingOver = nullptr;
    std::array<TItemRow, kItemRows> ItemRows;
    // The carrier's boxes 16, 17 and 18, drawn heavy on paper.
    std::array<platform::TQRShape*, 3> HeavyFrames{};

private:
    enum TCaptionMode { cmCut, cmWhole, cmJoinSlash, cmJoinDash, cmJoinSlashCut, cmFirstOnly };
    struct TCaption {
        QString key;
        TCaptionMode mode;
        platform::TQRLabel* first;
        platform::TQRLabel* second;  // none when both languages share the first label
    };
    platform::TQRLabel* label(const QString& name, double left, double top, double size, bool bold = false);
    void addCaption(const QString& key, TCaptionMode mode, double left, double top, double width = 0,
                    double secondTop = 7);
    platform::TQRShape* addBox(const QString& name, double left, double top, double width, double height);
    void buildLayout();
    void buildItems();
    QString text(const QString& key, const QString& language) const;

    TNoteReportSource& m_source;
    platform::TQRStringsBand* m_band = nullptr;
    QString m_first;
    QString m_second;
    std::vector<TCaption> m_captions;
    std::vector<platform::TQRCustomLabel*> m_captionLabels;  // every label coloured with the form
    std::vector<platform::TQRShape*> m_hatch;
    platform::TQRLabel *m_copyNumber = nullptr, *m_copyCaption1 = nullptr, *m_copyCaption2 = nullptr;
    platform::TQRLabel *m_language = nullptr, *m_description = nullptr;
    platform::TQRSysData* m_page = nullptr;
};

// Builds the CMR note of the note with that number, captions in both languages, in the colour.
// keep: the heavy frames get a thin pen and the report (owning its form) is returned unprepared.
// Otherwise it is previewed or printed and nothing is returned.
std::unique_ptr<platform::TQuickRep> PrintCmrNote(TNoteReportSource& source, const QString& noteNumber,
                                                  const QString& firstLanguage, const QString& secondLanguage,
                                                  bool keep, const QColor& color, bool preview);

}  // namespace consignment
