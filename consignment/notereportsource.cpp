/*
 * Helpers that the note reports share for reading a party from the address book, a note field, the
 * environmental-remark test and an entry's position.
 */
#include "consignment/notereportsource.h"

namespace consignment {

TParty FindParty(TNoteReportSource& source, const QString& addressId)
{
    // A blank number or one the address book lacks gives an empty party; the lookup uses the
    // trimmed number.
    if (addressId.trimmed().isEmpty() || !source.FindAddress(addressId.trimmed()))
        return {};
    const platform::TQRDataSet& a = source.Addresses();
    return {a.FieldText(QStringLiteral("NAZEV")), a.FieldText(QStringLiteral("ULICE")),
            a.FieldText(QStringLiteral("MESTO")), a.FieldText(QStringLiteral("PSC")),
            a.FieldText(QStringLiteral("TELEFON")), a.FieldText(QStringLiteral("FAX")),
            a.FieldText(QStringLiteral("ICO")), a.FieldText(QStringLiteral("DIC"))};
}

QString NoteField(TNoteReportSource& source, bool noteFound, const QString& field)
{
    return noteFound ? source.Note().FieldText(field) : QString();
}

bool EnvironmentRemarkApplies(TNoteReportSource& source, const QString& un, const QString& nr)
{
    if (un == QLatin1String("3077") || un == QLatin1String("3082"))
        return false;
    return source.EnvironmentHazard(un, nr);
}

int EntryPosition(const QString& textNad)
{
    const QString t = textNad.trimmed();
    int digits = 0;
    // At most nine digits are read, so toInt stays within int: "12" gives 12, "3a" gives 3 and
    // "a3" gives 0.
    while (digits < t.size() && digits < 9 && t.at(digits).isDigit())
        ++digits;
    return digits ? t.left(digits).toInt() : 0;
}

}  // namespace consignment
