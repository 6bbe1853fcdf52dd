// The folder picker: a modal form that remembers its place and size in the user's registry, and the
// dialog component that shows it and answers the chosen folder.
#pragma once

#include "controls/directorylistbox.h"
#include "platform/form.h"

#include <QFrame>
#include <QPushButton>

namespace controls {

class TDirectoryForm : public platform::TDialogForm {
    Q_OBJECT
public:
    explicit TDirectoryForm(QWidget* parent = nullptr);
    ~TDirectoryForm() override;

    TDirectoryListBox* DirectoryListBox1;
    QFrame* Panel2;
    TDriveComboBox* DriveComboBox1;
    QFrame* Panel1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
};

// The folder that a text names, for the picker to open: the nearest existing folder up its path,
// or the current folder when none exists. A relative text is taken in the program's folder.
QString existingFolder(const QString& path);

class TDirectoryDialog : public QObject {
    Q_OBJECT
public:
    explicit TDirectoryDialog(QObject* parent = nullptr);
    ~TDirectoryDialog() override;

    const QString& Directory() const { return m_directory; }
    void SetDirectory(const QString& directory);
    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title);
    // True when the user confirmed a folder, which is then Directory.
    bool Execute();

    TDirectoryForm* Form() const { return m_form; }

private:
    TDirectoryForm* m_form;
    QString m_directory;
    QString m_title;
};

}  // namespace controls
