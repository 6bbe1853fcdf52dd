// What an installation changed, so that a failed one can be undone: the folders it made, the files
// it placed, and the earlier files it set aside or kept a copy of. Until Commit the earlier
// installation stays restorable; destroying an uncommitted journal rolls everything back.
#pragma once

#include "installer/accessrights.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;

namespace installer {

class TInstallJournal {
public:
    TInstallJournal();
    ~TInstallJournal();
    TInstallJournal(const TInstallJournal&) = delete;
    TInstallJournal& operator=(const TInstallJournal&) = delete;

    // Makes each missing level of the folder with the access given, remembering those it made, and
    // gives the folder itself that access. Throws TInstallError naming the folder.
    void MakeFolder(const QString& folder, const TAccess& access);

    // Copies the file to the target: an earlier file there is set aside first, the copy is written
    // under a temporary name and renamed into place. A folder in the way is an error. Throws
    // TInstallError naming both files.
    void PlaceFile(const QString& source, const QString& target, const TAccess& access);

    // Before the caller rewrites the file in place: keeps a copy of an earlier one to restore, or
    // notes that there was none. Throws TInstallError naming the file.
    void KeepCopy(const QString& target);

    // Every file this installation placed or rewrote, in order.
    const QStringList& Written() const { return m_written; }
    // The folders this installation made, outermost first.
    const QStringList& MadeFolders() const { return m_madeFolders; }

    // Drops the earlier files; the installation stands.
    void Commit();
    // Removes what was added and puts the earlier files back.
    void Rollback();

private:
    QString asideFolder(const QString& folder);

    struct TAside {
        QString target;
        QString saved;  // empty: there was no file
    };
    QStringList m_madeFolders;
    QStringList m_written;
    std::vector<TAside> m_aside;
    QSet<QString> m_journaled;
    std::vector<std::unique_ptr<QTemporaryDir>> m_asideFolders;
    bool m_done = false;
};

}  // namespace installer
