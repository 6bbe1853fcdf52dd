/*
 * Tests protocol storage: values saved under a protocol number are read back through
 * ReadProtocolValues and ProtocolValue, and their rows in prot_values.dbf and prot.dbf are checked
 * as a DBF reader sees them. The save helper appends a protocol of version 2012 and then writes
 * its header and entries into it. The other tests cover a second save replacing the rows, a value
 * too wide for its column being refused with nothing changed, a delete taking the value rows
 * along, and parsing the day text.
 */
#include "checks/protstorage.h"

#include "tests/checks/protdatabase.h"

using namespace checks;

namespace {

class ProtStorageTest : public prottest::ProtDatabaseTest {
protected:
    // Appends a new protocol and writes the header and entries into it, returning the new number
    // for the reads that follow.
    int save(const std::vector<TProtocolEntry>& entries, const TProtocolHeader& header = {})
    {
        const int id = AppendProtocol(dmNL, ProtocolVersion2012);
        SaveProtocolValues(dmNL, id, header, entries);
        return id;
    }
    // Reads all stored values of the protocol into an associative array and returns the one under
    // the key.
    QString read(int id, const QString& key)
    {
        core::TAssocArray values;
        ReadProtocolValues(dmNL, id, values);
        return values.GetValue(key);
    }
};

const QString kName = "Novák \"Trans\" O'Neil; --";
const QString kPlate = "1A2--34'";

TEST_F(ProtStorageTest, SavedValuesComeBackAndOthersReadTheRows)
{
    // Nine characters repeated 40 times give 360, more than the 254 that the VALUE column keeps.
    const QString longMemo = QString("Zjištění ").repeated(40);  // over VALUE's width
    // A second protocol with the same key shows that reads are confined to their own protocol
    // number.
    const int other = save({{"CARRIER", "Jiný", TProtocolEntry::Value}});
    const int id = save({{"CARRIER", kName, TProtocolEntry::Value},
                         {"CAR_LICPLATE", kPlate, TProtocolEntry::Value},
                         {"DRIVER", "", TProtocolEntry::Value},
                         {"LABEL_6_1", "T", TProtocolEntry::Value},
                         {"OTHERS", longMemo, TProtocolEntry::ValueAndMemo},
                         {"1_SPEC", "krátce", TProtocolEntry::MemoOnly}},
                        {"Brno, D1 km 190", QDate(2012, 5, 3), kPlate});
    EXPECT_EQ(read(id, "CARRIER"), kName);
    EXPECT_EQ(read(id, "CAR_LICPLATE"), kPlate);
    EXPECT_EQ(read(id, "OTHERS"), longMemo);
    EXPECT_EQ(read(id, "1_SPEC"), "krátce");
    EXPECT_EQ(read(id, "DRIVER"), "");
    EXPECT_EQ(read(other, "CARRIER"), "Jiný");
    EXPECT_EQ(ProtocolValue(dmNL, id, "CARRIER"), kName);
    EXPECT_EQ(ProtocolValue(dmNL, id, "CAR_LICPLATE"), kPlate);

    const QStringList rows = dbfRows("prot_values.dbf", {"PROT_ID", "FIELD", "VALUE", "MEMO_VALUE"});
    // One row for the other protocol plus six here: CARRIER, CAR_LICPLATE, LABEL_6_1, 1_SPEC, and
    // two for OTHERS, which stores a value row and a memo row.
    EXPECT_EQ(rows.size(), 1 + 6);  // the empty driver leaves no row, the memo two
    // The value row of a ValueAndMemo entry holds the first 254 characters, trimmed, and an empty
    // memo, which the reader prints as None.
    EXPECT_TRUE(rows.contains(QString("%1|OTHERS|%2|None").arg(id).arg(longMemo.left(254).trimmed())))
        << rows.join("\n").toStdString();
    // The memo row leaves VALUE empty and holds the whole text, with its trailing space trimmed.
    EXPECT_TRUE(rows.contains(QString("%1|OTHERS||%2").arg(id).arg(longMemo.trimmed())));
    EXPECT_TRUE(rows.contains(QString("%1|1_SPEC||krátce").arg(id)));
    EXPECT_TRUE(dbfRows("prot.dbf", {"ID", "PLACE", "DATE", "LICPLATE", "VERSION"})
                    .contains(QString("%1|Brno, D1 km 190|2012-05-03|%2|2012").arg(id).arg(kPlate)));
}

TEST_F(ProtStorageTest, ASecondSaveReplacesTheRows)
{
    const int id = save({{"CARRIER", "A", TProtocolEntry::Value}, {"PLACE", "B", TProtocolEntry::Value}});
    SaveProtocolValues(dmNL, id, {}, {{"CARRIER", "C", TProtocolEntry::Value}});
    // The two first rows took IDs 1 and 2, so the single replacing row is expected under 3.
    EXPECT_EQ(dbfRows("prot_values.dbf", {"ID", "FIELD", "VALUE"}), QStringList{"3|CARRIER|C"});
}

TEST_F(ProtStorageTest, AValueThatDoesNotFitIsRefusedAndNothingChanges)
{
    // The header sets PLACE to Praha, so the last check can tell that none of the refused saves
    // overwrote it.
    const int id = save({{"CARRIER", "A", TProtocolEntry::Value}}, {"Praha", {}, ""});
    // Each case makes exactly one value too long, 255 for VALUE, 101 for PLACE and 51 for the
    // plate, and names the key that the exception must report.
    const struct {
        TProtocolHeader header;
        TProtocolEntry entry;
        QString key;
    } cases[] = {{{"Praha", {}, ""}, {"CARRIER", QString(255, 'x'), TProtocolEntry::Value}, "CARRIER"},
                 {{QString(101, 'p'), {}, ""}, {"CARRIER", "B", TProtocolEntry::Value}, "PLACE"},
                 {{"Praha", {}, QString(51, 'L')}, {"CARRIER", "B", TProtocolEntry::Value}, "CAR_LICPLATE"}};
    for (const auto& c : cases) {
        try {
            SaveProtocolValues(dmNL, id, c.header, {c.entry});
            // Reached only when no exception is thrown; the key tells which case was not refused.
            ADD_FAILURE() << c.key.toStdString();
        } catch (const EProtocolValueTooLong& e) {
            EXPECT_EQ(e.Key, c.key);
        }
    }
    // After three refused saves, the first save's single row is still all that is stored.
    EXPECT_EQ(dbfRows("prot_values.dbf", {"FIELD", "VALUE"}), QStringList{"CARRIER|A"});
    EXPECT_EQ(dbfRows("prot.dbf", {"PLACE"}), QStringList{"Praha"});
}

TEST_F(ProtStorageTest, DeleteTakesTheValueRowsWithTheProtocol)
{
    const int kept = save({{"CARRIER", "A", TProtocolEntry::Value}});
    const int id = save({{"CARRIER", kName, TProtocolEntry::Value}, {"OTHERS", "x", TProtocolEntry::ValueAndMemo}});
    // A save leaves the value rows on their ID tag; the delete must not depend on the tag.
    DeleteProtocol(dmNL, id);
    EXPECT_FALSE(ProtocolExists(dmNL, id));
    EXPECT_EQ(dbfRows("prot_values.dbf", {"PROT_ID", "VALUE"}), QStringList{QString("%1|A").arg(kept)});
    // The deleted protocol held the highest number, so the next append hands that same number out
    // again.
    EXPECT_EQ(AppendProtocol(dmNL, ""), id);  // the last number is free again only when it was last
}

TEST_F(ProtStorageTest, DayTextsAsTheDateEditWritesThem)
{
    EXPECT_EQ(ProtocolDate("03.05.2012"), QDate(2012, 5, 3));
    // The blank mask of the date edit is not a date, and neither is an empty text.
    EXPECT_FALSE(ProtocolDate("  .  .    ").isValid());
    EXPECT_FALSE(ProtocolDate("").isValid());
}

}  // namespace
