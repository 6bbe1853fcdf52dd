/*
 * Computes the values of the substance header from plain inputs, with table lookups passed in as
 * callbacks, so none of these functions touches a table or a widget.
 */
#include "mainwindow/substanceheader.h"

#include <algorithm>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

TClassCodeText ClassCodeText(const QStringList& classCodes, const std::function<QString(const QString&)>& expand,
                             const std::function<QString(const QString&)>& line)
{
    TClassCodeText out;
    for (const QString& item : classCodes) {
        const QString expanded = expand(item);
        if (!out.caption.isEmpty())
            out.caption += u' ';
        out.caption += expanded;
        if (!out.hint.isEmpty())
            out.hint += u"<br>"_s;
        // The "{--or--}" item shows its expanded text in the hint instead of a P3B line.
        out.hint += item == u"{--or--}"_s ? expanded : line(item);
    }
    return out;
}

int ClassCodePointSize(const QString& caption, int baseSize)
{
    // "F1" keeps the base size; a seven-character caption gets the base size less 8.
    return caption.size() > 6 ? baseSize - 8 : baseSize;
}

QString HazardNumberCaption(const QString& substanceClass, int regime, const QStringList& classCodes,
                            const QString& hazardNumber, bool prohibited)
{
    // Any class but "1" shows the hazard number in every regime.
    if (substanceClass != u"1"_s)
        return hazardNumber;
    // Class 1 shows a code only on rail, when carriage is allowed and a code exists.
    if (regime != 1 || prohibited || classCodes.isEmpty())
        return {};
    return classCodes.first();
}

int NameFontSize(const QString& name, int editWidth)
{
    if (name.isEmpty())
        return 12;
    // An edit 200 wide and a 20-character name give 1.4 × 200 / 20 = 14. A 40-character name gives
    // 7, raised to 12.
    return std::clamp(int(1.4 * editWidth / name.size()), 12, 14);
}

TSubstanceNotices SubstanceNotices(const TSubstanceFlags& flags, int regime, int languageIndex, bool newestYear)
{
    TSubstanceNotices notices;
    notices.wrongName = languageIndex == 0 && regime == 0 && flags.chyba;
    // In the inland-waterway regime both notices stay false.
    if (regime == 0) {
        notices.prohibited = flags.adrDeny;
        notices.notSubject = flags.adrNo;
    } else if (regime == 1) {
        notices.prohibited = flags.ridDeny;
        notices.notSubject = flags.ridNo;
    }
    // The road flags decide this whatever the regime.
    notices.addToNote = newestYear && !flags.adrDeny && !flags.adrNo;
    return notices;
}

QStringList TakeAgreements(const QList<TAgreementRow>& rows, const QString& entryNr,
                           const std::function<bool(const QString& id)>& signedInLanguage)
{
    QStringList ids;
    for (const TAgreementRow& row : rows) {
        // The cap is checked before each row, so at most 20 identifiers are returned.
        if (ids.size() == 20)
            break;
        // A row with an empty NR applies to every entry of the UN number.
        if ((row.nr == entryNr || row.nr.isEmpty()) && signedInLanguage(row.id))
            ids << row.id;
    }
    return ids;
}

bool AssignmentListHasGroup(const QString& obalSkup, const QString& packingGroup)
{
    const QStringList groups = obalSkup.split(u'/');
    // Only the first three groups count: "I/II/III/IV" does not match "IV". Blanks around a group
    // are ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, groups.size()); ++i)
        if (groups[i].trimmed() == packingGroup)
            return true;
    return false;
}

QString ImdgRemarksColumn(const QString& uiLanguage)
{
    // Slovak reads P17_CZ; any other language reads P17_ plus its own code.
    return u"P17_"_s + (uiLanguage == u"SK"_s ? u"CZ"_s : uiLanguage);
}

}  // namespace mainwindow
