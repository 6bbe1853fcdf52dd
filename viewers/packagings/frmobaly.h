// The window of Pakveil: a contents tree of every packaging code, the page of the code shown, its
// visit history, a search over every code's page with the hits highlighted, the year menu and the
// print sheet. One window per process; Velmar and Lexmora reach it by its class "TfrmObaly".
#pragma once

#include "mainwindow/visithistory.h"
#include "platform/form.h"
#include "platform/ipc/windowmessage.h"
#include "viewers/packagings/packagingpage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace controls {
class TEEdit;
class THintListBox;
class TTagTreeView;
}  // namespace controls

namespace core {
class Tdm;
}

namespace platform {
class BrowserView;
}

namespace packagings {

class TfrmObaly : public platform::TMainForm {
    Q_OBJECT
public:
    // dm: LANG.dbf, the chapters and the packagings of DatabaseDir, its cipher keyed. parameters: the
    // command line without the program name; language: the settings' language.
    TfrmObaly(core::Tdm& dm, const QStringList& parameters, const QString& language, QWidget* parent = nullptr);
    ~TfrmObaly() override;

    QString Language;

    // The messages of the class; nullopt leaves a message to the default handling.
    std::optional<qint32> HandleMessage(const platform::WindowMessage& message);
    qint32 WMShowPackaging(qint32 wParam, qint32 lParam);
    qint32 WMQueryPackagingReady() const { return m_ready; }

    void SetLanguage(const QString& language);
    // The year of RegVersions at `versionIndex`: filter, colour, and the code shown again.
    void ApplyVersion(int versionIndex);

    // The code of the row shown; the year of the filter.
    QString CurrentCode() const;
    int Year() const;
    // The page of the current row (and obaly.html in the documents folder); description and
    // regulation extract are kept for the print sheet.
    QString BuildPackagingPage(bool images);
    // The print sheet of the code shown.
    QString PrintSheet();
    // Where a clicked link of the page leads; carried out at once.
    void followLink(const QString& target);
    // The hits of the last search.
    QStringList SearchHits() const;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnZpet = nullptr;
    QToolButton* btnVpred = nullptr;
    QToolButton* btnMinKap = nullptr;
    QToolButton* btnDalKap = nullptr;
    QToolButton* btnObsah = nullptr;
    QToolButton* btnHledat = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    controls::TTagTreeView* tvObsah = nullptr;
    QWidget* paHledani = nullptr;
    QLabel* Label3 = nullptr;
    controls::TEEdit* edHledatKap = nullptr;
    controls::THintListBox* AListBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    platform::BrowserView* WebBrowser1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* lblVersion = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* miVersion = nullptr;

    void tvObsahClick();
    void btnZpetClick();
    void btnVpredClick();
    void btnMinKapClick();
    void btnDalKapClick();
    void btnObsahClick();
    void btnHledatClick();
    void edHledatKapEnter();
    void edHledatKapExit();
    void AListBox1Click();
    void ToolButton2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createComponents();
    void ApplyAvailability();
    void FormActivate();
    // Moves to the code of the year shown; false when it has no row (the page stays).
    bool GotoPackaging(const QString& code);
    void PushHistory();
    void goBackOrForward(const std::optional<QString>& code);
    void stepRow(bool forward);
    void hookPage(bool hooked);
    void taOdkazyAfterScroll();
    void highlightHits();
    QString text(const QString& key) const;
    // Runs a handler's work at the edge of the event loop (core/handleredge.h).
    void guarded(const std::function<void()>& handler);
    QString regulationChapter(const QString& paragraph, bool images);

    core::Tdm& m_dm;
    QStringList m_parameters;
    qint32 m_ready = 0;
    mainwindow::TVisitHistory m_history;
    QString m_searchText;
    QString m_enteredText;
    bool m_stopSearch = false;
    QString m_description;
    QString m_extract;
    QString m_pendingReference;
};

}  // namespace packagings
