/*
 * Checks that when update.log is already over UpdateLogLimit bytes, UpdateLog moves it to
 * update.log.1 unchanged and starts a new update.log holding only the new short entry, with no
 * permissions beyond read and write for its owner.
 */
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/update/updatelog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

TEST(UpdateLogTest, AFullLogMovesAsideAndTheNewOneIsTheUsersOnly)
{
    QTemporaryDir state;
    // The trailing slash is needed because file names are appended straight to StateDir.
    core::Run().StateDir = state.path() + "/";
    {
        QFile full(core::Run().StateDir + "update.log");
        full.open(QIODevice::WriteOnly);
        full.write(QByteArray(UpdateLogLimit + 1, 'x'));
    }
    UpdateLog("Build 20110701120000 applied");
    EXPECT_EQ(QFileInfo(core::Run().StateDir + "update.log.1").size(), UpdateLogLimit + 1);
    EXPECT_LT(QFileInfo(core::Run().StateDir + "update.log").size(), 100);
    EXPECT_EQ(QFile::permissions(core::Run().StateDir + "update.log") & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
}
