// The sending side shared by Velmar and the viewers: opening a paragraph in Lexmora, a packaging
// code in Pakveil, following the links of generated pages, and the other programs' windows.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// Lexmora's command line: paragraph, language, year followed by the regime letter, contents item,
// and "auto".
QStringList RegulationsViewerArguments(const QString& paragraph, const QString& language, int year,
                                       const QString& regimeLetter, int contentsItem);
// Pakveil's command line: language and packaging code.
QStringList PackagingsViewerArguments(const QString& language, const QString& code);


// Whether the companion program (ProgramRegulationsViewer ...) lies in the program folder: the
// commands that start it are offered only then.
bool CompanionInstalled(const QString& program);

// Shows the paragraph in a running Lexmora (year, regime and contents item first), or starts Lexmora
// with it. An empty letter means the current regime; item -1 means the whole contents. A paragraph
// the message cannot carry is not sent to a running viewer. A start that fails shows notStartedText
// with the program's path for its "%s" and gives false.
bool OpenRegulation(const QString& paragraph, const QString& language, int year, const QString& regimeLetter,
                    int contentsItem, const QString& notStartedText = {});

// Shows the code of that year in a running Pakveil once it answers that it is ready, or starts
// Pakveil with it. When the viewer does not become ready within the start time-out, the given text
// is shown and the result is false; a start that fails shows notStartedText as OpenRegulation does.
bool OpenPackaging(const QString& code, const QString& language, int year, const QString& notRespondingText,
                   const QString& notStartedText = {});

// Brings Rubelon to the front, starting it when it is not running; shows the text and returns false
// when its window does not appear within the start time-out.
bool StartRubelon(const QString& notStartedText);

// Closes a running viewer and returns once it has handled the request (or the send time-out passed).
void CloseRegulationsViewer();
void ClosePackagingsViewer();

}  // namespace core
