// A Pakveil window on the sample database for each test, with a private runtime folder for the
// messages, a documents folder of its own and the message boxes collected.
#pragma once

#include "core/dmvelmar.h"
#include "viewers/packagings/frmobaly.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class ObalyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window started with that command line, shown, its first page loaded.
    packagings::TfrmObaly& open(const QStringList& parameters, const QString& settingsLanguage = QStringLiteral("CZ"));
    // Waits for the page being loaded.
    bool pageLoaded();
    QString pageText();
    // Sends WM_SHOWPACKAGING as OpenPackaging packs it and waits for the page.
    void showPackaging(const QString& code, int year);

    QTemporaryDir m_runtime;
    QTemporaryDir m_documents;
    QByteArray m_savedRuntime;
    QStringList m_messages;
    core::Tdm m_dm;
    std::unique_ptr<packagings::TfrmObaly> m_form;
};
