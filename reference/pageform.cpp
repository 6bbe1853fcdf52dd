/*
 * The frame every page form shares: a toolbar above a browser view, and a popup menu for copy,
 * select all and close, on a background coloured by the shown regulation version. Subclasses add
 * buttons with addToolButton and show pages with showPage. Links clicked in the browser go to
 * followLink, which routes them by the link form given at construction. Form-code links go to
 * followFormCode, which does nothing here. Texts come from the lang table in the form's own
 * section, and menu and message texts come from section "pageform", in the language given to
 * SetLanguage.
 */
#include "reference/pageform.h"

#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/htmlbrowser.h"
#include "core/htmltext.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/translateform.h"
#include "platform/browser/browserprint.h"
#include "platform/browser/browserview.h"
#include "platform/color.h"
#include "platform/ipc/messaging.h"
#include "platform/messagebox.h"
#include "reference/toolbarpictures.h"

#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace reference {

namespace {

// Copies of a selection longer than this leave the clipboard as it was.
constexpr int CopyLimit = 10000;

// The lang-table section whose texts are the same in every page form.
const QString FrameSection = QStringLiteral("pageform");

}  // namespace

TPageForm::TPageForm(platform::TTable& lang, const QString& section, core::TPageLinkForm links, QWidget* parent)
    : platform::TDialogForm(parent)
    , m_lang(lang)
    , m_section(section)
    , m_links(links)
{
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    platform::SetHelpKeyword(this, QStringLiteral("STitle"));

    QPalette colours = palette();
    // The version colour is kept as a BGR value and converted here.
    colours.setColor(QPalette::Window, platform::colorFromBgr(core::RegVersionColors.at(core::Run().RegVersionIndex)));
    setPalette(colours);
    setAutoFillBackground(true);

    ToolBar1 = CreateComponent<QToolBar>(QStringLiteral("ToolBar1"), this);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setFixedHeight(34);
    WebBrowser1 = CreateComponent<platform::BrowserView>(QStringLiteral("WebBrowser1"), this);
    PopupMenu1 = CreateComponent<QMenu>(QStringLiteral("PopupMenu1"), this);

    QAction* copy = CreateComponent<QAction>(QStringLiteral("miCopy"), PopupMenu1);
    copy->setShortcut(QKeySequence::Copy);
    // A selection longer than CopyLimit characters leaves the clipboard unchanged.
    connect(copy, &QAction::triggered, this, [this] { WebBrowser1->copySelection(CopyLimit); });
    QAction* selectAll = CreateComponent<QAction>(QStringLiteral("miSelectAll"), PopupMenu1);
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, [this] { WebBrowser1->selectAll(); });
    PopupMenu1->addActions({copy, selectAll});
    PopupMenu1->addSeparator();
    QAction* close = CreateComponent<QAction>(QStringLiteral("miClose"), PopupMenu1);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QDialog::reject);
    PopupMenu1->addAction(close);
    // The keys work without the menu open.
    addActions({copy, selectAll});

    WebBrowser1->setPopupMenu(PopupMenu1);
    WebBrowser1->setLinkHandler([this](const QString& target) { followLink(target); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(WebBrowser1, 1);
    // A starting size only; subclasses may maximize the window.
    resize(800, 600);
}

TPageForm::~TPageForm() = default;

void TPageForm::SetLanguage(const QString& language)
{
    Language = language;
    core::TranslateForm(m_lang, this, m_section, Language);
    // The menu and messages of the frame are the same in every page form.
    for (QAction* item : PopupMenu1->actions()) {
        if (!item->isSeparator())
            item->setText(core::LangText(m_lang, 'S' + item->objectName().mid(2), FrameSection, Language));
    }
}

QToolButton* TPageForm::addToolButton(const QString& name, const QString& iconName, std::function<void()> click,
                                      std::function<void()> rightClick)
{
    // The hint key is built the same way: "btPrint" becomes "SPrint". 31-pixel buttons fit the
    // 34-pixel toolbar.
    auto* button = CreateComponent<QToolButton>(name, ToolBar1);
    button->setIcon(ToolBarPicture(iconName));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(31, 31);
    platform::SetHintKey(button, 'S' + name.mid(2));
    // An empty click handler leaves the button without a click action. A right-click handler is
    // attached through the custom context-menu request only when one is given.
    if (click)
        connect(button, &QToolButton::clicked, this, std::move(click));
    if (rightClick) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this, std::move(rightClick));
    }
    ToolBar1->addWidget(button);
    return button;
}

