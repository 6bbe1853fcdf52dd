/*
 * Opens the data module's reference tables in two logged groups. Each table goes through openIn,
 * which points it at the run state's database folder and then opens it. taAdr gets its filter
 * before it opens. An exception from Open leaves the remaining tables closed and reaches the
 * caller, which can use IsTooManyOpenFiles to tell the open-file limit from other failures.
 */
#include "mainwindow/referencetables.h"

#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "mainwindow/regimeswitch.h"
#include "platform/dbase/dbferror.h"

namespace mainwindow {

namespace {

void openIn(platform::TTable& table)
{
    table.SetDatabaseName(core::Run().DatabaseDir);
    table.Open();
}

}  // namespace

void OpenReferenceTables(core::Tdm& dm, const TLogStep& log)
{
    log(QStringLiteral("Otevírání první skupiny tabulek"));
    // qrUpdate is only pointed at the folder here, not opened.
    dm.qrUpdate.SetDatabaseName(core::Run().DatabaseDir);
    for (platform::TTable* table :
         {&dm.taObal, &dm.taOdkazy, &dm.taDistances, &dm.taP3A, &dm.taP3B, &dm.taP04, &dm.taP07, &dm.taP08, &dm.taP10,
          &dm.taP12, &dm.taP20, &dm.taP15, &dm.taZkusTlak, &dm.taRSVety, &dm.taSynonym, &dm.taVety, &dm.taChem,
          &dm.taChemSyn, &dm.taLookup, &dm.taPVety, &dm.taZU, &dm.ta411196, &dm.taSpolNakl})
        openIn(*table);
    // The filter is set and enabled before Open, so the first open already shows only the rows of
    // the product's year; the empty class filter adds no P3A clause.
    dm.taAdr.SetFilter(AdrFilter(core::ProductYearIndex, QString()));
    dm.taAdr.SetFiltered(true);
    openIn(dm.taAdr);
    // taAdr2 opens without a filter.
    openIn(dm.taAdr2);
    log(QStringLiteral("První skupina tabulek otevřena"));
    log(QStringLiteral("Otevírání druhé skupiny tabulek"));
    for (platform::TTable* table : {&dm.taPPPN, &dm.taPPPNC, &dm.taMD, &dm.taMDLatky, &dm.taMDStaty, &dm.taERG,
                                    &dm.taERGLatky, &dm.taIMDG})
        openIn(*table);
    log(QStringLiteral("Druhá skupina tabulek otevřena"));
}

bool IsTooManyOpenFiles(const std::exception& error)
{
    // A DbfError is judged by its kind; any other exception is judged by whether its message
    // starts with exactly these 20 characters.
    if (const auto* dbf = dynamic_cast<const platform::DbfError*>(&error))
        return dbf->kind() == platform::DbfError::Kind::TooManyFiles;
    return QString::fromUtf8(error.what()).left(20) == QLatin1String("Too many open files.");
}

}  // namespace mainwindow
