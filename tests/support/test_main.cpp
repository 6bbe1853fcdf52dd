// Test entry point: a QApplication exists for widget tests; listing tests needs none. Every test runs
// on a run state of its own, as a new process starts with one; the suites' set-up shares another.
#include "core/runstate.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <optional>

namespace {

class FreshRunState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_state.emplace();
        m_scope.emplace(*m_state);
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        m_scope.reset();
        m_state.reset();
    }

    std::optional<core::TRunState> m_state;
    std::optional<core::TRunStateScope> m_scope;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    core::TRunState suiteState;
    core::TRunStateScope suiteScope(suiteState);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState);
    return RUN_ALL_TESTS();
}
