// The update's own log in the state folder: what a run did and why it stopped, never an answer of the
// service or a request. It keeps to a bounded size: a full log moves to "update.log.1".
#pragma once

#include <QString>

namespace core {

inline constexpr qint64 UpdateLogLimit = 256 * 1024;

// Appends a time-stamped line; a log that cannot be written never stops the update.
void UpdateLog(const QString& text);

}  // namespace core
