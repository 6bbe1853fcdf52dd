// A database folder for the note windows: the sample texts and substances, empty note tables, the
// archive and the other user tables, with the main data module's substance cursor and texts open.
#pragma once

#include "core/dmvelmar.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace notetest {

class NoteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the substance cursor to the entry of the 2011 regulations.
    void gotoSubstance(const QString& un);
    // The rows of the table as python3-dbfread reads them: one line per row, the fields "|"-joined.
    QStringList dbfRows(const QString& table, const QStringList& fields);

    QTemporaryDir m_dir;
    QString m_savedDir;
    core::Tdm dm;
};

}  // namespace notetest
