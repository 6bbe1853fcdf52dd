/*
 * Builds the help window: a splitter with a navigation side of three stacked panes (contents tree,
 * index list, search list) and a text browser showing the page. Each list or tree item keeps its
 * page path under kPageRole, and activating an item passes it through openItemPage to ShowPage.
 * SetFolder must run before pages open, since ShowPage and Search resolve everything against
 * m_folder. The three buttons are auto-exclusive and match the pane indices 0, 1 and 2 that
 * showPane uses.
 */
#include "controls/helpwindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace controls {

namespace {

// The item data slot holding an entry's page path relative to the folder.
constexpr int kPageRole = Qt::UserRole;

QString readSitemap(const QString& path)
{
    // A missing toc.hhc or index.hhk gives an empty text, so that tree or list stays empty.
    return QFile::exists(path) ? readHelpPage(path) : QString();
}

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : platform::TForm(parent, Qt::Window)
{
    setObjectName(QStringLiteral("THelpWindow"));
    platform::SetHelpKeyword(this, QStringLiteral("SHelpTitle"));
    setWindowTitle(QStringLiteral("Nápověda"));
    resize(800, 560);

    auto* splitter = new QSplitter(this);
    auto* navigation = new QWidget(splitter);
    auto* buttons = new QHBoxLayout;
    btnContents = CreateComponent<QPushButton>(QStringLiteral("btnContents"), QStringLiteral("Obsah"), navigation);
    btnIndex = CreateComponent<QPushButton>(QStringLiteral("btnIndex"), QStringLiteral("Rejstřík"), navigation);
    btnSearchPane = CreateComponent<QPushButton>(QStringLiteral("btnSearchPane"), QStringLiteral("Hledat"), navigation);
    platform::SetHelpKeyword(btnContents, QStringLiteral("SContents"));
    platform::SetHelpKeyword(btnIndex, QStringLiteral("SIndex"));
    platform::SetHelpKeyword(btnSearchPane, QStringLiteral("SSearch"));
    for (QPushButton* b : {btnContents, btnIndex, btnSearchPane}) {
        b->setCheckable(true);
        // Auto-exclusive checkable buttons keep exactly one pane button down once any is checked.
        b->setAutoExclusive(true);
        buttons->addWidget(b);
    }

    m_panes = new QStackedWidget(navigation);
    tvContents = CreateComponent<QTreeWidget>(QStringLiteral("tvContents"), m_panes);
    tvContents->setHeaderHidden(true);
    m_panes->addWidget(tvContents);

    auto* indexPane = new QWidget(m_panes);
    auto* indexLayout = new QVBoxLayout(indexPane);
    edIndex = CreateComponent<QLineEdit>(QStringLiteral("edIndex"), indexPane);
    lbIndex = CreateComponent<QListWidget>(QStringLiteral("lbIndex"), indexPane);
    indexLayout->addWidget(edIndex);
    indexLayout->addWidget(lbIndex);
    m_panes->addWidget(indexPane);

    auto* searchPane = new QWidget(m_panes);
    auto* searchLayout = new QVBoxLayout(searchPane);
    auto* searchRow = new QHBoxLayout;
    edSearch = CreateComponent<QLineEdit>(QStringLiteral("edSearch"), searchPane);
    btnFind = CreateComponent<QPushButton>(QStringLiteral("btnFind"), QStringLiteral("Vyhledat"), searchPane);
    platform::SetHelpKeyword(btnFind, QStringLiteral("SFind"));
    searchRow->addWidget(edSearch);
    searchRow->addWidget(btnFind);
    lbSearch = CreateComponent<QListWidget>(QStringLiteral("lbSearch"), searchPane);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(lbSearch);
    m_panes->addWidget(searchPane);

    auto* navigationLayout = new QVBoxLayout(navigation);
    navigationLayout->addLayout(buttons);
    navigationLayout->addWidget(m_panes);

    wbPage = CreateComponent<QTextBrowser>(QStringLiteral("wbPage"), splitter);
    // Help pages are local: links outside the folder are not followed.
    wbPage->setOpenLinks(true);
    wbPage->setOpenExternalLinks(false);
    // Index 1 is the page browser, so it takes most of any extra width.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    connect(btnContents, &QPushButton::clicked, this, &THelpWindow::ShowContents);
    connect(btnIndex, &QPushButton::clicked, this, &THelpWindow::ShowIndex);
    connect(btnSearchPane, &QPushButton::clicked, this, &THelpWindow::ShowSearch);
    // Both activation and a single click open the page, so one click is enough in the tree.
    connect(tvContents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { openItemPage(item->data(0, kPageRole).toString()); });
    connect(tvContents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { openItemPage(item->data(0, kPageRole).toString()); });
    connect(edIndex, &QLineEdit::textEdited, this, &THelpWindow::indexTyped);
    // Enter in the index edit opens the item that indexTyped last selected, if any.
    connect(edIndex, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = lbIndex->currentItem())
            openItemPage(item->data(kPageRole).toString());
    });
    connect(lbIndex, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openItemPage(item->data(kPageRole).toString()); });
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { Search(edSearch->text()); });
    connect(btnFind, &QPushButton::clicked, this, [this] { Search(edSearch->text()); });
    connect(lbSearch, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openItemPage(item->data(kPageRole).toString()); });
}

