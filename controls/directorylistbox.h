// The folder list of the folder picker: the chain of folders down to the current one, then its
// subfolders; choosing an entry opens it. The volume box beside it lists the mounted volumes.
#pragma once

#include <QComboBox>
#include <QListWidget>

namespace controls {

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The folder shown, without a final separator except for the root.
    const QString& Directory() const { return m_directory; }
    void SetDirectory(const QString& directory);

signals:
    void OnChange();

private:
    void open(QListWidgetItem* item);

    QString m_directory;
};

class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    TDirectoryListBox* DirList() const { return m_dirList; }
    void SetDirList(TDirectoryListBox* list) { m_dirList = list; }
    // Selects the volume that holds the path.
    void SetDriveOf(const QString& path);

private:
    TDirectoryListBox* m_dirList = nullptr;
};

}  // namespace controls
