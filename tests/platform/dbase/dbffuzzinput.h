// One fuzz input for the table readers: the bytes of a .dbf, a .dbt and an .mdx in one buffer
// (two 16-bit lengths, then the three files), written to a folder, opened and read through.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace dbftest {

QByteArray packFuzzInput(const QByteArray& dbf, const QByteArray& dbt, const QByteArray& mdx);
// Reads everything an input holds; a DbfError is the expected answer to damage and is swallowed.
void runFuzzInput(QByteArrayView data, const QString& folder);

}  // namespace dbftest
