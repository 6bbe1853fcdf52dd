/*
 * Builds packing-instruction, written-instruction and excepted-quantity pages from the data
 * module's tables and shows them through the page frame. The Show* entries load the page and then
 * run the form modally, while the load* ones only fill the browser. For the edition at
 * WholePageVersionIndex, the instruction's own row in taP08 is deciphered and expanded, with the
 * provision table reached through a file-level pointer that is set only while that page is built.
 * Other editions cut the instruction out of the chapter row "4.1.4" of taOdkazy. Each loaded page
 * gets the change-mark setting again through the pageLoaded connection.
 */
#include "reference/frmppbhtml.h"

#include "core/cipher.h"
#include "core/cipheredtext.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/htmlbrowser.h"
#include "core/regulationpages.h"
#include "platform/browser/browserview.h"
#include "platform/db/tfield.h"
#include "platform/db/ttable.h"
#include "reference/packinginstruction.h"

#include <QToolButton>

namespace reference {

namespace {

// The tables of the 2005 edition keep each packing instruction as a page of its own.
constexpr int WholePageVersionIndex = 1;

// The provision texts that the stored packing-instruction pages name; the lookup is a plain
// function, so it reads the table of the page being built from here.
platform::TTable* provisionTable = nullptr;

// Returns an empty text when no page is being built or the key is not in the table. Otherwise it
// reads the column named by the run's UI language, looked up on the ID index by the pair (year
// number, id). For example, "PPL12" is looked up as "L12", and any other key is used unchanged.
QString provisionText(const QString& key)
{
    if (!provisionTable)
        return {};
    // "PPL" + number names the provision L + number.
    const QString id = key.startsWith(QStringLiteral("PPL")) ? 'L' + key.mid(3) : key;
    if (!provisionTable->Active())
        provisionTable->Open();
    provisionTable->SetIndexName(QStringLiteral("ID"));
    if (!provisionTable->FindKey({QString::number(core::RegVersions.at(core::Run().RegVersionIndex)), id}))
        return {};
    return provisionTable->FieldByName(core::Run().UILanguage)->AsString();
}

// The year number of the shown version followed by its regulation set letter; a year 2023 with
// letter "X" would give "2023X".
QString versionKey()
{
    return QString::number(core::RegVersions.at(core::Run().RegVersionIndex))
           + core::RegulationSetLetters.at(core::Run().RegulationSetIndex);
}

}  // namespace

// Buttons appear in order: print, preview, a separator, list, changes, a separator, close. The
// window opens maximized.
TfrmPPB_HTML::TfrmPPB_HTML(core::Tdm& dm, QWidget* parent)
    : TPageForm(dm.taLang, QStringLiteral("ppb"), core::TPageLinkForm::Standard, parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("frmPPB_HTML"));
    setWindowTitle(QStringLiteral("Pokyny pro balení"));
    // A left click prints at once; a right click prints through the printer dialog.
    btPrint = addToolButton(QStringLiteral("btPrint"), QStringLiteral("document-print"), [this] { printPage(); },
                            [this] { printPageWithDialog(); });
    // The preview has no dialog of its own to offer on the right button.
    btPreview = addToolButton(QStringLiteral("btPreview"), QStringLiteral("document-print-preview"),
                              [this] { previewPage(); }, [this] { previewPage(); });
    addToolSeparator();
    btList = addToolButton(QStringLiteral("btList"), QStringLiteral("view-list-details"),
                           [this] { showExceptedQuantityList(); });
    // Only the excepted-quantities page offers the list.
    setToolButtonVisible(btList, false);
    btChanges = addToolButton(QStringLiteral("btChanges"), QStringLiteral("format-text-strikethrough"),
                              [this] { showChanges(); });
    // Checked by default, so pages show their change marks until the user unchecks the button or
    // loadWrittenInstructions does.
    btChanges->setCheckable(true);
    btChanges->setChecked(true);
    addToolSeparator();
    btClose = addToolButton(QStringLiteral("btClose"), QStringLiteral("window-close"), [this] { reject(); });
    // Every page, and every page replaced by a link, shows the marks as the button says.
    connect(WebBrowser1, &platform::BrowserView::pageLoaded, this, [this] { showChanges(); });
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPPB_HTML::showChanges()
{
    core::ShowDocumentChanges(*WebBrowser1, btChanges->isChecked(), core::Run().RegVersionIndex);
}

void TfrmPPB_HTML::ShowListButton()
{
    setToolButtonVisible(btList, true);
}

void TfrmPPB_HTML::showExceptedQuantityList()
{
    LoadHtml(core::ExceptedQuantityTable(m_dm.taLang, Language, {}, {}, true));
}

void TfrmPPB_HTML::LoadHtml(const QString& html)
{
    showPage(html);
}

int TfrmPPB_HTML::ShowHtml(const QString& html)
{
    LoadHtml(html);
    return exec();
}

// When the key is not found, the page stays empty and an empty page is loaded in place of the old
// one.
void TfrmPPB_HTML::loadPackingInstruction(const QString& id, const QString& insert)
{
    QString page;
    if (core::Run().RegVersionIndex == WholePageVersionIndex) {
        platform::TTable& p08 = m_dm.taP08;
        if (!p08.Active())
            p08.Open();
        p08.SetIndexName(QStringLiteral("ID"));
        if (p08.FindKey({QString::number(core::RegVersions.at(core::Run().RegVersionIndex)), id})) {
            // The TEXT field holds ciphered bytes; they are deciphered with cm1 and read as UTF-8.
            const QString stored = QString::fromUtf8(m_dm.cm1.CodeBytes(p08.FieldByName(QStringLiteral("TEXT"))->AsBytes()));
            // The provision lookup reads this pointer, so it is set only around the call and
            // cleared afterwards; outside that window provisionText answers empty.
            provisionTable = &m_dm.taZU;
            page = PackingInstructionFromPage(stored, insert, m_lang, Language, provisionText);
            provisionTable = nullptr;
        }
    } else {
        platform::TTable& odkazy = m_dm.taOdkazy;
        if (!odkazy.Active())
            odkazy.Open();
        odkazy.SetIndexName(QStringLiteral("ID"));
        // The chapter row is keyed by the version key (year plus set letter), not by the year
        // alone as in the 2005 tables.
        if (odkazy.FindKey({versionKey(), QStringLiteral("4.1.4")}))
            page = PackingInstructionFromChapter(core::ReadCipheredBlob(odkazy, m_dm.cm1, Language, false), id, insert);
    }
    LoadHtml(page);
}

void TfrmPPB_HTML::ShowPackingInstruction(const QString& id, const QString& insert)
{
    loadPackingInstruction(id, insert);
    // The modal result is dropped.
    exec();
}

void TfrmPPB_HTML::loadWrittenInstructions()
{
    // Unchecked before loading, so the pageLoaded handler hides the marks on this page; the button
    // stays unchecked for later pages in this form.
    btChanges->setChecked(false);
    if (!m_dm.taOdkazy.Active())
        m_dm.taOdkazy.Open();
    LoadHtml(core::ReadRegulationText(m_dm.taOdkazy, Language, QStringLiteral("5.4"), QStringLiteral("PPPN"),
                                      m_dm.cm1, false, false, true));
}

void TfrmPPB_HTML::ShowWrittenInstructions()
{
    loadWrittenInstructions();
    exec();
}

}  // namespace reference
