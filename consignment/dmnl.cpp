/*
 * Binds, opens, refreshes, flushes and closes the datasets of the records data module. The
 * constructor names each table, its file and its index tag. OpenTables then opens them in the
 * run's database folder, and the Close, Refresh and Flush methods walk them as a group. taADR is
 * read-only and filtered to the regulation version chosen for the run, and the filter is rebuilt
 * on every refresh. An open that fails on a missing index calls the injected reindex callback once
 * and tries again. qrNLPol's after-scroll hook keeps taNLPol on the same item.
 */
#include "consignment/dmnl.h"

#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/dbase/dbferror.h"
#include "platform/inifile.h"

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

// Only names the dataset, its file and the index it is ordered by; nothing is opened here.
void define(platform::TTable& table, const char* name, const char* file, const char* tag)
{
    table.setObjectName(QLatin1String(name));
    table.SetTableName(QLatin1String(file));
    table.SetIndexName(QLatin1String(tag));
}

void openIn(platform::TTable& table)
{
    table.SetDatabaseName(core::Run().DatabaseDir);
    table.Open();
}

// The number comes from core::RegVersions at the run's RegVersionIndex, which must be a valid
// position in that list.
QString yearFilter()
{
    return u"VERSION="_s + QString::number(core::RegVersions[core::Run().RegVersionIndex]);
}

// A DbfError is judged by its kind; any other exception is judged by its message text, so both
// forms of the engine error lead to the rebuild.
bool isMissingIndex(const std::exception& error)
{
    if (const auto* dbf = dynamic_cast<const platform::DbfError*>(&error))
        return dbf->kind() == platform::DbfError::Kind::IndexNotFound;
    return QString::fromUtf8(error.what()).contains(u"Index does not exist."_s);
}

}  // namespace

TdmNL::TdmNL(QObject* parent) : QObject(parent)
{
    setObjectName(u"dmNL"_s);
    define(taNLSeznam, "taNLSeznam", "NL.dbf", "ID");
    define(taAdresy, "taAdresy", "NL_ADRESY.dbf", "ID");
    define(taPSC, "taPSC", "psc.dbf", "PSC");
    define(taNLPol, "taNLPol", "NL_POL.dbf", "ID");
    define(taLang, "taLang", "LANG.dbf", "NAME");
    define(taADR, "taADR", "adr.dbf", "CISLO");
    define(taPodl, "taPodl", "nlPod.dbf", "ID");
    define(taPodlItem, "taPodlItem", "nlPodItems.dbf", "ID");
    define(taChL, "taChL", "chl.dbf", "ID");
    define(taChLItems, "taChLItems", "chl_item.dbf", "ID");
    define(taProt, "taProt", "prot.dbf", "ID");
    define(taProtValues, "taProtValues", "prot_values.dbf", "PROT_ID");
    define(taZONList, "taZONList", "zon.dbf", "ID");
    define(taZONItems, "taZONItems", "zon_latky.dbf", "ID");
    // Neither taOprava nor taArchiv is opened by OpenTables; only CloseTables touches them.
    define(taOprava, "taOprava", "NL.dbf", "ID");
    define(taArchiv, "taArchiv", "nl_archiv.dbf", "ID");
    taADR.SetReadOnly(true);
    qrNLPol.setObjectName(u"qrNLPol"_s);
    qrNLPol.SetRequestLive(true);
    // Every scroll of qrNLPol repositions taNLPol through qrNLPolAfterScroll.
    qrNLPol.AfterScroll = [this](platform::TDataSet*) { qrNLPolAfterScroll(); };
    qrTemp.setObjectName(u"qrTemp"_s);
    qrZONItems.setObjectName(u"qrZONItems"_s);
}

