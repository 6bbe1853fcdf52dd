// What both CMR layouts share: the captions in two languages, the parties' lines, the packing-group
// column and the environmental remark.
#pragma once

#include "consignment/notereportsource.h"

#include <QColor>
#include <QStringList>
#include <vector>

namespace consignment {

// Box captions of a CMR form: LANG texts of section "way-bill-cmr" that begin with their box
// number; a second-language line repeats the caption without the number.
class TCmrCaptions {
public:
    enum TMode {
        cmCut,           // first language; second language without the box number
        cmWhole,         // both languages whole
        cmJoinSlash,     // both languages in the first label, joined by " / "
        cmJoinDash,      // both languages in the first label, joined by "-"
        cmJoinSlashCut,  // as cmJoinSlash, the second without its box number
        cmFirstOnly,     // first language only
    };
    void add(const QString& key, TMode mode, platform::TQRLabel* first, platform::TQRLabel* second = nullptr);
    // An empty second language empties the second lines.
    void apply(TNoteReportSource& source, const QString& firstLanguage, const QString& secondLanguage) const;
    // The caption from its 3rd character for boxes 1 to 9, from its 4th for 10 to 31; whole without a number.
    static QString withoutBoxNumber(const QString& caption);

private:
    struct TCaption {
        QString key;
        TMode mode;
        platform::TQRLabel* first;
        platform::TQRLabel* second;
    };
    std::vector<TCaption> m_captions;
};

// Each of red, green and blue raised by the amount, at most to 255.
QColor LightenColor(const QColor& color, int amount);

// Name, street and "town, postcode" of the address; no lines when the note names no known address.
QStringList CmrPartyLines(TNoteReportSource& source, const QString& addressId);
// The same on one line, parts joined by ", ".
QString CmrPlaceLine(TNoteReportSource& source, const QString& addressId);
// The packing-group column of the current item: empty for an entry standing for the whole line
// (position "12"), the classification code with subsidiary labels for class 1, else the group.
QString CmrPackingGroup(const platform::TQRDataSet& items);
// The environmental remark of the note's items in the language and in German, or empty; the items
// are back on their first row afterwards.
QString CmrEnvironmentRemark(TNoteReportSource& source, const QString& language);
// The remarks box: the environmental remark on its own line before the note's remarks.
QString CmrRemarks(const QString& environmentRemark, const QString& remarks);

}  // namespace consignment
