// A database folder for the check-list windows: the sample texts, substances and agreements of the
// 2011 regulations, empty user tables, and both data modules on it.
#pragma once

#include "checks/chlrun.h"
#include "checks/chltables.h"
#include "consignment/dmnl.h"
#include "core/dmvelmar.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace chltest {

class CheckListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A check list holding the substances, each with its quantity (0: not stated) in "kg".
    int checkListWith(const std::vector<std::pair<QString, int>>& substances);
    // The row as the 2011 table holds it, ready to append.
    checks::TChlItem substance(const QString& un, const QString& nr = {});
    // The rows of a user table as python3-dbfread reads them.
    QStringList dbfRows(const QString& table, const QStringList& fields);

    QTemporaryDir m_dir;
    QString m_savedDir;
    QString m_savedTempDir;
    core::Tdm dm;
    consignment::TdmNL dmNL;
    checks::TChlRun run;
    QStringList messages;
};

}  // namespace chltest
