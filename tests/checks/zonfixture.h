// A database folder for the accident-report windows: the sample texts and substances and empty user
// tables, opened by the records module for the regulation year asked for.
#pragma once

#include "checks/zonsettings.h"
#include "checks/zonstore.h"
#include "consignment/dmnl.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zontest {

class ZONDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Reopens the records module on the year (2009 or 2011).
    void useYear(int year);

    // The rows of the table as python3-dbfread reads them: one line per row, the fields "|"-joined.
    QStringList dbfRows(const QString& table, const QStringList& fields);

    QTemporaryDir m_dir;
    QString m_savedDir;
    int m_savedYear = 0;
    QStringList messages;
    consignment::TdmNL dm;
    checks::TZONSettings settings{QStringLiteral("2011"), QString(), QStringLiteral("CZ")};
};

// A rail report at a station on 14 March 2026, killed 2, with the goods UN 1203, UN 1202 (suffix 1)
// and UN 1005, as the editor stores them.
checks::TZONReport fixtureReport();
checks::TZONItem item(const QString& un, const QString& nr, const QString& cls, const QString& group,
                      const QString& quantity);

}  // namespace zontest
