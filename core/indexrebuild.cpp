/*
 * Rebuilds the dBase index tags of the database folder and reports progress through a step
 * callback. Tag lists are split into runs of adjacent rows naming the same table. Each run's
 * existing tags are dropped and then rebuilt in list order, and the table is flushed. The
 * ReindexList tables come first, then NL.dbf is packed, and the ReferenceIndexList tables are
 * rebuilt only when all tables are asked for. ReindexStepCount predicts the number of step calls,
 * and RebuildIndexes keeps to it even when a table is missing or fails.
 */
#include "core/indexrebuild.h"

#include "core/fileroutines.h"
#include "core/mydbproc.h"
#include "platform/dbase/dbftable.h"

#include <QFileInfo>

namespace core {

using namespace Qt::Literals::StringLiterals;

// The list holds 22 rows in 13 runs, and ADR.dbf alone has seven tags. With allTables set,
// ReindexStepCount adds 13, one step per run.
const std::vector<TIndex> ReferenceIndexList{
    {u"4.1.1.19.6.dbf"_s, u"CISLO"_s, u"CISLO"_s, u"VERSION+CISLO+TRIDA+KLAS_KOD"_s, {}, 8},
    {u"41.dbf"_s, u"CISLO"_s, u"CISLO"_s, u"VERSION+CISLO"_s, {}, 8},
    {u"52.dbf"_s, u"CISLO"_s, u"CISLO"_s, u"VERSION+CISLO"_s, {}, 8},
    {u"ADR.dbf"_s, u"CISLO"_s, u"CISLO"_s, u"VERSION+CISLO+NR"_s, {}, 8},
    {u"ADR.dbf"_s, u"NAZEV_CZ"_s, u"NAZEV_CZ"_s, {}, {}, 8},
    {u"ADR.dbf"_s, u"NAZEV_SK"_s, u"NAZEV_SK"_s, {}, {}, 8},
    {u"ADR.dbf"_s, u"NAZEV_DE"_s, u"NAZEV_DE"_s, {}, {}, 8},
    {u"ADR.dbf"_s, u"NAZEV_EN"_s, u"NAZEV_EN"_s, {}, {}, 8},
    {u"ADR.dbf"_s, u"NAZEV_FR"_s, u"NAZEV_FR"_s, {}, {}, 8},
    {u"ADR.dbf"_s, u"P3A"_s, u"P3A"_s, u"VERSION+P3A+P3B+CISLO"_s, {}, 8},
    {u"imdg.dbf"_s, u"CISLO"_s, u"CISLO"_s, u"VERSION+CISLO"_s, {}, 8},
    {u"kc.dbf"_s, u"INDEX"_s, u"ID"_s, u"VERSION+ID+TRIDA+KLAS_KOD+OBAL_SKU"_s, {}, 8},
    {u"kc.dbf"_s, u"ID"_s, u"ID"_s, u"VERSION+ID"_s, {}, 8},
    {u"obaly.dbf"_s, u"ID"_s, u"ID"_s, u"VERSION+ID"_s, {}, 8},
    {u"odkazy.dbf"_s, u"ID"_s, u"ID"_s, u"VERSION+ID"_s, {}, 8},
    {u"odkazy.dbf"_s, u"ORDER"_s, u"PORADI"_s, {}, {}, 8},
    {u"P3A.dbf"_s, u"ID"_s, u"ID"_s, u"VERSION+ID"_s, {}, 8},
    {u"P3B.dbf"_s, u"TRIDA"_s, u"TRIDA"_s, u"VERSION+TRIDA+TYP"_s, {}, 8},
    {u"P04.dbf"_s, u"TRIDA"_s, u"TRIDA"_s, u"VERSION+TRIDA+OBAL_SKUP"_s, {}, 8},
    {u"P07.dbf"_s, u"ID"_s, u"ID"_s, u"VERSION+ID"_s, {}, 8},
    {u"P07.dbf"_s, u"ORDER"_s, u"ORDER"_s, {}, {}, 8},
    {u"P08.dbf"_s, u"ID"_s, u"ID"_s, u"VERSION+ID"_s, {}, 8},
};

namespace {

// Rows of one table stand together in both lists.
struct TTableRun {
    std::vector<TIndex>::const_iterator begin, end;
};

// Only adjacent rows with exactly equal table names are grouped; an empty list gives no runs.
std::vector<TTableRun> tableRuns(const std::vector<TIndex>& list)
{
    std::vector<TTableRun> runs;
    for (auto it = list.begin(); it != list.end();) {
        auto end = it;
        while (end != list.end() && end->table == it->table)
            ++end;
        runs.push_back({it, end});
        it = end;
    }
    return runs;
}

class TRebuild {
public:
    // The callback is held by reference, so it must outlive this object; in RebuildIndexes it is
    // the caller's argument.
    TRebuild(const QString& databaseDir, const std::function<void()>& step) : m_dir(AddBackslash(databaseDir)), m_step(step) {}

