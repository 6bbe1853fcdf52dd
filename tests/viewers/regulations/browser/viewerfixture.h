// The viewer's window on the sample database, in a test process of its own runtime folder: starts
// of programs are recorded, message boxes collected.
#pragma once

#include "core/cipher.h"
#include "viewers/regulations/frmodkazy.h"
#include "viewers/regulations/viewertables.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct RecordedStart {
    QString program;
    QStringList arguments;
};

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window as the command line opens it, in the language of the settings; shown, its page loaded.
    std::unique_ptr<regulations::TfrmOdkazy> open(const QStringList& arguments, const QString& language = "EN");
    // Waits for the current page of the window to finish loading.
    static bool loaded(regulations::TfrmOdkazy& form);
    static QVariant eval(regulations::TfrmOdkazy& form, const QString& script);

    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
    core::TCipherManager m_cipher;
    std::unique_ptr<regulations::TViewerTables> m_tables;
    std::vector<RecordedStart> m_starts;
    QStringList m_messages;
};
