/*
 * Helpers both CMR layouts use to turn a note into form text. TCmrCaptions collects caption
 * labels, each with a mode. In apply it fills them from the texts of section "way-bill-cmr" in one
 * or two languages. The party, place, packing-group and remark functions read the note's source
 * and return the strings the layouts put into memos and labels. CmrEnvironmentRemark walks the
 * source's items and then rewinds them to the first row.
 */
#include "consignment/cmrcommon.h"

#include "core/dangerlabels.h"

namespace consignment {

namespace {
const QString kSection = QStringLiteral("way-bill-cmr");
}

void TCmrCaptions::add(const QString& key, TMode mode, platform::TQRLabel* first, platform::TQRLabel* second)
{
    m_captions.push_back({key, mode, first, second});
}

QString TCmrCaptions::withoutBoxNumber(const QString& caption)
{
    // Counts the leading digits, then drops them and one separator. "5 Sender" loses "5 " and "12
    // Name" loses "12 ". With three or more digits, only the first three characters are dropped.
    int digits = 0;
    while (digits < caption.size() && caption.at(digits).isDigit())
        ++digits;
    if (digits == 0)
        return caption;
    return caption.mid(digits == 1 ? 2 : 3);
}

void TCmrCaptions::apply(TNoteReportSource& source, const QString& firstLanguage, const QString& secondLanguage) const
{
    for (const TCaption& c : m_captions) {
        const QString first = source.Text(c.key, kSection, firstLanguage);
        // With no second language the second text is empty, so the joined modes end in " / " or
        // "-" with nothing after them.
        const QString second = secondLanguage.isEmpty() ? QString() : source.Text(c.key, kSection, secondLanguage);
        switch (c.mode) {
        case cmCut:
        case cmWhole:
        case cmFirstOnly: c.first->Caption = first; break;
        case cmJoinSlash: c.first->Caption = first + QStringLiteral(" / ") + second; break;
        case cmJoinDash: c.first->Caption = first + QLatin1Char('-') + second; break;
        case cmJoinSlashCut: c.first->Caption = first + QStringLiteral(" / ") + withoutBoxNumber(second); break;
        }
        // Only cmCut strips the box number from the second line. Every other mode that has a
        // second label shows the second text whole.
        if (c.second)
            c.second->Caption = c.mode == cmCut ? withoutBoxNumber(second) : second;
    }
}

QColor LightenColor(const QColor& color, int amount)
{
    // Each channel is capped at 255; the alpha is not carried over. A grey of 240 raised by 30
    // becomes 255, not 270.
    return QColor(qMin(255, color.red() + amount), qMin(255, color.green() + amount), qMin(255, color.blue() + amount));
}

QStringList CmrPartyLines(TNoteReportSource& source, const QString& addressId)
{
    const TParty p = FindParty(source, addressId);
    // An address whose four parts are all empty counts as no address, so the memo gets no lines
    // instead of a lone ", ".
    if (p.name.isEmpty() && p.street.isEmpty() && p.town.isEmpty() && p.postcode.isEmpty())
        return {};
    return {p.name, p.street, p.town + QStringLiteral(", ") + p.postcode};
}

QString CmrPlaceLine(TNoteReportSource& source, const QString& addressId)
{
    const TParty p = FindParty(source, addressId);
    if (p.name.isEmpty() && p.street.isEmpty() && p.town.isEmpty() && p.postcode.isEmpty())
        return {};
    // Empty parts are still joined, so a missing street gives two commas in a row.
    return QStringList{p.name, p.street, p.town, p.postcode}.join(QStringLiteral(", "));
}

QString CmrPackingGroup(const platform::TQRDataSet& items)
{
    // An item whose TEXT_NAD is "12" gets no packing-group text at all.
    if (items.FieldText(QStringLiteral("TEXT_NAD")).trimmed() == QLatin1String("12"))
        return {};
    const QString cls = items.FieldText(QStringLiteral("P3A")).trimmed();
    if (cls != QLatin1String("1"))
        return items.FieldText(QStringLiteral("P4"));
    // For class 1, the "{--none--}" placeholder is removed from the P5 labels before they are
    // formatted with P3B.
    const QString labels = items.FieldText(QStringLiteral("P5")).remove(QStringLiteral("{--none--}"));
    return core::FormatClassificationCode(labels, cls, items.FieldText(QStringLiteral("P3B")));
}

QString CmrEnvironmentRemark(TNoteReportSource& source, const QString& language)
{
    platform::TQRDataSet& items = source.Items();
    QString remark;
    // Stops at the first item for which the remark applies. The text does not depend on which item
    // matched.
    for (items.First(); !items.Eof(); items.Next())
        if (EnvironmentRemarkApplies(source, items.FieldText(QStringLiteral("CISLO")), items.FieldText(QStringLiteral("NR")))) {
            const QString key = QStringLiteral("SDangerForEnvi"), section = QStringLiteral("way-bill-print");
            remark = source.Text(key, section, language) + QStringLiteral(" / ") + source.Text(key, section, QStringLiteral("DE"));
            break;
        }
    // Rewinds even when no item matched, so callers such as fillNote find the items on their first
    // row.
    items.First();
    return remark;
}

QString CmrRemarks(const QString& environmentRemark, const QString& remarks)
{
    // With no remark, the remarks come back unchanged. CR LF keeps the remark on its own line.
    return (environmentRemark.isEmpty() ? QString() : environmentRemark + QStringLiteral("\r\n")) + remarks;
}

}  // namespace consignment
