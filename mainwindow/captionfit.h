// Captions whose text is longer in one language than the window's design allows: the font shrinks,
// from the size the label was given, until the text fits its box (wrapped where the label wraps).
#pragma once

#include <QList>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace mainwindow {

// Smallest size a caption shrinks to; below it a text would not be read anyway.
inline constexpr int SmallestCaptionPoints = 6;

// Whether the label's plain text fits its box in the label's current font.
bool CaptionFits(const QLabel& label);
// Shrinks the label's font until its text fits, starting again on every call from the size the
// label had at its first fit (its own size; ForgetCaptionSize makes the current font its own again).
void FitCaption(QLabel& label);
void ForgetCaptionSize(QLabel& label);
// The same for a tool button that shows its text, alone or beside its picture; a one-line caption
// that does not fit breaks onto two lines at a space where the button has room for them.
void FitButtonCaption(QToolButton& button);
// The button's caption as its owner set it, without a break of the fit.
QString ButtonCaption(const QToolButton& button);
// Every label and captioned tool button below root that shows a text, but the labels that size
// their text themselves.
void FitCaptions(QWidget& root, const QList<QLabel*>& sizedByThemselves);

}  // namespace mainwindow
