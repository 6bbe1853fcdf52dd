#include "core/runstate.h"

#include <QDir>

#include <stdexcept>

namespace core {

namespace {

// The one mutable variable at namespace scope: free routines of every library reach the program
// block's run state through it.
TRunState* current = nullptr;

}  // namespace

TRunState::~TRunState()
{
    if (!OwnTempDir.isEmpty())
        QDir(OwnTempDir).removeRecursively();
}

TRunState& Run()
{
    if (!current)
        throw std::logic_error("No run state is installed");
    return *current;
}

TRunStateScope::TRunStateScope(TRunState& state) : m_previous(current)
{
    current = &state;
}

TRunStateScope::~TRunStateScope()
{
    current = m_previous;
}

}  // namespace core