void THelpWindow::SetFolder(const QString& folder)
{
    m_folder = folder;
    // With the folder as search path, relative links and images in the pages resolve inside it.
    wbPage->setSearchPaths({folder});
    tvContents->clear();
    QList<QTreeWidgetItem*> parents;
    for (const HelpEntry& e : parseHelpSitemap(readSitemap(QDir(folder).filePath(QStringLiteral("toc.hhc"))))) {
        // parents holds the chain of open items, one per level. A level deeper than the chain is
        // clamped to it, so a jump from 0 to 3 nests just one step down. The resize drops the
        // deeper parents: levels 0, 1, 1, 0 give A, A/B, A/C and D at the top.
        const int level = std::min<int>(e.level, int(parents.size()));
        parents.resize(level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(tvContents) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.name);
        item->setData(0, kPageRole, e.local);
        parents.append(item);
    }
    lbIndex->clear();
    for (const HelpEntry& e : parseHelpSitemap(readSitemap(QDir(folder).filePath(QStringLiteral("index.hhk"))))) {
        // Two spaces of indent per level. indexTyped trims the text, so the indent does not affect
        // matching.
        auto* item = new QListWidgetItem(QString(e.level * 2, u' ') + e.name, lbIndex);
        item->setData(kPageRole, e.local);
    }
    // Old hits belong to the previous folder; the search list is refilled only by Search.
    lbSearch->clear();
}

void THelpWindow::openItemPage(const QString& page)
{
    // Entries without a page, such as headings of the contents, do nothing.
    if (!page.isEmpty())
        ShowPage(page);
}

void THelpWindow::ShowPage(const QString& page)
{
    // The page is split at its first '#': "a.htm#x" loads a.htm in the folder and jumps to anchor
    // x.
    QUrl url = QUrl::fromLocalFile(QDir(m_folder).filePath(page.section(u'#', 0, 0)));
    if (page.contains(u'#'))
        url.setFragment(page.section(u'#', 1));
    wbPage->setSource(url);
}

void THelpWindow::showPane(int index)
{
    // index must be 0, 1 or 2, in the order of the panes and buttons. The window is then shown,
    // raised and activated so it comes forward even when already open.
    QPushButton* buttons[] = {btnContents, btnIndex, btnSearchPane};
    buttons[index]->setChecked(true);
    m_panes->setCurrentIndex(index);
    show();
    raise();
    activateWindow();
}

void THelpWindow::ShowContents()
{
    showPane(0);
    // Like the help viewer, the contents open on their first page.
    if (wbPage->source().isEmpty() && tvContents->topLevelItemCount() > 0)
        openItemPage(tvContents->topLevelItem(0)->data(0, kPageRole).toString());
}

void THelpWindow::ShowIndex()
{
    showPane(1);
    edIndex->setFocus();
}

void THelpWindow::ShowSearch()
{
    showPane(2);
    edSearch->setFocus();
}

void THelpWindow::indexTyped(const QString& text)
{
    for (int i = 0; i < lbIndex->count(); ++i) {
        // Selects the first item whose trimmed text starts with the trimmed input,
        // case-insensitively. An empty input selects the first item; no match leaves the selection
        // as it was.
        if (lbIndex->item(i)->text().trimmed().startsWith(text.trimmed(), Qt::CaseInsensitive)) {
            lbIndex->setCurrentRow(i);
            return;
        }
    }
}

void THelpWindow::Search(const QString& query)
{
    // Each search replaces the previous hits.
    lbSearch->clear();
    for (const HelpHit& hit : searchHelpFolder(m_folder, query)) {
        auto* item = new QListWidgetItem(hit.title, lbSearch);
        item->setData(kPageRole, hit.page);
    }
}

}  // namespace controls
