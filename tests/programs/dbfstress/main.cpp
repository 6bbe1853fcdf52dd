// Several programs writing one shared table at once, and a check that no row the engine reported
// written was lost. The suite runs it briefly; bench/dbfshared_bench.cpp runs it longer.
//
//   dbfstress run FOLDER WRITERS SECONDS KILLS [--append-only]
//       Creates FOLDER/STRESS.dbf, starts WRITERS writers and a reader on it, kills a writer with
//       SIGKILL KILLS times at random moments (starting a new one each time), then checks the table
//       with python3-dbfread and the .mdx with Perl's XBase against the writers' acknowledgements.
//       Prints one line "appended=N rows_per_s=R ... faults=F" and exits 0 when F is 0, 1 when
//       rows were lost or wrong, 2 when the run itself failed.
//   dbfstress write TABLE ID SECONDS ACKFILE [--append-only]
//       Appends rows "W<ID>-<n>", edits and deletes some of its own; before each write it notes
//       "a|e|d n" in ACKFILE and after the engine returned "A|E|D n", so a kill between the two is
//       told apart from a lost row.
//   dbfstress read TABLE SECONDS
//       Refreshes and scans without end; exits 1 when a row changes identity or the count shrinks.
#include "platform/dbase/dbftable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <unistd.h>

using namespace platform;

namespace {

const QString kTable = QStringLiteral("STRESS.dbf");

void say(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// One line per write(2): what was acknowledged survives a SIGKILL of the writer.
class AckFile {
public:
    explicit AckFile(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644))
    {
    }
    ~AckFile() { ::close(m_fd); }
    void note(char what, int n)
    {
        const QByteArray line = QByteArray(1, what) + ' ' + QByteArray::number(n) + '\n';
        if (::write(m_fd, line.constData(), size_t(line.size())) != line.size())
            std::abort();
    }

private:
    int m_fd;
};

int write(const QString& table, int id, double seconds, const QString& ackPath, bool appendOnly)
{
    auto t = DbfTable::open(table);
    AckFile ack(ackPath);
    std::map<int, int> recNoOf;  // our row n -> its record number
    QElapsedTimer clock;
    clock.start();
    for (int n = 1; clock.elapsed() < seconds * 1000; ++n) {
        DbfRecord r = t->blankRecord();
        r.setValue("ID", QStringLiteral("W%1-%2").arg(id).arg(n));
        r.setValue("N", n);
        r.setValue("WRITER", id);
        if (n % 3 == 0)
            r.setValue("TEXT", QStringLiteral("memo of row %1 ").repeated(n % 20 + 1));
        ack.note('a', n);
        recNoOf[n] = t->appendRecord(r);
        ack.note('A', n);
        if (appendOnly)
            continue;
        if (n % 5 == 0 && recNoOf.count(n - 3)) {
            DbfRecord e = t->readRecord(recNoOf[n - 3]);
            e.setValue("EDITED", true);
            ack.note('e', n - 3);
            t->writeRecord(e);
            ack.note('E', n - 3);
        }
        if (n % 7 == 0 && recNoOf.count(n - 5)) {
            ack.note('d', n - 5);
            t->setDeleted(recNoOf[n - 5], true);
            ack.note('D', n - 5);
        }
    }
    t->flush();
    return 0;
}

int read(const QString& table, double seconds)
{
    auto t = DbfTable::open(table);
    const int idField = t->fieldIndex(u"ID");
    QHash<int, QString> seen;
    int lastCount = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        t->refresh();
        if (t->recordCount() < lastCount) {
            say(QStringLiteral("reader: the count went back from %1 to %2").arg(lastCount).arg(t->recordCount()));
            return 1;
        }
        lastCount = t->recordCount();
        for (int r = 1; r <= t->recordCount(); ++r) {
            const QString id = t->value(r, idField).toString();
            const auto it = seen.constFind(r);
            if (it == seen.constEnd()) {
                seen.insert(r, id);
            } else if (*it != id) {
                say(QStringLiteral("reader: record %1 was %2, now %3").arg(r).arg(*it, id));
                return 1;
            }
        }
        QThread::msleep(5);
    }
    return 0;
}

// What one writer acknowledged, from its file.
struct Acks {
    QSet<int> intended[3], done[3];  // appended, edited, deleted
    bool killed = false;
};

Acks readAcks(const QString& path)
{
    Acks a;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return a;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.size() < 3)
            continue;
        const int n = line.mid(2).toInt();
        const int kind = QByteArrayView("aed").indexOf(char(line[0] | 0x20));
        if (kind >= 0)
            (QChar::isUpper(uint(uchar(line[0]))) ? a.done : a.intended)[kind].insert(n);
    }
    return a;
}

