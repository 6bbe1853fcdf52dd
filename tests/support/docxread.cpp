/*
 * Runs an outside Python reader over a word-processor file and hands back its JSON, with a 1-based
 * lookup into its tables.
 */
#include "tests/support/docxread.h"

#include "tests/support/testutil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace testutil {

QJsonObject readDocx(const QString& file)
{
    // The system's interpreter, which has python3-docx.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                              : QStringLiteral("python3");
    const ProcessResult r = run(python, {sourcePath(QStringLiteral("tests/programs/docxread/docxread.py")), file});
    // A failed run logs the reader's error output and returns an empty object.
    if (r.exitCode != 0) {
        qWarning("docxread: %s", r.err.constData());
        return {};
    }
    return QJsonDocument::fromJson(r.out).object();
}

QString docxCell(const QJsonObject& doc, int table, int row, int column)
{
    // Converts the 1-based positions to the arrays' 0-based indexes; a position past the end
    // yields an empty string.
    return doc[QStringLiteral("tables")][table - 1][row - 1][column - 1].toString();
}

}  // namespace testutil
