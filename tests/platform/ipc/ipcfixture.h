// Every messaging test gets a runtime folder of its own, so parallel tests never meet.
#pragma once

#include "platform/ipc/messaging.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class IpcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_savedTimeouts = platform::GetMessageTimeouts();
        platform::SetMessageTimeouts({3000, 5000});
    }
    void TearDown() override
    {
        platform::SetMessageTimeouts(m_savedTimeouts);
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    }

    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
    platform::MessageTimeouts m_savedTimeouts;
};
