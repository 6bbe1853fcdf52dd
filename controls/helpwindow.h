// The help window: contents, index and full-text search of an HTML help folder beside the page shown.
// Its buttons carry their text keys as HelpKeyword, so the form translates like any other.
#pragma once

#include "controls/helpfolder.h"
#include "platform/form.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTreeWidget>

namespace controls {

class THelpWindow : public platform::TForm {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Loads the contents and index of the folder; the page list of the search is read when searching.
    void SetFolder(const QString& folder);
    const QString& Folder() const { return m_folder; }

    // page is relative to the folder and may carry an anchor.
    void ShowPage(const QString& page);
    void ShowContents();
    void ShowIndex();
    void ShowSearch();
    void Search(const QString& query);

    QTreeWidget* tvContents;
    QLineEdit* edIndex;
    QListWidget* lbIndex;
    QLineEdit* edSearch;
    QListWidget* lbSearch;
    QTextBrowser* wbPage;

private:
    void showPane(int index);
    void openItemPage(const QString& page);
    void indexTyped(const QString& text);

    QStackedWidget* m_panes;
    QPushButton* btnContents;
    QPushButton* btnIndex;
    QPushButton* btnSearchPane;
    QPushButton* btnFind;
    QString m_folder;
};

}  // namespace controls
