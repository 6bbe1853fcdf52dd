// The records data module: the datasets of everything the user writes himself (consignment notes
// with their items and addresses, under-limit calculations, check lists, inspection protocols and
// accident reports), a cursor on the substances, the texts and the cipher. One instance for the run.
#pragma once

#include "core/cipher.h"
#include "platform/db/tquery.h"
#include "platform/db/ttable.h"

#include <QObject>

#include <functional>

namespace consignment {

struct TWordExport;

class TdmNL : public QObject {
    Q_OBJECT
public:
    explicit TdmNL(QObject* parent = nullptr);

    platform::TTable taNLSeznam;
    platform::TTable taAdresy;
    platform::TTable taPSC;
    platform::TTable taNLPol;
    platform::TTable taLang;
    platform::TTable taADR;  // substances of the regulation year in use
    platform::TTable taPodl;
    platform::TTable taPodlItem;
    platform::TTable taChL;
    platform::TTable taChLItems;
    platform::TTable taProt;
    platform::TTable taProtValues;
    platform::TTable taZONList;
    platform::TTable taZONItems;
    platform::TTable taOprava;  // a second cursor on the notes
    platform::TTable taArchiv;  // archived notes; its user sets the folder
    platform::TQuery qrNLPol;   // items of the note being edited; live
    platform::TQuery qrTemp;
    platform::TQuery qrZONItems;
    core::TCipherManager cm1;

    // The user tables are open.
    bool Opened = false;

    // Rebuilds the indexes of the user tables (false: only those); the main window's rebuild.
    using TReindex = std::function<bool(bool allTables)>;
    void SetReindex(TReindex reindex) { m_reindex = std::move(reindex); }

    // Opens the user tables in the database folder. A missing index is rebuilt once and the
    // opening tried again; any other engine error passes to the caller.
    bool OpenTables();
    // Closes every cursor on the user tables, so that a rebuild or restore can take them exclusive.
    void CloseTables();
    // Re-reads every user table and re-applies the year filter of taADR.
    void RefreshTables();
    void FlushTables();
    // Keeps taNLPol on the item that qrNLPol shows.
    void qrNLPolAfterScroll();

    // The note as the national note or the CMR note in the word processor, blank without data;
    // the entries hazardous to the environment are those the test names. Returns the saved file.
    QString ExportNoteToWord(const QString& id, bool cmr, bool withData,
                             const std::function<bool(const QString& un, const QString& nr)>& environmentTest,
                             const TWordExport& settings);

private:
    void openOnce();

    TReindex m_reindex;
};

}  // namespace consignment