    // Drops the run's tags that exist and builds them in order; `perTag` steps once per tag, else
    // once for the table.
    void rebuild(const TTableRun& run, bool perTag)
    {
        const QString path = platform::DbfTable::resolvePath(m_dir + run.begin->table);
        int done = 0;
        if (QFileInfo::exists(path)) {
            try {
                const auto table = OpenForRebuild(path);
                // All of the run's existing tags are dropped before any tag is added.
                for (auto it = run.begin; it != run.end; ++it)
                    if (table->findTag(it->tag))
                        table->dropTag(it->tag);
                for (auto it = run.begin; it != run.end; ++it) {
                    AddTag(*table, it->tag, it->fields, it->expression, it->condition, it->options);
                    if (perTag)
                        ++done, step();
                }
                table->flush();
            } catch (const platform::DbfError& error) {
                fail(run.begin->table, error.message());
            }
        }
        // Missing steps are made up here, so the count still matches ReindexStepCount. For
        // example, a seven-tag run failing on its third tag has done = 2 and steps five more
        // times; a missing file steps for all of its tags.
        for (const int steps = perTag ? int(run.end - run.begin) : 1; done < steps; ++done)
            step();
    }

    void pack(const QString& file)
    {
        const QString path = platform::DbfTable::resolvePath(m_dir + file);
        if (QFileInfo::exists(path)) {
            try {
                OpenForRebuild(path)->pack();
            } catch (const platform::DbfError& error) {
                fail(file, error.message());
            }
        }
        // One step per pack, whether the file existed, failed or was packed.
        step();
    }

    QList<TIndexFailure> failures;

private:
    void step()
    {
        if (m_step)
            m_step();
    }
    void fail(const QString& table, const QString& message)
    {
        // Only the first failure of a table is kept, and names are compared case-insensitively, so
        // "adr.dbf" and "ADR.dbf" give one entry.
        for (const TIndexFailure& f : failures)
            if (f.table.compare(table, Qt::CaseInsensitive) == 0)
                return;
        failures.append({table, message});
    }

    QString m_dir;
    const std::function<void()>& m_step;
};

}  // namespace

int ReindexStepCount(bool allTables)
{
    // The initial 1 is the NL.dbf pack; each ReindexList row adds one step, since those runs step
    // per tag.
    int steps = 1;
    for (const auto& list : ReindexList)
        steps += int(list.size());
    return allTables ? steps + int(tableRuns(ReferenceIndexList).size()) : steps;
}

QList<TIndexFailure> RebuildIndexes(const QString& databaseDir, bool allTables, const std::function<void()>& step)
{
    TRebuild rebuild(databaseDir, step);
    for (const auto& list : ReindexList)
        for (const TTableRun& run : tableRuns(list))
            rebuild.rebuild(run, true);
    // NL.dbf is packed after the ReindexList tables and before the reference tables.
    rebuild.pack(u"NL.dbf"_s);
    if (allTables)
        for (const TTableRun& run : tableRuns(ReferenceIndexList))
            rebuild.rebuild(run, false);
    return rebuild.failures;
}

}  // namespace core
