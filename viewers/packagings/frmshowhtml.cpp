/*
 * Builds the modal print window on the shared page form. Three toolbar buttons are wired to
 * printing, the print preview and closing. The window gets a fixed size, centred on the primary
 * screen. A sheet is then either loaded into the page view alone or loaded and shown modally.
 */
#include "viewers/packagings/frmshowhtml.h"

#include "core/htmlbrowser.h"
#include "platform/form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

namespace packagings {

using namespace Qt::Literals::StringLiterals;

TfrmShowHTML::TfrmShowHTML(platform::TTable& lang, QWidget* parent)
    : reference::TPageForm(lang, u"cases"_s, core::TPageLinkForm::Standard, parent)
{
    setObjectName(u"frmShowHTML"_s);
    platform::SetHelpKeyword(this, u"SPrintTitle"_s);
    btnZavrit = addToolButton(u"btnZavrit"_s, u"document-print"_s, [this] { printPage(); });
    ToolButton3 = addToolButton(u"ToolButton3"_s, u"document-print-preview"_s, [this] { previewPage(); });
    ToolButton2 = addToolButton(u"ToolButton2"_s, u"window-close"_s, [this] { reject(); });
    platform::SetHintKey(btnZavrit, u"SPrintNow"_s);
    platform::SetHintKey(ToolButton3, u"SPreview"_s);
    platform::SetHintKey(ToolButton2, u"SClose"_s);
    // The centre is taken after the resize, so the 870x640 window's own centre lands on the
    // screen's available centre; without a primary screen the window keeps the base form's
    // position.
    resize(870, 640);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmShowHTML::LoadHtml(const QString& html)
{
    core::ShowHtmlInBrowser(*WebBrowser1, html, true);
}

void TfrmShowHTML::ShowHtml(const QString& html)
{
    LoadHtml(html);
    // exec blocks until the window closes, for example through the close button's reject.
    exec();
}

}  // namespace packagings
