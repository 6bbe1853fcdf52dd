/*
 * Builds the folders each test starts from. The constructor copies the installed pictures and the
 * built sample database into a temporary tree, then writes a program ADR.ini that points at the
 * data folder. The user ini and the run state are then prepared by the tests through the methods
 * below.
 */
#include "velmarfixture.h"

#include "core/runstate.h"
#include "core/specialfolders.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>

QString sampleDatabaseDir()
{
    // The sample database lies in sampledb beside the build folder of the binaries.
    return QDir::cleanPath(testutil::binPath(QStringLiteral("../sampledb")));
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    // Only files directly in the folder are copied, hidden ones included, and subfolders are
    // skipped.
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

VelmarFolders::VelmarFolders()
{
    // The pictures an installation brings beside the program: the panes draw from them.
    copyFolder(testutil::binPath(QStringLiteral("images")), programDir() + QStringLiteral("images"));
    copyFolder(sampleDatabaseDir(), dataDir());
    writeProgramIni();
}

void VelmarFolders::writeProgramIni(const QString& extra) const
{
    QFile f(programDir() + QStringLiteral("ADR.ini"));
    // Truncate lets a test rewrite the ini, e.g. after deleting the data folder.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // AppData and Server both point at the data folder, and the extra lines are appended after
    // them.
    f.write(QStringLiteral("[Dir]\nAppData=%1\nServer=%1\n%2").arg(dataDir(), extra).toUtf8());
}

void VelmarFolders::writeUserIni(const QString& text) const
{
    QFile f(dataDir() + QStringLiteral("ADR.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
}

void VelmarFolders::prepareRunState() const
{
    // Sets the special folders before the program folder and system language are put into the run
    // state.
    core::InitSpecialFolders();
    core::Run().ProgramDir = programDir();
    core::Run().SystemLanguage = QStringLiteral("CZ");
}
