// Test entry point: a QApplication where the tests' libraries hold widgets, Qt Core's elsewhere;
// listing tests needs none. Above the storage layer every test runs on a run state of its own, as a
// new process starts with one; the suites' set-up shares another.
#ifdef VELMAR_TEST_WIDGETS
#include "core/runstate.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <gtest/gtest.h>

#include <optional>

#ifdef VELMAR_TEST_WIDGETS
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
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TestApplication app(argc, argv);
#ifdef VELMAR_TEST_WIDGETS
    core::TRunState suiteState;
    core::TRunStateScope suiteScope(suiteState);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState);
#endif
    return RUN_ALL_TESTS();
}
