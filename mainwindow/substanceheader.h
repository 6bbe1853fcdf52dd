// The rules of the substance header as plain values: the classification code with its hint, the
// hazard-number value, the font of the name, the notices of the entry, the multilateral
// agreements offered in a language, the assignment-list match and the column of the IMDG remarks.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace mainwindow {

struct TClassCodeText {
    QString caption;
    QString hint;
    bool operator==(const TClassCodeText&) const = default;
};

// expand(item): the item with its LANG placeholders expanded; line(item): its bold line of P3B.DBF.
// Items are joined by a blank in the caption and by a line break in the hint, which is HTML for its
// bold codes; "{--or--}" stands for itself in the hint.
TClassCodeText ClassCodeText(const QStringList& classCodes, const std::function<QString(const QString&)>& expand,
                             const std::function<QString(const QString&)>& line);
// A caption of more than six characters takes a font 8 points below the base.
int ClassCodePointSize(const QString& caption, int baseSize);

// The hazard-number box: the hazard number, but for class 1 nothing on road and inland waterways
// and the first classification code on rail (nothing when carriage is prohibited).
QString HazardNumberCaption(const QString& substanceClass, int regime, const QStringList& classCodes,
                            const QString& hazardNumber, bool prohibited);

// 12 points for an empty name, else 1.4 x width / length, kept within 12 to 14.
int NameFontSize(const QString& name, int editWidth);

struct TSubstanceFlags {
    bool chyba = false;  // the shown name is the corrected one
    bool adrDeny = false;
    bool adrNo = false;
    bool ridDeny = false;
    bool ridNo = false;
};

struct TSubstanceNotices {
    bool wrongName = false;   // lblVykricnik
    bool prohibited = false;  // lblPrepZak
    bool notSubject = false;  // lblNoADR
    bool addToNote = false;   // btnPDNL
    bool operator==(const TSubstanceNotices&) const = default;
};

// The name correction concerns the Czech road names only. A consignment note takes entries of the
// newest road list that the road regulations do not exclude.
TSubstanceNotices SubstanceNotices(const TSubstanceFlags& flags, int regime, int languageIndex, bool newestYear);

struct TAgreementRow {
    QString nr;
    QString id;
};

// Identifiers of the agreements of an entry, at most 20: rows of its UN number whose NR is the
// entry's or empty, and that a state of the language has signed.
QStringList TakeAgreements(const QList<TAgreementRow>& rows, const QString& entryNr,
                           const std::function<bool(const QString& id)>& signedInLanguage);

// Whether the packing group is one of the first three "/"-separated groups of an OBAL_SKUP cell.
bool AssignmentListHasGroup(const QString& obalSkup, const QString& packingGroup);

// The column of the IMDG remarks in the interface language; Slovak reads the Czech one.
QString ImdgRemarksColumn(const QString& uiLanguage);

}  // namespace mainwindow
