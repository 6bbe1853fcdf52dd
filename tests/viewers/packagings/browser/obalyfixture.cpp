/*
 * Fixture for the packagings viewer tests. SetUp points the run state at the sample database, the
 * build folder and a temporary documents folder, shortens message time-outs and records message
 * boxes; TearDown undoes these. Tests open the form with open and then use showPackaging,
 * pageLoaded and pageText, each of which needs m_form set.
 */
#include "obalyfixture.h"

#include "core/cipher.h"
#include "core/companionmessages.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/messagepacking.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/browser/browserview.h"
#include "platform/ipc/messaging.h"
#include "platform/messagebox.h"
#include "tests/support/browsertest.h"
#include "tests/support/sampledb.h"
#include "tests/support/testutil.h"

#include <QTest>

void ObalyTest::SetUp()
{
    // The runtime folder is pointed at one of the test's own, and the old value is saved so
    // TearDown can put it back.
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    platform::SetMessageTimeouts({2000, 3000});
    platform::SetMessageSink([this](const QString& text) { m_messages << text; });
    core::InitSpecialFolders();
    core::Run().DatabaseDir = testutil::sampleDatabaseDir() + '/';
    core::Run().ProgramDir = testutil::binPath(QString());
    core::Run().PersonalDir = m_documents.path() + '/';
    core::Run().HtmlFromFile = true;
    // The data module's cipher gets its key before any form reads the database.
    m_dm.cm1.InitKey(core::DefaultDataPassPhrase());
}

void ObalyTest::TearDown()
{
    // The form goes first, while the message sink still records anything it reports on closing.
    m_form.reset();
    platform::SetMessageSink({});
    platform::SetMessageTimeouts({});
    qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
}

packagings::TfrmObaly& ObalyTest::open(const QStringList& parameters, const QString& settingsLanguage)
{
    m_form = std::make_unique<packagings::TfrmObaly>(m_dm, parameters, settingsLanguage);
    m_form->show();
    // EXPECT rather than ASSERT, because the function must still return the form.
    EXPECT_TRUE(pageLoaded());
    return *m_form;
}

bool ObalyTest::pageLoaded()
{
    bool done = false;
    // Waits up to 30 seconds for the view to report a finished load.
    m_form->WebBrowser1->whenLoaded([&done] { done = true; });
    return QTest::qWaitFor([&done] { return done; }, 30000);
}

QString ObalyTest::pageText()
{
    return browsertest::eval(*m_form->WebBrowser1, QStringLiteral("document.body.innerText")).toString();
}

void ObalyTest::showPackaging(const QString& code, int year)
{
    // Packs the code and year as a page link would send them, and expects the handler to answer 0.
    const core::MessageParams packed = core::PackPackaging(code, year);
    EXPECT_EQ(m_form->HandleMessage({core::WM_SHOWPACKAGING, packed.wParam, packed.lParam}), 0);
    EXPECT_TRUE(pageLoaded());
}
