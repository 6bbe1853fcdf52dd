/*
 * Gives each viewer test a process of its own. A temporary runtime folder replaces
 * XDG_RUNTIME_DIR, program starts are recorded in m_starts without running anything, message texts
 * collect in m_messages, and the sample tables are opened through a cipher keyed with the default
 * passphrase. TearDown removes the hooks and restores the saved variable. open builds, shows and
 * waits for the viewer window that each test then drives.
 */
#include "viewerfixture.h"

#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "platform/browser/browserview.h"
#include "platform/ipc/messaging.h"
#include "platform/messagebox.h"
#include "tests/support/browsertest.h"
#include "tests/support/sampledb.h"

#include <QTest>

void ViewerTest::SetUp()
{
    // Checked before any global is touched, so a folder that could not be made leaves the process
    // as it was.
    ASSERT_TRUE(m_runtime.isValid());
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    platform::SetMessageTimeouts({3000, 5000});
    core::Run().ProgramDir = QStringLiteral("/opt/velmar/bin/");
    core::SetProgramStarter([this](const QString& program, const QStringList& arguments) {
        m_starts.push_back({program, arguments});
        return true;
    });
    platform::SetMessageSink([this](const QString& text) { m_messages << text; });
    // The key must be set before the tables are built, since they read through this cipher.
    m_cipher.InitKey(core::DefaultDataPassPhrase());
    m_tables = std::make_unique<regulations::TViewerTables>(testutil::sampleDatabaseDir(), m_cipher);
}

void ViewerTest::TearDown()
{
    platform::SetMessageSink({});
    core::SetProgramStarter({});
    platform::SetMessageTimeouts({});
    qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
}

std::unique_ptr<regulations::TfrmOdkazy> ViewerTest::open(const QStringList& arguments, const QString& language)
{
    auto form = std::make_unique<regulations::TfrmOdkazy>(m_tables->Lang, *m_tables->Book, m_tables->Boxes.get(),
                                                          language, false,
                                                          regulations::ParseViewerCommandLine(arguments));
    form->resize(1000, 400);
    form->show();
    // A page the regulation lacks leaves the view empty.
    if (form->WebBrowser1->hasDocument()) {
        EXPECT_TRUE(loaded(*form));
    }
    return form;
}

bool ViewerTest::loaded(regulations::TfrmOdkazy& form)
{
    // qWaitFor keeps processing events while it polls, and gives up after 30 seconds.
    return QTest::qWaitFor([&form] { return form.WebBrowser1->isLoaded(); }, 30000);
}

QVariant ViewerTest::eval(regulations::TfrmOdkazy& form, const QString& script)
{
    return browsertest::eval(*form.WebBrowser1, script);
}
