// The statement tables of the chemical-law page: the hazard statements (H) of an entry with links to
// their precautionary statements (P) grouped by kind, and the tables of its R and S phrases.
// H and P texts are read with the version of the product year, phrases with the shown year.
#pragma once

#include <QString>

namespace platform {
class TTable;
}

namespace mainwindow {

// The texts the tables read: lookup.dbf (tag NAME), pvety.dbf (tag HVETA) and LANG.dbf.
struct TStatementSources {
    platform::TTable& lookup;
    platform::TTable& pvety;
    platform::TTable& lang;
    QString language;
};

QString WrapStatementTable(const QString& rows, bool fullPage);
// The precautionary statements of one hazard statement for the class, grouped by their kind.
QString PStatementRow(TStatementSources& sources, const QString& hCode, const QString& substanceClass,
                      bool withHeader);
// CLP_H and CLP_KLAS of chem.dbf.
QString HStatementTable(TStatementSources& sources, const QString& hCodes, const QString& classes);
QString PStatementTable(TStatementSources& sources, const QString& hCodes, const QString& classes, bool fullPage);
// The page a link of the chemical-law page opens: for "list" the precautionary statements of every
// hazard statement of the entry, else those of the hazard statement and class the link joins by "+".
QString StatementLinkPage(TStatementSources& sources, const QString& target, const QString& hCodes,
                          const QString& classes);
// The R or S phrases of a "-"-separated list with their texts; empty when none has a text.
QString PhraseTable(TStatementSources& sources, const QString& list, const QString& prefix);

}  // namespace mainwindow
