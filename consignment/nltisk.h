// The national consignment note for the carriage of dangerous goods by road (the transport document
// of ADR 5.4.1): one A4 portrait document per note, captions in the language asked for. The item
// band runs over the note's items; the note, parties and vehicles are set by PrintNationalNote.
#pragma once

#include "consignment/notereportsource.h"
#include "platform/report/quickrep.h"

#include <array>
#include <memory>
#include <vector>

namespace consignment {

class TqrnlTisk : public platform::TQuickRep {
    Q_OBJECT
public:
    // The parties in the order of their boxes: sender, consignee, loading place, unloading place,
    // carrier 1, carrier 2.
    enum TPartyBox { pbSender, pbRecipient, pbLoading, pbUnloading, pbCarrier1, pbCarrier2, pbCount };
    struct TPartyLabels {
        platform::TQRLabel* heading = nullptr;
        platform::TQRLabel *captionName = nullptr, *captionStreet = nullptr, *captionPlace = nullptr,
                           *captionPhone = nullptr, *captionFax = nullptr, *captionIco = nullptr,
                           *captionDic = nullptr;
        platform::TQRLabel *name = nullptr, *street = nullptr, *place = nullptr, *phone = nullptr, *fax = nullptr,
                           *ico = nullptr, *dic = nullptr;
        // Carriers only: tractor plate and payload, semi-trailer plate and payload, trailer plate and payload.
        std::array<platform::TQRLabel*, 6> vehicles{};
    };

    explicit TqrnlTisk(TNoteReportSource& source, QObject* owner = nullptr);

    void SetLanguage(const QString& language);

    // Components the builder fills.
    platform::TQRLabel* lblNumber = nullptr;
    std::array<TPartyLabels, pbCount> Parties;
    platform::TQRLabel* lblPPPN = nullptr;
    platform::TQRMemo* mmOtherDocuments = nullptr;
    platform::TQRMemo* mmRemarks = nullptr;
    platform::TQRLabel* lblTitle = nullptr;
    platform::TQRLabel* lblTitle2 = nullptr;
    // Texts of the vehicle rows, in the order of TPartyLabels::vehicles.
    std::array<QString, 6> VehicleCaptions;
    // The remarks as the note holds them; the summary band puts the environmental remark first.
    QString Remarks;

private:
    void buildPageHeader();
    void buildTitle();
    void buildItems();
    void buildSummary();
    TPartyLabels& buildParty(platform::TQRBand* band, TPartyBox box, double left, double top, double width);
    // A label whose caption SetLanguage takes from the key.
    platform::TQRLabel* caption(platform::TQRBand* band, const QString& name, const QString& key, double left,
                                double top, double size, bool bold = false);
    platform::TQRDBText* column(const QString& name, const QString& field, double left, double width);
    QString text(const QString& key) const;
    // TEXT_NAD "12": the additional entry stands for the whole line.
    bool entryReplacesLine() const;

    void QRBand2BeforePrint(platform::TQRBand* sender, bool& printBand);
    void QRBand3BeforePrint(platform::TQRBand* sender, bool& printBand);

    TNoteReportSource& m_source;
    QString m_language;
    QString m_environmentRemark;
    platform::TQRBand* m_items = nullptr;
    platform::TQRLabel* m_entry = nullptr;
    platform::TQRDBText* m_name = nullptr;
    platform::TQRDBText* m_packageCount = nullptr;
    std::vector<platform::TQRDBText*> m_values;  // the columns that move down under an entry line
    std::vector<platform::TQRShape*> m_innerLines;
    std::vector<platform::TQRShape*> m_outerLines;
    std::vector<std::pair<platform::TQRLabel*, QString>> m_captions;
};

// Builds the national note of the note with that number in the language. keep: the report is
// returned unprepared for the caller to prepare, save and free. Otherwise it is previewed (preview
// asked and printing without preview off) or printed, and nothing is returned.
std::unique_ptr<platform::TQuickRep> PrintNationalNote(TNoteReportSource& source, const QString& noteNumber,
                                                       bool preview, const QString& language, bool keep);

}  // namespace consignment
