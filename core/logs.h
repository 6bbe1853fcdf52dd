// Log files: one line per call, appended, created when missing (readable by the user only).
#pragma once

#include <QDateTime>
#include <QString>

namespace core {

// "date time - text" in the locale's short date and long time format (or the text alone), then CR LF.
QString FormatLogLine(const QString& text, bool timeStamp, const QDateTime& now);

// Appends one line to the file (full path). Throws std::runtime_error naming the file when it
// cannot be opened or written.
void AppendLog(const QString& fileName, const QString& text, bool timeStamp);

// Appends one time-stamped line to the log of that name in the user's state folder (StateDir), which
// is created when missing: the run's temporary folder would not outlive the run.
void AppendTempLog(const QString& fileName, const QString& text);

}  // namespace core
