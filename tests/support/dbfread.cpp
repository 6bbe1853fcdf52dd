/*
 * Lets tests compare what our dBase engine wrote against a second reader. Small Python scripts run
 * through python3-dbfread and print one line per table or per row. engineLayout prints the same
 * layout shape from platform::DbfTable, so the two can be set side by side.
 */
#include "dbfread.h"

#include "platform/dbase/dbftable.h"
#include "testutil.h"

#include <QFile>

#include <stdexcept>

namespace testutil {

namespace {

QStringList runDbfread(const QString& script, const QStringList& arguments)
{
    // The system's interpreter, which has python3-dbfread.
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    // The script goes in with -c and the remaining arguments reach it as sys.argv[1:], which is
    // why the scripts read from index 1.
    const ProcessResult result = run(python, QStringList{"-c", script} + arguments);
    if (result.exitCode != 0)
        throw std::runtime_error("dbfread: " + result.err.toStdString());
    // Empty lines are dropped, so a row whose only requested field is blank leaves no entry.
    return QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

QStringList dbfreadLayouts(const QString& folder, const QStringList& files)
{
    // Arguments are the folder, then the file names. encoding=None lets the reader take the code
    // page from the table itself, and each field prints as name:type width.decimals, for example
    // NAME:C30.0.
    const QString script =
        "import sys, dbfread\n"
        "for name in sys.argv[2:]:\n"
        "    t = dbfread.DBF(sys.argv[1] + '/' + name, encoding=None)\n"
        "    print(name, t.encoding, len(list(t)),\n"
        "          ' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))\n";
    return runDbfread(script, QStringList{folder} + files);
}

QStringList dbfreadRows(const QString& path, const QStringList& fields)
{
    // char_decode_errors='strict' makes a wrongly encoded text fail the run instead of being
    // silently replaced.
    const QString script =
        "import sys, dbfread\n"
        "for r in dbfread.DBF(sys.argv[1], char_decode_errors='strict'):\n"
        "    print('|'.join(str(r[f]).strip() for f in sys.argv[2:]))\n";
    return runDbfread(script, QStringList{path} + fields);
}

QString engineLayout(const QString& path)
{
    const auto table = platform::DbfTable::open(path);
    QStringList columns{QString::number(table->recordCount())};
    for (const platform::DbfField& f : table->fields())
        columns << QString("%1:%2%3.%4").arg(f.name).arg(QChar(char(f.type))).arg(f.width).arg(f.decimals);
    return columns.join(' ');
}

}  // namespace testutil
