// The PDF of the converter stores its streams uncompressed: the document parameters ask for no
// compression, and the toolkit's writer always deflates.
#pragma once

#include <QString>

namespace pdfconvert {

// Rewrites the PDF at path with every deflated stream stored plain; pictures in their own picture
// formats stay as they are. The file is replaced in one step. A PDF that cannot be rewritten is
// removed, so no compressed file passes for a finished one. Throws EReportError.
void UncompressPdfStreams(const QString& path);

}  // namespace pdfconvert
