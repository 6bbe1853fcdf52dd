/*
 * Fills a list widget with a folder's chain of parent folders and its subfolders, and a combo box
 * with the mounted volumes, which can drive such a list. SetDirectory rebuilds the whole list each
 * time and emits OnChange. Opening an entry calls SetDirectory with the path stored under
 * kPathRole. The combo box calls it with a volume root once SetDirList has linked a list.
 */
#include "controls/directorylistbox.h"

#include <QDir>
#include <QStorageInfo>

namespace controls {

namespace {

// Items carry their full path under this role, because the shown text is indented and holds only
// the last name.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &TDirectoryListBox::open);
    connect(this, &QListWidget::itemDoubleClicked, this, &TDirectoryListBox::open);
}

void TDirectoryListBox::SetDirectory(const QString& directory)
{
    m_directory = QDir::cleanPath(QDir(directory).absolutePath());
    clear();
    QStringList chain;
    // The chain is built upward with prepend, so it runs from the root down; the loop ends at the
    // root or when cdUp fails. For /usr/share it is "/", "/usr", "/usr/share".
    for (QDir d(m_directory);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        // Only the root shows its whole path, and each level is indented two spaces more.
        // Subfolders take the next level, so under /usr/share they get six spaces.
        const QString name = depth == 0 ? path : QDir(path).dirName();
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        item->setData(kPathRole, path);
        item->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QStringList subfolders =
        QDir(m_directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        item->setData(kPathRole, QDir(m_directory).filePath(name));
        item->setIcon(style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
    emit OnChange();
}

void TDirectoryListBox::open(QListWidgetItem* item)
{
    const QString path = item->data(kPathRole).toString();
    // Choosing the folder already shown does nothing; only a different folder rebuilds the list.
    if (QDir::cleanPath(path) != m_directory)
        SetDirectory(path);
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            addItem(volume.rootPath());
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_dirList)
            m_dirList->SetDirectory(itemText(index));
    });
}

void TDriveComboBox::SetDriveOf(const QString& path)
{
    const QString root = QStorageInfo(path).rootPath();
    int index = findText(root);
    // A root that is not among the listed volumes is added. An empty root leaves index -1, which
    // clears the selection.
    if (index < 0 && !root.isEmpty()) {
        addItem(root);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

}  // namespace controls