struct RunResult {
    QString error;  // the run itself failed
    QStringList faults;
};

QByteArray runTool(const QString& program, const QStringList& args, QString* error)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

// Every row as python3-dbfread reads it: "L|D <ID> <EDITED>" (live or deleted).
const char* const kDbfreadScript = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict')
for r in t:
    print('L', r['ID'], 'T' if r['EDITED'] else 'F')
for r in t.deleted:
    print('D', r['ID'], 'T' if r['EDITED'] else 'F')
)";

// Record numbers in the order of the .mdx's ID tag, as Perl's XBase walks it.
const char* const kXBaseScript = R"(
use XBase::Index;
my $ix = XBase::Index->new($ARGV[0], tag => 'ID') or die XBase::Index->errstr;
$ix->prepare_select;
while (my ($key, $rec) = $ix->fetch) { print "$rec\n"; }
)";

void check(const QString& folder, const std::map<int, Acks>& writers, RunResult& result)
{
    const QString table = folder + u'/' + kTable;
    // Rows by writer and n, as dbfread reads them.
    struct Row {
        int copies = 0;
        bool deleted = false;
        bool edited = false;
    };
    std::map<std::pair<int, int>, Row> rows;
    int live = 0;
    // The system's interpreter, which has python3-dbfread.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3");
    const QByteArray out = runTool(python, {QStringLiteral("-c"), QString::fromLatin1(kDbfreadScript), table},
                                   &result.error);
    if (!result.error.isEmpty())
        return;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 3)
            continue;
        const QList<QByteArray> id = parts[1].mid(1).split('-');
        Row& row = rows[{id.value(0).toInt(), id.value(1).toInt()}];
        ++row.copies;
        row.deleted = parts[0] == "D";
        row.edited = parts[2] == "T";
        live += parts[0] == "L";
    }
    for (const auto& [writer, acks] : writers) {
        for (int n : acks.done[0]) {
            const auto it = rows.find({writer, n});
            if (it == rows.end())
                result.faults << QStringLiteral("W%1-%2 was acknowledged and is missing").arg(writer).arg(n);
            else if (it->second.copies != 1)
                result.faults << QStringLiteral("W%1-%2 is there %3 times").arg(writer).arg(n).arg(it->second.copies);
        }
        for (int n : acks.done[1])
            if (rows.count({writer, n}) && !rows[{writer, n}].edited)
                result.faults << QStringLiteral("W%1-%2 lost its acknowledged edit").arg(writer).arg(n);
        for (int n : acks.done[2])
            if (rows.count({writer, n}) && !rows[{writer, n}].deleted)
                result.faults << QStringLiteral("W%1-%2 lost its acknowledged deletion").arg(writer).arg(n);
    }
    for (const auto& [key, row] : rows) {
        const auto w = writers.find(key.first);
        const Acks* acks = w == writers.end() ? nullptr : &w->second;
        // Unacknowledged changes are allowed only where a killed writer was about to make them.
        auto allowed = [&](int kind) {
            return acks && (acks->done[kind].contains(key.second) || (acks->killed && acks->intended[kind].contains(key.second)));
        };
        if (!allowed(0))
            result.faults << QStringLiteral("W%1-%2 was never written").arg(key.first).arg(key.second);
        if (row.edited && !allowed(1))
            result.faults << QStringLiteral("W%1-%2 is edited without an edit").arg(key.first).arg(key.second);
        if (row.deleted && !allowed(2))
            result.faults << QStringLiteral("W%1-%2 is deleted without a deletion").arg(key.first).arg(key.second);
    }

    // The .mdx as the writers left it, then the table as the engine opens it.
    const QByteArray walked = runTool(QStringLiteral("perl"), {QStringLiteral("-e"), QString::fromLatin1(kXBaseScript),
                                                              folder + QStringLiteral("/STRESS.mdx")},
                                      &result.error);
    if (!result.error.isEmpty())
        return;
    QList<int> mdxRecNos;
    for (const QByteArray& line : walked.split('\n'))
        if (!line.isEmpty())
            mdxRecNos << line.toInt();
    auto t = DbfTable::open(table);
    QList<int> tagRecNos;
    const DbfTag& tag = t->tag(u"ID");
    for (int i = 0; i < tag.count(); ++i)
        tagRecNos << tag.recNoAt(i);
    if (mdxRecNos != tagRecNos)
        result.faults << QStringLiteral("the .mdx holds %1 keys in another order than the table's %2")
                             .arg(mdxRecNos.size())
                             .arg(tagRecNos.size());
    int engineLive = 0;
    for (int r = 1; r <= t->recordCount(); ++r)
        engineLive += !t->isDeleted(r);
    if (engineLive != live)
        result.faults << QStringLiteral("the engine sees %1 live rows, dbfread %2").arg(engineLive).arg(live);
}

