// Small look-ups of the regulations: one fact read from a reference table by key, or a regulation
// code turned into text. A look-up that finds nothing gives the empty text (or false) and raises
// nothing; a column the table lacks raises the engine's error. Key look-ups use the table's current
// tag and leave the table on the row found.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class TTable;
}

namespace core {

class TCipherManager;

// Name, class, classification code, packing group and danger labels of one entry of adr.dbf.
struct TUNInfo {
    QString name;
    QString p3a;
    QString p3b;
    QString p4;
    QString p5;
    bool operator==(const TUNInfo&) const = default;
};

// One of the five parts of a tank code ("L4BH", "P22BN(M)"): raw, or as the key of its text ("3L1" ... "M5").
QString TankCodePart(const QString& code, int part, bool raw);
// The five lines explaining a tank code, from section tanks-code-matter, tags removed.
QString TankCodeText(platform::TTable& lang, const QString& code, const QString& languageColumn);
// Moves the table to its tag CISLO.
TUNInfo GetSubstanceInfo(const QString& un, const QString& version, const QString& nameColumn, platform::TTable& adr,
                         const TCipherManager& cipher);
// The multiplier of ADR 1.1.3.6 for a transport category; -1 means no exemption.
int TransportCategoryFactor(const QString& un, int category);
// "<p>" + the text of a special provision of the shown year and regime + "</p>"; empty when missing.
// With useLinks the text is that of the first row of the provision whose LINK is one of linkNames.
QString ProvisionText(const QString& id, bool heading, platform::TTable& zu, bool useLinks,
                      const QStringList& linkNames);
struct TExceptedLimits {
    int inner;
    int outer;
    bool operator==(const TExceptedLimits&) const = default;
};
// E0's limits for a code not in the table.
TExceptedLimits ExceptedQuantityLimits(const QString& code);
int IndexOfExceptedQuantityCode(const QString& code);
bool HasCommonItem(const QStringList& a, const QStringList& b);
QString FieldByVersionId(platform::TTable& table, const QString& id, const QString& fieldName, const QString& version);
QString LookupStatementText(platform::TTable& lookup, const QString& version, const QString& name,
                            const QString& group, const QString& language);
// "<b>code</b> - text" of P3B.DBF for the class and classification code; empty when missing.
QString FormatClassCodeLine(platform::TTable& p3b, const QString& substanceClass, const QString& code,
                            const QString& languageColumn, const QString& version, bool bold);
// Whether the water-hazard mark applies to the entry (UN, NR) of `chem`, a table with the columns
// CHEM and WGK keyed by VERSION (when it has one), keyField and NR. environment receives whether
// the entry is hazardous to the environment; it is left alone when the entry is missing.
bool CheckEnvironmentHazard(platform::TTable& chem, platform::TTable& vety, platform::TTable& imdg, const QString& un,
                            const QString& nr, const QString& keyField, bool& environment);

// The R phrases that make a substance hazardous to the environment, in a "+"-wrapped phrase list.
bool HasEnvironmentPhrase(const QString& rPhrases);
// An IMDG column 4 that marks a marine pollutant ("P", not "SP").
bool IsMarinePollutant(const QString& imdgP4);

}  // namespace core
