/*
 * Sets up Word export settings that write into a temporary folder and that record, instead of
 * performing, the opening of files and the showing of messages.
 */
#include "tests/support/wordfixture.h"

#include "platform/messagebox.h"
#include "tests/support/testutil.h"

#include <QDir>

namespace testutil {

WordFixture::WordFixture(const QString& language)
{
    settings.templateDir = testutil::binPath(QStringLiteral("doc"));
    settings.outputDir = output.path();
    settings.language = language;
    // Each text key comes back as itself followed by two %s, so a test can see which key a
    // document used.
    settings.text = [](const QString& key) { return key + QStringLiteral(" %s %s"); };
    settings.open = [this](const QString& file) {
        opened << file;
        return true;
    };
    // A fixed day keeps dated content in the exported documents the same on every run.
    settings.today = QDate(2026, 12, 14);
    // The message sink is global; the destructor clears it so it never calls into a destroyed
    // fixture.
    platform::SetMessageSink([this](const QString& m) { messages << m; });
}

WordFixture::~WordFixture()
{
    platform::SetMessageSink({});
}

QStringList WordFixture::files() const
{
    return QDir(output.path()).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace testutil
