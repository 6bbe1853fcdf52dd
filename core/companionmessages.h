// The window classes by which Velmar, Lexmora and Pakveil find each other, and the messages they
// exchange; numbers and parameters are fixed between the programs.
#pragma once

#include "platform/ipc/windowmessage.h"

#include <QString>

namespace core {

using platform::WM_USER;

constexpr quint32 WM_GOTOSUBSTANCE = WM_USER + 1;        // UN number, NR or -1 → Velmar
constexpr quint32 WM_SHOWPARAGRAPH = WM_USER + 2;        // packed paragraph → Lexmora
constexpr quint32 WM_SHOWPACKAGING = WM_USER + 3;        // packed code and year → Pakveil
constexpr quint32 WM_SHOWAGREEMENT = WM_USER + 4;        // agreement number, -1 → Velmar (posted)
constexpr quint32 WM_SHOWVIEWER = WM_USER + 20;          // → Lexmora: restore or maximise
constexpr quint32 WM_QUERYPACKAGINGREADY = WM_USER + 21; // → Pakveil: 1 once ready
constexpr quint32 WM_SETREGULATION = WM_USER + 22;       // year, regime index → Lexmora
constexpr quint32 WM_QUERYREADY = WM_USER + 23;          // → Velmar and Lexmora: 1 once ready
constexpr quint32 WM_SETCONTENTSFILTER = WM_USER + 24;   // contents item or -1 → Lexmora

inline const QString ClassMainWindow = QStringLiteral("TfrmADR");
inline const QString ClassRegulationsViewer = QStringLiteral("TfrmOdkazy");
inline const QString ClassPackagingsViewer = QStringLiteral("TfrmObaly");
inline const QString ClassRubelon = QStringLiteral("TfrmRubelon");

// The executables in the program folder.
inline const QString ProgramMain = QStringLiteral("velmar");
inline const QString ProgramRegulationsViewer = QStringLiteral("lexmora");
inline const QString ProgramPackagingsViewer = QStringLiteral("pakveil");
inline const QString ProgramRubelon = QStringLiteral("rubelon");

}  // namespace core
