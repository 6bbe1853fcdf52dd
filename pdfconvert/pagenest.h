// The converter's run over its command line: each parameter is one saved report file, converted
// to the PDF beside it.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace pdfconvert {

constexpr int kSkipPauseMs = 5000;

// The parameter with its first ".qrp", in any letter case, replaced by ".pdf"; the parameter itself
// when it holds none.
QString PdfPathFor(const QString& parameter);

// Returns the exit code: 0 when every parameter was converted or skipped, 1 when a failure ended
// the run (its text on err; later parameters are not handled). pause is called after a skip line.
int RunPagenest(const QStringList& parameters, QTextStream& out, QTextStream& err, const std::function<void(int ms)>& pause);

}  // namespace pdfconvert
