// The page engine of the viewer: chapter pages with their agreement boxes, anchors, the contents,
// the chapter steps, the history and the links of the page.
#include "viewers/regulations/frmodkazy.h"

#include "controls/tagtreeview.h"
#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/htmlbrowser.h"
#include "core/pagelink.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "platform/browser/browserview.h"
#include "platform/ipc/messaging.h"
#include "platform/messagebox.h"
#include "viewers/regulations/agreementboxes.h"
#include "viewers/regulations/chapterbook.h"
#include "viewers/regulations/hithighlight.h"
#include "viewers/regulations/paragraphpage.h"

#include <QBuffer>
#include <QToolButton>
#include <QRegularExpression>

namespace regulations {

namespace {

// The ID of a contents line: its text before " - ", without the marks of a chapter line.
QString contentsId(const QString& line)
{
    // Tags are removed first, so "<b>7.5 - Loading</b>" gives "7.5"; a line with no dash, or one
    // starting with a dash, keeps its whole trimmed text.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = line;
    text.remove(tags);
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return (dash > 0 ? text.left(dash) : text).trimmed();
}

bool hasAnchor(const QString& page, const QString& anchor)
{
    // The anchor is sought as plain text in the page source, as a name or id attribute in double
    // quotes.
    return page.contains(QStringLiteral("name=\"%1\"").arg(anchor)) ||
           page.contains(QStringLiteral("id=\"%1\"").arg(anchor));
}

}  // namespace

bool TfrmOdkazy::ShowPage(const QString& page, const QString& anchor)
{
    const std::optional<QString> chapter = m_book.ChapterText(Version(), m_language, page);
    if (!chapter)
        return false;
    // Page and anchor are stored before loading, so ReloadRegulation can later show the same place
    // again.
    m_currentAnchor = anchor;
    m_currentPage = page;
    // Agreement boxes are inserted only when the agreement tables were found; m_pageText keeps the
    // HTML in which GotoAnchor looks for anchors.
    m_pageText = m_boxes ? m_boxes->Insert(*chapter, Version(), page, m_language) : *chapter;
    core::ShowHtmlInBrowser(*WebBrowser1, m_pageText, m_htmlFromFile);
    GotoAnchor(anchor);
    return true;
}

void TfrmOdkazy::GotoAnchor(const QString& anchor)
{
    // Without a loaded document nothing is scrolled, recorded or marked.
    if (!WebBrowser1->hasDocument())
        return;
    if (!anchor.isEmpty() && hasAnchor(m_pageText, anchor)) {
        // History steps clear m_recordHistory, so moving through the history adds no entries.
        if (m_recordHistory)
            m_history.PushHistory(anchor);
        core::ScrollToAnchor(*WebBrowser1, anchor);
        m_currentAnchor = anchor;
    }
    // Change marks are applied again after every jump, from the checked state of btnChanges, for
    // year indexes 2 and up.
    if (m_yearIndex >= 2)
        core::ShowDocumentChanges(*WebBrowser1, btnChanges->isChecked(), m_yearIndex);
}

void TfrmOdkazy::showChapter(const QString& id)
{
    const QString page = ParagraphPage(id);
    // A paragraph on another page loads that page; one on the shown page only scrolls.
    if (page != m_currentPage)
        ShowPage(page, id);
    else
        GotoAnchor(id);
    m_currentParagraph = id;
}

void TfrmOdkazy::BuildContents()
{
    // The outline of the tree: one line per row, a tab per level, chapters of the first level bold.
    QByteArray outline;
    for (const TContentsLine& line : m_book.Contents(Version(), m_language, m_contentsItem)) {
        const TChapterRow* row = m_book.Find(Version(), line.id);
        QString text = line.title.isEmpty() ? line.id : line.id + QStringLiteral(" - ") + line.title;
        if (row && row->level == 1)
            text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
        // Each line is its depth in tabs, then the text, then CRLF, all in UTF-8.
        outline += QString(line.depth, QLatin1Char('\t')).toUtf8() + text.toUtf8() + "\r\n";
    }
    QBuffer stream(&outline);
    stream.open(QIODevice::ReadOnly);
    TagTreeView1->LoadFromStream(stream);
    // Everything is collapsed first; expand then opens nodes down to level and collapses each
    // deeper node with its whole subtree.
    TagTreeView1->FullCollapse();
    // The whole contents opens two levels deep, a contents item one.
    const int level = m_contentsItem < 0 ? 2 : 1;
    std::function<void(controls::TTreeNode*)> expand = [&](controls::TTreeNode* node) {
        if (node->Level() > level) {
            node->Collapse(true);
            return;
        }
        node->SetExpanded(true);
        for (int i = 0; i < node->Count(); ++i)
            expand(node->Item(i));
    };
    for (int i = 0; i < TagTreeView1->topLevelItemCount(); ++i)
        if (auto* node = controls::TCustomTagTreeView::node(TagTreeView1->topLevelItem(i)))
            expand(node);
    if (TagTreeView1->topLevelItemCount() > 0)
        TagTreeView1->SetSelected(controls::TCustomTagTreeView::node(TagTreeView1->topLevelItem(0)));
}

void TfrmOdkazy::contentsClicked()
{
    const controls::TTreeNode* node = TagTreeView1->Selected();
    if (!node)
        return;
    // The chapter is taken from the selected node's text with its tags removed.
    showChapter(contentsId(node->Text()));
}

void TfrmOdkazy::ReloadRegulation()
{
    BuildContents();
    // The page and anchor shown before are looked up in the new year and regime; without such a
    // page ShowPage returns false and the old page stays.
    ShowPage(m_currentPage, m_currentAnchor);
    updateColours();
}

void TfrmOdkazy::ChapterStep(bool forward)
{
    // From the chapter of the paragraph last asked for, or of the page shown.
    const QString from = m_book.Find(Version(), m_currentParagraph) && IsChapterLevel(m_book.Find(Version(), m_currentParagraph)->level)
                             ? m_currentParagraph
                             : m_currentPage;
    const std::optional<QString> next = m_book.ChapterStep(Version(), from, forward);
    if (!next)
        return;
    m_currentParagraph = *next;
    const QString page = ParagraphPage(*next);
    // A backward step always reloads the page; a forward step reloads it only when the next
    // chapter lies on another page, and otherwise scrolls.
    if (!forward || page != m_currentPage)
        ShowPage(page, *next);
    else
        GotoAnchor(*next);
}

void TfrmOdkazy::HistoryStep(bool back)
{
    const std::optional<QString> target = back ? m_history.Back() : m_history.Forward();
    if (!target)
        return;
    // Recording is off during the jump so the history target is not pushed as a new visit, and it
    // is turned on again right after.
    m_recordHistory = false;
    const QString page = ParagraphPage(*target);
    if (page != m_currentPage)
        ShowPage(page, *target);
    else
        GotoAnchor(*target);
    m_recordHistory = true;
    m_currentParagraph = *target;
}

void TfrmOdkazy::FollowLink(const QString& target)
{
    const core::TPageLink link = core::RoutePageLink(target, core::TPageLinkForm::RegulationsViewer, m_htmlFromFile);
    // at() throws when m_yearIndex lies outside RegVersions.
    const int year = core::RegVersions.at(size_t(m_yearIndex));
    switch (link.kind) {
    case core::TPageLink::OpenPackaging:
        core::OpenPackaging(link.text, m_language, year, text(QStringLiteral("SPackagingsViewerNoAnswer"), QStringLiteral("companions")));
        break;
    case core::TPageLink::ShowAgreement:
        showAgreement(link.number);
        break;
    case core::TPageLink::GotoSubstance:
        gotoSubstance(link.number);
        break;
    case core::TPageLink::OpenRegulation:
    // Both kinds go through showChapter, which picks the page from the link text.
    case core::TPageLink::ScrollToAnchor:
        showChapter(link.text);
        break;
    case core::TPageLink::Ignore:
    case core::TPageLink::FormCode:
        break;
    }
}

void TfrmOdkazy::gotoSubstance(int unNumber)
{
    // The main window is found by its class alone, whatever language it shows.
    const int year = core::RegVersions.at(size_t(m_yearIndex));
    if (const platform::WindowHandle main = platform::FindWindow(core::ClassMainWindow)) {
        // A main window that does not answer gets a message and is not activated.
        if (!platform::SendMessage(main, core::WM_GOTOSUBSTANCE, unNumber, -1)) {
            platform::ShowMessage(text(QStringLiteral("SMainNoAnswer")));
            return;
        }
        platform::ActivateWindow(main);
        return;
    }
    // Without a main window that program is started with the language, the UN number padded to
    // four digits (33 gives "0033") and the year.
    core::StartProgram(core::Run().ProgramDir + core::ProgramMain,
                       {m_language, QStringLiteral("%1").arg(unNumber, 4, 10, QLatin1Char('0')), QString::number(year)});
}

void TfrmOdkazy::showAgreement(int number)
{
    // Agreements are shown by the main window; without it the link does nothing.
    if (const platform::WindowHandle main = platform::FindWindow(core::ClassMainWindow)) {
        // The main window is activated only when the message was posted.
        if (platform::PostMessage(main, core::WM_SHOWAGREEMENT, number, -1))
            platform::ActivateWindow(main);
    }
}

}  // namespace regulations