void TPageForm::addToolSeparator()
{
    ToolBar1->addSeparator();
}

void TPageForm::setToolButtonVisible(QToolButton* button, bool visible)
{
    // A widget in a QToolBar is shown and hidden through the action the toolbar made for it, not
    // through the widget itself.
    for (QAction* action : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(action) == button)
            action->setVisible(visible);
    }
}

void TPageForm::showPage(const QString& page)
{
    // When pages are shown from a file, anchor links are rewritten to point into files first.
    if (core::Run().HtmlFromFile)
        core::ShowHtmlInBrowser(*WebBrowser1, core::AnchorLinksToFiles(page), true);
    else
        core::ShowHtmlInBrowser(*WebBrowser1, page, false);
}

QString TPageForm::companionText(const QString& key) const
{
    return core::LangText(m_lang, key, QStringLiteral("companions"), Language);
}

void TPageForm::followLink(const QString& target)
{
    // The year passed to the companion programs is the one of the shown regulation version.
    const core::TPageLink link = core::RoutePageLink(target, m_links, core::Run().HtmlFromFile);
    const int year = core::RegVersions.at(core::Run().RegVersionIndex);
    switch (link.kind) {
    case core::TPageLink::Ignore:
        return;
    case core::TPageLink::OpenPackaging:
        core::OpenPackaging(link.text, Language, year, companionText(QStringLiteral("SPackagingsViewerNoAnswer")),
                            companionText(QStringLiteral("SCompanionNotStarted")));
        break;
    case core::TPageLink::GotoSubstance:
        // The substance number goes to the main window found by its class; when there is none,
        // nothing happens.
        if (const platform::WindowHandle main = platform::FindWindow(core::ClassMainWindow))
            platform::SendMessage(main, core::WM_GOTOSUBSTANCE, link.number, -1);
        break;
    case core::TPageLink::OpenRegulation:
        core::OpenRegulation(link.text, Language, year, QString(), -1,
                             companionText(QStringLiteral("SCompanionNotStarted")));
        break;
    case core::TPageLink::ScrollToAnchor:
        core::ScrollToAnchor(*WebBrowser1, link.text);
        break;
    case core::TPageLink::FormCode:
        followFormCode(link.text);
        break;
    case core::TPageLink::ShowAgreement:
        break;  // only the regulations viewer shows agreements
    }
    // The form closes after the link is handled whenever the route asks for it, including routes
    // that do nothing here.
    if (link.closeForm)
        reject();
}

// Does nothing here; form codes are handled only where a subclass provides for them.
void TPageForm::followFormCode(const QString&) {}

void TPageForm::printPage()
{
    // Printing that fails or finds no printer ends in the frame's no-printer message.
    if (!platform::printViewNow(*WebBrowser1))
        tellNoPrinter();
}

void TPageForm::printPageWithDialog()
{
    if (!platform::printViewWithDialog(*WebBrowser1))
        tellNoPrinter();
}

void TPageForm::previewPage()
{
    platform::previewView(*WebBrowser1);
}

void TPageForm::tellNoPrinter()
{
    // The message text is taken from the frame section, so it is the same in every page form.
    platform::ShowMessage(core::LangText(m_lang, QStringLiteral("SNoPrinter"), FrameSection, Language));
}

}  // namespace reference
