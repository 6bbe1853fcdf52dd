#include "dbfchild.h"
#include "dbftestutil.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace platform;
using namespace dbftest;

// A writer killed at any moment: every write that had returned is there and the table opens.
TEST(DbfCrash, KilledWriterLosesNothingThatWasCommitted)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("NL_POL.dbf");
    DbfTable::create(file, noteItemFields(), {CodePage::Cp852, noteItemTags()});
    int before = 0;
    for (int killAfter : {25, 60, 95}) {
        auto child = startChild("crash", file);
        int appended = 0;
        QMap<int, int> updates;  // record -> the last update the child reported
        while (appended < killAfter) {
            const QString line = waitForLine(*child, "");
            ASSERT_FALSE(line.isEmpty()) << "the child ended early";
            const QStringList parts = line.split(' ');
            if (parts[0] == QLatin1String("appended"))
                appended = parts[1].toInt();
            else if (parts[0] == QLatin1String("updated"))
                updates[parts[1].toInt()] = parts[2].toInt();
        }
        child->kill();  // while it goes on writing
        child->waitForFinished();

        auto t = DbfTable::open(file);
        ASSERT_GE(t->recordCount(), before + appended);
        const int id = t->fieldIndex(u"ID");
        const int text = t->fieldIndex(u"TEXT");
        const int weight = t->fieldIndex(u"HMOTNOST");
        for (int i = 1; i <= appended; ++i)
            EXPECT_EQ(t->value(before + i, id), QStringLiteral("R%1").arg(i));
        for (auto it = updates.begin(); it != updates.end(); ++it) {
            const int stored = int(t->value(it.key(), weight).toLongLong());
            EXPECT_GE(stored, it.value()) << "record " << it.key();
            // Column and memo pointer travel in one record write: never one without the other.
            EXPECT_EQ(t->value(it.key(), text), QStringLiteral("updated by %1").arg(stored));
        }
        for (int r = 1; r <= t->recordCount(); ++r)
            EXPECT_NO_THROW(t->value(r, text)) << r;  // every memo pointer leads to a whole memo
        EXPECT_EQ(t->tag(u"ID").count(), t->recordCount());
        before = t->recordCount();
    }
}
