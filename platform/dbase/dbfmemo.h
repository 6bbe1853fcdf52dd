// The .dbt memo file in dBase IV blocks: each memo starts a run of 512-byte blocks with the marker
// FF FF 08 00 and its length (header included). dBase III memos (ended by 1A) are read as well.
// New memos always go to the end of the file, before the record that points at them is written.
#pragma once

#include "platform/dbase/dbffile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

class DbfMemoFile {
public:
    static constexpr int kBlockSize = 512;

    // An empty memo file for the table of that base name.
    static QByteArray emptyFile(const QString& tableBaseName);

    DbfMemoFile(const QString& path, bool writable);

    const QString& path() const { return m_file.path(); }
    // A memo's bytes. Throws DbfError(Damaged) for a pointer past the end or a broken length.
    QByteArray read(quint32 block) const;
    // Appends a memo and returns its first block; the header's next-block pointer follows.
    quint32 append(QByteArrayView data);
    void sync() { m_file.sync(); }

private:
    DbfFile m_file;
    int m_blockSize = kBlockSize;
};

}  // namespace platform
