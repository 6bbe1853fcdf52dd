// A database folder for the protocol tests: the sample texts, empty user tables, the records module
// open on them and the main data module's texts.
#pragma once

#include "consignment/dmnl.h"
#include "core/dmvelmar.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace prottest {

class ProtDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rows of the table as python3-dbfread reads them: one line per row, the fields "|"-joined.
    QStringList dbfRows(const QString& table, const QStringList& fields);

    QTemporaryDir m_dir;
    QString m_savedDir;
    core::Tdm dm;
    consignment::TdmNL dmNL;
    QStringList messages;  // every message box shown
};

}  // namespace prottest
