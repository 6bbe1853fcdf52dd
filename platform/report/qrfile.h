// The saved report file: the prepared pages of a report, written by the main program and read by
// the converter. Layout: the 8-byte signature "VLMRPAGE", a format version, the payload length and
// the payload's SHA-256, then the payload (pictures, then pages of commands). Reading checks all of
// it before it believes a single count, so a damaged or foreign file is refused, never half-read.
#pragma once

#include "platform/report/qrdocument.h"

#include <QString>

namespace platform {

constexpr quint32 kReportFileVersion = 1;

// Written under a temporary name and renamed when complete. Throws EReportError.
void saveReportFile(const TQRPreparedDocument& doc, const QString& path);
// Throws EReportError naming the file.
TQRPreparedDocument loadReportFile(const QString& path);

}  // namespace platform
