// Opening the reference tables at start, in the order the data are needed, each pointed at the
// database folder just before it opens.
#pragma once

#include <QString>

#include <functional>

namespace core {
class Tdm;
}

namespace mainwindow {

using TLogStep = std::function<void(const QString& text)>;

// Opens the reference tables; taAdr is filtered to the newest year. Engine errors pass to the
// caller, so that a table that cannot be read is reported instead of leaving the window without data.
void OpenReferenceTables(core::Tdm& dm, const TLogStep& log);

// Whether an engine error is the one of too many open files.
bool IsTooManyOpenFiles(const std::exception& error);

}  // namespace mainwindow
