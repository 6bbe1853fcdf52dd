// The frame every page form of the regulations shares: a modal window with a tool bar over a browser
// view showing one generated page, in the colour of the shown regulation year. The form's own menu
// replaces the browser's, clicked links go to the main window and the viewers, and the page prints
// at once, through the print dialog or into a preview. Opening: create, set the public fields,
// SetLanguage, the page builder, exec, free.
#pragma once

#include "core/pagelink.h"
#include "platform/form.h"

#include <QString>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace platform {
class BrowserView;
class TTable;
}  // namespace platform

namespace reference {

class TPageForm : public platform::TDialogForm {
    Q_OBJECT
public:
    // lang: LANG.dbf; section: the form's own section of it; links: how the form's links go.
    TPageForm(platform::TTable& lang, const QString& section, core::TPageLinkForm links, QWidget* parent = nullptr);
    ~TPageForm() override;

    // The language of the page texts (a LANG.dbf column).
    QString Language = QStringLiteral("CZ");
    // Stores the language and translates the form from its section.
    virtual void SetLanguage(const QString& language);

    QToolBar* ToolBar1 = nullptr;
    platform::BrowserView* WebBrowser1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    // The page shown in the view, through a page file when pages are shown from files.
    void showPage(const QString& page);
    // Where a clicked link leads; carried out at once.
    void followLink(const QString& target);

    // At once on the default printer; with the print dialog; in the preview window. Without any
    // printer the user is told so.
    void printPage();
    void printPageWithDialog();
    void previewPage();

protected:
    // A tool button with its hint key: a left click runs `click`, a right click `rightClick`.
    QToolButton* addToolButton(const QString& name, const QString& iconName, std::function<void()> click,
                               std::function<void()> rightClick = {});
    void addToolSeparator();
    // A tool bar shows or hides its buttons through their actions, never through the buttons.
    void setToolButtonVisible(QToolButton* button, bool visible);
    // A T-code of the portable-tank instructions, for the forms that show them themselves.
    virtual void followFormCode(const QString& code);

    platform::TTable& m_lang;
    QString m_section;

private:
    void tellNoPrinter();
    QString companionText(const QString& key) const;

    core::TPageLinkForm m_links;
};

}  // namespace reference
