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
    const QString saved = StateDir;
    StateDir = state.path() + "/";
    {
        QFile full(StateDir + "update.log");
        full.open(QIODevice::WriteOnly);
        full.write(QByteArray(UpdateLogLimit + 1, 'x'));
    }
    UpdateLog("Build 20110701120000 applied");
    EXPECT_EQ(QFileInfo(StateDir + "update.log.1").size(), UpdateLogLimit + 1);
    EXPECT_LT(QFileInfo(StateDir + "update.log").size(), 100);
    EXPECT_EQ(QFile::permissions(StateDir + "update.log") & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    StateDir = saved;
}
