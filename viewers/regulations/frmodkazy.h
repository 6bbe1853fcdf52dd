// The window of Lexmora: one regulation year and regime at a time, chapter by chapter, with the
// contents, the search panel, the visit history, the chapter steps, the change marks, the page menu
// (copy, select all, year, regime) and the language menu. Other programs drive it through the
// messages that HandleMessage answers.
#pragma once

#include "mainwindow/visithistory.h"
#include "platform/form.h"
#include "platform/ipc/windowmessage.h"
#include "viewers/regulations/commandline.h"

#include <QString>

#include <functional>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace controls {
class TEEdit;
class THintListBox;
class TTagTreeView;
}  // namespace controls
namespace platform {
class BrowserView;
class TTable;
}  // namespace platform

namespace regulations {

class TAgreementBoxes;
class TChapterBook;

class TfrmOdkazy : public platform::TMainForm {
    Q_OBJECT
public:
    // lang: LANG.dbf; boxes: null without the agreement tables. htmlFromFile: pages go through page
    // files. The command line chooses the first page, language, year, regime and contents item.
    TfrmOdkazy(platform::TTable& lang, TChapterBook& book, const TAgreementBoxes* boxes, const QString& language,
               bool htmlFromFile, const TViewerCommandLine& start, QWidget* parent = nullptr);
    ~TfrmOdkazy() override;

    // The answer to a message of another program; nullopt leaves it to the default handling.
    std::optional<qint32> HandleMessage(const platform::WindowMessage& message);

    // ---- Pages and navigation ----
    // Shows the page of the current year and regime and scrolls to the anchor; false (and nothing
    // changes) when there is no such page.
    bool ShowPage(const QString& page, const QString& anchor);
    // Scrolls to the anchor of the shown page and records it in the history.
    void GotoAnchor(const QString& anchor);
    void BuildContents();
    void ReloadRegulation();
    void ChapterStep(bool forward);
    void HistoryStep(bool back);
    // A link clicked in the page.
    void FollowLink(const QString& target);

    // ---- Commands ----
    void SetLanguage(const QString& language);
    void ApplyAvailability();
    void SelectYear(int yearIndex);
    void SelectRegime(int regimeIndex);
    void SetContentsItem(int item);
    void SetChangesShown(bool shown);
    // Search of the search panel's text; a text searched last time is not searched again.
    void RunSearch();
    void ShowHit(int row);
    // done (when given) learns whether the clipboard was filled.
    void CopySelection(std::function<void(bool copied)> done = {});
    void SelectAll();
    void PrintPage();
    void PreviewPage();

    // ---- State ----
    const QString& Language() const { return m_language; }
    int YearIndex() const { return m_yearIndex; }
    int RegimeIndex() const { return m_regimeIndex; }
    int ContentsItem() const { return m_contentsItem; }
    const QString& CurrentPage() const { return m_currentPage; }
    const QString& CurrentAnchor() const { return m_currentAnchor; }
    const QString& CurrentParagraph() const { return m_currentParagraph; }
    qint32 Ready() const { return m_ready; }
    // VERSION of the shown rows: year and regime letter.
    QString Version() const;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnZpet = nullptr;
    QToolButton* btnVpred = nullptr;
    QToolButton* btnMinKap = nullptr;
    QToolButton* btnDalKap = nullptr;
    QToolButton* btnObsah = nullptr;
    QToolButton* btnHledat = nullptr;
    QToolButton* btnChanges = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* btnLang = nullptr;
    QToolButton* ToolButton3 = nullptr;
    controls::TTagTreeView* TagTreeView1 = nullptr;
    QWidget* paHledani = nullptr;
    QLabel* Label1 = nullptr;
    controls::TEEdit* edHledatKap = nullptr;
    QCheckBox* cbHledat = nullptr;
    controls::THintListBox* AListBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    platform::BrowserView* WebBrowser1 = nullptr;
    QLabel* lblVersion = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* miCopy = nullptr;
    QAction* miSelectAll = nullptr;
    QMenu* miVersion = nullptr;
    QActionGroup* RegimeItems = nullptr;
    QMenu* LanguageMenu = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createComponents();
    void createMenus();
    QToolButton* addToolButton(const QString& name, const QString& iconName);
    void showChapter(const QString& id);
    void afterLoad(const QString& anchor);
    void contentsClicked();
    void togglePanel(bool contents);
    void gotoSubstance(int unNumber);
    void showAgreement(int number);
    void updateColours();
    QString text(const QString& key, const QString& section = QStringLiteral("instructions")) const;
    // Runs a handler's work at the edge of the event loop (core/handleredge.h).
    void guarded(const std::function<void()>& handler);

    platform::TTable& m_lang;
    TChapterBook& m_book;
    const TAgreementBoxes* m_boxes;
    bool m_htmlFromFile;
    QString m_language;
    int m_yearIndex;
    int m_regimeIndex;
    int m_contentsItem = -1;
    QString m_currentPage;
    QString m_currentAnchor;
    QString m_currentParagraph;
    QString m_pageText;
    mainwindow::TVisitHistory m_history;
    bool m_recordHistory = true;
    QString m_rememberedSearch;
    QString m_searchText;
    bool m_searching = false;
    bool m_cancelSearch = false;
    qint32 m_ready = 0;
};

}  // namespace regulations