bool TdmNL::OpenTables()
{
    try {
        openOnce();
    } catch (const std::exception& error) {
        // Rethrows when the error is not a missing index or no reindex callback was set. The retry
        // below is not guarded, so a second failure reaches the caller.
        if (!isMissingIndex(error) || !m_reindex)
            throw;
        // One rebuild: an index it cannot repair must not send the start round for ever.
        m_reindex(false);
        openOnce();
    }
    return true;
}

void TdmNL::openOnce()
{
    // The cipher key is read from ADR.ini in the program folder before any table opens.
    cm1.InitKey(core::DataPassPhrase(platform::TIniFile(core::Run().ProgramDir + u"ADR.ini"_s)));
    for (platform::TTable* table : {&taNLSeznam, &taAdresy, &taPSC, &taNLPol, &taLang})
        openIn(*table);
    // The queries only get their folder here and are not opened.
    qrNLPol.SetDatabaseName(core::Run().DatabaseDir);
    qrTemp.SetDatabaseName(core::Run().DatabaseDir);
    taADR.SetDatabaseName(core::Run().DatabaseDir);
    // Filter and Filtered are set before Open, so the table opens already limited to the run's
    // version.
    taADR.SetFilter(yearFilter());
    taADR.SetFiltered(true);
    taADR.Open();
    for (platform::TTable* table :
         {&taPodl, &taPodlItem, &taChL, &taChLItems, &taProt, &taProtValues, &taZONList, &taZONItems})
        openIn(*table);
    qrZONItems.SetDatabaseName(core::Run().DatabaseDir);
    // Set only when every open above succeeded; an exception leaves the flag as it was.
    Opened = true;
}

void TdmNL::CloseTables()
{
    // Also closes the three queries, taOprava and taArchiv, so no cursor stays on a user file.
    for (platform::TDataSet* dataSet :
         std::initializer_list<platform::TDataSet*>{&taNLSeznam, &taAdresy, &taPSC, &taNLPol, &qrNLPol, &taADR, &taPodl,
                                                    &taPodlItem, &taChL, &taChLItems, &taProt, &taProtValues,
                                                    &taZONList, &taZONItems, &taOprava, &taArchiv, &qrTemp,
                                                    &qrZONItems})
        dataSet->Close();
    Opened = false;
}

void TdmNL::RefreshTables()
{
    // Inactive tables are skipped, so a call before OpenTables does nothing. taADR's filter is
    // rebuilt because RegVersionIndex is read anew each time.
    for (platform::TTable* table : {&taNLSeznam, &taAdresy, &taPSC, &taNLPol, &taADR, &taPodlItem, &taPodl, &taChL,
                                    &taChLItems, &taProt, &taProtValues, &taZONList, &taZONItems}) {
        if (!table->Active())
            continue;
        if (table == &taADR)
            taADR.SetFilter(yearFilter());
        table->Refresh();
    }
}

void TdmNL::FlushTables()
{
    // Only open tables write their pending buffers; closed ones are skipped.
    for (platform::TTable* table : {&taNLSeznam, &taAdresy, &taPSC, &taNLPol, &taADR, &taPodlItem, &taPodl, &taChL,
                                    &taChLItems, &taProt, &taProtValues, &taZONList, &taZONItems})
        if (table->Active())
            table->FlushBuffers();
}

void TdmNL::qrNLPolAfterScroll()
{
    // Does nothing while either dataset is closed or the query has no rows.
    if (!qrNLPol.Active() || qrNLPol.IsEmpty() || !taNLPol.Active())
        return;
    // Fills ID and POL of the query's current row into the search key and seeks with GotoKey on
    // taNLPol's current index. The result of the seek is not checked.
    taNLPol.SetKey();
    taNLPol.FieldByName(u"ID"_s)->SetAsString(qrNLPol.FieldByName(u"ID"_s)->AsString());
    taNLPol.FieldByName(u"POL"_s)->SetAsString(qrNLPol.FieldByName(u"POL"_s)->AsString());
    taNLPol.GotoKey();
}

}  // namespace consignment
