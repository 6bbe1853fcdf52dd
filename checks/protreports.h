// The reports of the vehicle check protocols. Labels carry their role in Tag and their key in Hint:
// Tag 0 a caption (LANG key), Tag 1 the protocol's value of the key, Tag 2 its check mark. The
// values are read before the report prints, from the protocol's stored rows.
#pragma once

#include "checks/protsettings.h"
#include "platform/report/quickrep.h"

#include <functional>
#include <memory>

namespace consignment {
class TdmNL;
}
namespace core {
class Tdm;
}

namespace checks {

// Builds a report's bands from top to bottom: rows of captions, values and marks; a memo value
// closes its band so that a long text stretches that band alone.
class TProtReportLayout {
public:
    // text: the caption of a LANG key in the report's language.
    TProtReportLayout(platform::TQuickRep& report, std::function<QString(const QString&)> text);

    static constexpr double kWidth = 718;  // A4 less the margins, in design pixels

    void startBand(platform::TQRBand* band);
    // A child of the current band, on a new page when asked.
    void childBand(const QString& name, bool newPage);
    void finishBand();
    void newRow(double height = 15);
    double X = 0;

    platform::TQRLabel* caption(const QString& key, const QString& fixed = {}, double size = 8, bool bold = false,
                                double width = 0);
    platform::TQRLabel* value(const QString& key, double width);
    platform::TQRLabel* mark(const QString& key);
    // A wrapped value over the rest of the current row; the band ends with it.
    platform::TQRLabel* memo(const QString& key, const QString& name);

private:
    platform::TQRLabel* label(const QString& name, int tag, const QString& key, double size);

    platform::TQuickRep& m_report;
    std::function<QString(const QString&)> m_text;
    platform::TQRBand* m_band = nullptr;
    double m_y = 0;
    double m_rowHeight = 0;
    int m_count = 0;
};

// The 2012 protocol, its captions the form's Czech wording, the inspecting authority in its title,
// the second part of the infringements and the signatures on its second page.
class TqrProt2012 : public platform::TQuickRep {
    Q_OBJECT
public:
    TqrProt2012(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings);
    int ProtocolID = 0;
    platform::TQRLabel* lblAuthority = nullptr;  // the inspecting authority, line by line
    platform::TQRLabel* lblPage = nullptr;

private:
    void QuickRepBeforePrint();
    QString text(const QString& key) const;
    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    TProtocolSettings m_settings;
};

// The protocol of the older form: its first page and, forced onto a second page, the appeal
// instruction and the signatures.
class TqrProt : public platform::TQuickRep {
    Q_OBJECT
public:
    TqrProt(core::Tdm& dm, consignment::TdmNL& dmNL, const QString& language);
    int ProtocolID = 0;

private:
    void QuickRepBeforePrint();
    core::Tdm& m_dm;
    consignment::TdmNL& m_dmNL;
    QString m_language;
};

enum class TPrintMode { Print, Preview, Keep };

// The report of the protocol for its form version, in the settings' language. Keep: returned
// unprepared to the caller; otherwise printed or previewed and nothing returned.
std::unique_ptr<platform::TQuickRep> PrintProtocol(core::Tdm& dm, consignment::TdmNL& dmNL, int id,
                                                   const QString& version, const TProtocolSettings& settings,
                                                   TPrintMode mode);

}  // namespace checks
