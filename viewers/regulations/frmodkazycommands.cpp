// The commands of the viewer: search with its hit list, change marks, copy, select all, print, and
// the messages of the other programs.
#include "viewers/regulations/frmodkazy.h"

#include "controls/alistbox.h"
#include "controls/eedit.h"
#include "core/companionmessages.h"
#include "core/config.h"
#include "core/handleredge.h"
#include "core/htmlbrowser.h"
#include "core/messagepacking.h"
#include "core/regulationselect.h"
#include "platform/browser/browserprint.h"
#include "platform/browser/browserview.h"
#include "platform/messagebox.h"
#include "viewers/regulations/chapterbook.h"
#include "viewers/regulations/copyhtml.h"
#include "viewers/regulations/hithighlight.h"
#include "viewers/regulations/paragraphpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QToolButton>

namespace regulations {

void TfrmOdkazy::RunSearch()
{
    // The search is skipped for an empty text, for the text searched last time, and while a search
    // is still running, since the progress callback runs the event loop and a second call can
    // arrive from it.
    const QString wanted = edHledatKap->text();
    if (wanted.isEmpty() || wanted == m_rememberedSearch || m_searching)
        return;
    // The text is remembered before the search starts, so a search that fails or is cancelled is
    // not repeated for the same text either.
    m_rememberedSearch = wanted;
    m_searchText = wanted;
    m_searching = true;
    m_cancelSearch = false;
    AListBox1->clear();
    AListBox1->ItemHints().clear();
    // The list stays disabled while it is cleared and refilled, so its rows cannot be opened
    // halfway.
    AListBox1->setEnabled(false);
    ProgressBar1->setValue(0);
    // Esc typed anywhere in the window ends the search after the current row.
    qApp->installEventFilter(this);
    std::vector<TSearchHit> hits;
    try {
        // The callback sizes the bar to the total, lets the event loop run so Esc can set
        // m_cancelSearch, and stops the search by returning false.
        hits = m_book.Search(Version(), m_language, wanted, cbHledat->isChecked(), [this](int done, int total) {
            ProgressBar1->setMaximum(total);
            ProgressBar1->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
            return !m_cancelSearch;
        });
    } catch (const std::exception& error) {
        // On an error hits stays empty, so the list is left cleared; the event filter is removed
        // on both paths.
        core::ReportHandlerError(m_lang, m_language, error);
    }
    qApp->removeEventFilter(this);
    for (const TSearchHit& hit : hits) {
        AListBox1->addItem(hit.id + QStringLiteral(" - ") + hit.title);
        // The hint falls back to the ID only for a hit without a title while the checkbox is
        // checked; otherwise it is the title, even an empty one.
        AListBox1->ItemHints().append(hit.title.isEmpty() && cbHledat->isChecked() ? hit.id : hit.title);
    }
    AListBox1->setEnabled(true);
    m_searching = false;
}

void TfrmOdkazy::ShowHit(int row)
{
    if (row < 0 || row >= AListBox1->count())
        return;
    const QString item = AListBox1->item(row)->text();
    const QString id = item.left(item.indexOf(QLatin1Char('-'))).trimmed();
    const QString page = ParagraphPage(id);
    if (page != m_currentPage)
        ShowPage(page, id);
    else
        GotoAnchor(id);
    m_currentParagraph = id;
    const QString wanted = m_searchText;
    // The search text is captured by value, and the marking script runs once the page has loaded.
    WebBrowser1->whenLoaded([this, wanted] { WebBrowser1->runScript(HighlightScript(wanted)); });
}

void TfrmOdkazy::SetChangesShown(bool shown)
{
    // Change marks exist only for year indexes above 1; the button caption follows the state in
    // every case.
    if (m_yearIndex > 1)
        core::ShowDocumentChanges(*WebBrowser1, shown, m_yearIndex);
    btnChanges->setText(text(shown ? QStringLiteral("hide_changes") : QStringLiteral("show_changes")));
}

void TfrmOdkazy::CopySelection(std::function<void(bool)> done)
{
    // The selection is read asynchronously, so the clipboard and done are dealt with after this
    // method returns; done is moved into the callback.
    WebBrowser1->runScript(SelectionScript(), [done = std::move(done)](const QVariant& result) {
        const QStringList parts = result.toStringList();
        const bool copy = parts.size() == 2 && !parts[0].isEmpty() && parts[0].size() < CopyLimit;
        // A long selection leaves the clipboard as it was.
        if (parts.size() == 2 && parts[0].size() >= CopyLimit)
            QApplication::beep();
        if (copy)
            CopyHtmlToClipboard(parts[0], CleanCopiedHtml(parts[1]));
        // done also hears false, for an unexpected script result or a selection at the limit.
        if (done)
            done(copy);
    });
}

void TfrmOdkazy::SelectAll()
{
    WebBrowser1->selectAll();
}

void TfrmOdkazy::PrintPage()
{
    if (!platform::printViewNow(*WebBrowser1))
        platform::ShowMessage(text(QStringLiteral("SNoPrinter"), QStringLiteral("pageform")));
}

void TfrmOdkazy::PreviewPage()
{
    platform::previewView(*WebBrowser1);
}

std::optional<qint32> TfrmOdkazy::HandleMessage(const platform::WindowMessage& message)
{
    try {
        switch (message.msg) {
        case core::WM_QUERYREADY:
            return m_ready;
        case core::WM_SHOWPARAGRAPH: {
            const QString paragraph = core::UnpackParagraph({message.wParam, message.lParam});
            ShowPage(ParagraphPage(paragraph), paragraph);
            m_currentParagraph = paragraph;
            // A minimized window is only restored; a window in any other state is maximized.
            isMinimized() ? showNormal() : showMaximized();
            return 0;
        }
        case core::WM_SHOWVIEWER:
            isMinimized() ? showNormal() : showMaximized();
            return 0;
        case core::WM_SETREGULATION: {
            // wParam carries the year itself and is turned into an index; the regime is the low
            // byte of lParam.
            const int year = core::IndexOfYear(QString::number(message.wParam));
            const int regime = message.lParam & 0xFF;
            // A regime the system does not know keeps the shown one.
            const int newRegime = regime < int(core::RegulationSetLetters.size()) ? regime : m_regimeIndex;
            // Contents and page are rebuilt only when the year or the regime really changes.
            if (year != m_yearIndex || newRegime != m_regimeIndex) {
                m_yearIndex = year;
                m_regimeIndex = newRegime;
                ApplyAvailability();
                ReloadRegulation();
            }
            return 0;
        }
        case core::WM_SETCONTENTSFILTER:
            SetContentsItem(message.wParam);
            return 0;
        default:
            return std::nullopt;
        }
    } catch (const std::exception& error) {
        // An error still answers 0, so the message counts as handled and no default handling
        // follows.
        core::ReportHandlerError(m_lang, m_language, error);
        return 0;
    }
}

}  // namespace regulations
