/*
 * Tests core::AtHandlerEdge, which runs a callable and turns a thrown std::runtime_error into one
 * user message plus an entry in errors.log, without rethrowing. The fixture points the state
 * folder at a temporary directory and sends platform messages into a list; TearDown removes that
 * sink.
 */
#include "core/handleredge.h"

#include "core/runstate.h"
#include "platform/messagebox.h"
#include "tests/support/sampledb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class HandlerEdgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::Run().StateDir = m_state.path() + "/";
        platform::SetMessageSink([this](const QString& text) { m_messages << text; });
    }
    void TearDown() override { platform::SetMessageSink({}); }

    // Returns an empty string when no log file was written.
    QString log() const
    {
        QFile file(m_state.filePath("errors.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir m_state;
    QStringList m_messages;
};

}  // namespace

TEST_F(HandlerEdgeTest, FailureIsShownInTheUsersLanguageAndLoggedAndTheCallerGoesOn)
{
    auto lang = testutil::openSampleTable("LANG.dbf");
    lang->SetIndexName("NAME");
    const struct {
        const char* language;
        const char* heading;
    } cases[] = {{"EN", "The action could not be completed:"}, {"DE", "Die Aktion konnte nicht abgeschlossen werden:"}};
    for (const auto& c : cases) {
        m_messages.clear();
        // The heading comes from LANG.dbf, looked up on the NAME index by language code. The
        // message is that heading, a blank line, and then the exception text.
        core::AtHandlerEdge(*lang, c.language, [] { throw std::runtime_error("Cannot open file NL.DBF"); });
        ASSERT_EQ(m_messages.size(), 1) << c.language;
        EXPECT_EQ(m_messages[0], QString::fromUtf8(c.heading) + "\n\nCannot open file NL.DBF");
    }
    // Both failures of the loop are appended to the same log.
    EXPECT_EQ(log().count("Cannot open file NL.DBF"), 2);

    m_messages.clear();
    int runs = 0;
    // A callable that does not throw runs once and shows nothing.
    core::AtHandlerEdge(*lang, "EN", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(HandlerEdgeTest, UnreadableTextsOrLogLeaveTheErrorItself)
{
    platform::TTable closed;
    core::Run().StateDir.clear();  // no place for the log
    // With a closed text table and an empty state folder, the message is the bare exception text
    // and the call still returns normally.
    core::AtHandlerEdge(closed, "EN", [] { throw std::runtime_error("Table is damaged"); });
    EXPECT_EQ(m_messages, QStringList{"Table is damaged"});
}