QStringList writerArgs(const QString& table, int id, double seconds, const QString& folder, bool appendOnly)
{
    QStringList args{QStringLiteral("write"), table, QString::number(id), QString::number(seconds),
                     folder + QStringLiteral("/ack-%1.txt").arg(id)};
    if (appendOnly)
        args << QStringLiteral("--append-only");
    return args;
}

int run(const QString& folder, int writerCount, double seconds, int kills, bool appendOnly)
{
    const QString table = folder + u'/' + kTable;
    DbfTable::create(table,
                     {dbfField("ID", DbfFieldType::Character, 20), dbfField("N", DbfFieldType::Numeric, 10),
                      dbfField("WRITER", DbfFieldType::Numeric, 4), dbfField("EDITED", DbfFieldType::Logical),
                      dbfField("TEXT", DbfFieldType::Memo)},
                     {CodePage::Cp852, {{"ID", "ID", {}, false, false}}, true});
    const QString self = QCoreApplication::applicationFilePath();
    std::map<int, Acks> acks;
    std::map<int, std::unique_ptr<QProcess>> running;
    int nextId = 1;
    auto start = [&](double forSeconds) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(self, writerArgs(table, nextId, forSeconds, folder, appendOnly));
        acks[nextId];
        running[nextId++] = std::move(p);
    };
    for (int i = 0; i < writerCount; ++i)
        start(seconds);
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(self, {QStringLiteral("read"), table, QString::number(seconds)});

    QElapsedTimer clock;
    clock.start();
    auto* random = QRandomGenerator::global();
    for (int k = 0; k < kills; ++k) {
        // Kills spread over the run, each at a random moment of its share.
        const qint64 at = qint64(seconds * 1000 * (k + random->generateDouble()) / (kills + 1));
        while (clock.elapsed() < at)
            QThread::msleep(1);
        std::vector<int> alive;
        for (const auto& [id, p] : running)
            if (p->state() == QProcess::Running)
                alive.push_back(id);
        if (alive.empty())
            break;
        const int victim = alive[size_t(random->bounded(int(alive.size())))];
        running[victim]->kill();
        running[victim]->waitForFinished();
        acks[victim].killed = true;
        start(std::max(0.2, seconds - clock.elapsed() / 1000.0));
    }
    RunResult result;
    for (auto& [id, p] : running) {
        if (!p->waitForFinished(int(seconds * 1000) + 120000))
            result.error = QStringLiteral("writer %1 did not finish").arg(id);
        else if (!acks[id].killed && (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0))
            result.error = QStringLiteral("writer %1 failed").arg(id);
    }
    const double elapsed = clock.elapsed() / 1000.0;
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0)
        result.faults << QStringLiteral("the reader saw an inconsistent table");
    int appended = 0;
    for (auto& [id, a] : acks) {
        const bool killed = a.killed;
        a = readAcks(folder + QStringLiteral("/ack-%1.txt").arg(id));
        a.killed = killed;
        appended += int(a.done[0].size());
    }
    if (result.error.isEmpty())
        check(folder, acks, result);
    for (const QString& fault : result.faults.mid(0, 20))
        say(QStringLiteral("fault: ") + fault);
    say(QStringLiteral("writers=%1 kills=%2 appended=%3 rows_per_s=%4 faults=%5%6")
            .arg(writerCount)
            .arg(kills)
            .arg(appended)
            .arg(appended / std::max(0.001, elapsed), 0, 'f', 1)
            .arg(result.faults.size())
            .arg(result.error.isEmpty() ? QString() : QStringLiteral(" error=") + result.error));
    if (!result.error.isEmpty())
        return 2;
    return result.faults.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    const bool appendOnly = a.contains(QStringLiteral("--append-only"));
    try {
        if (a.value(0) == u"run" && a.size() >= 5)
            return run(QDir(a[1]).absolutePath(), a[2].toInt(), a[3].toDouble(), a[4].toInt(), appendOnly);
        if (a.value(0) == u"write" && a.size() >= 5)
            return write(a[1], a[2].toInt(), a[3].toDouble(), a[4], appendOnly);
        if (a.value(0) == u"read" && a.size() >= 3)
            return read(a[1], a[2].toDouble());
    } catch (const DbfError& e) {
        say(QStringLiteral("error: ") + e.text());
        return 2;
    }
    say(QStringLiteral("usage: dbfstress run FOLDER WRITERS SECONDS KILLS [--append-only]"));
    return 2;
}
