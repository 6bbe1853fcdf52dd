/*
 * Turns the selected text into a link anchor whose target is the text itself, removes such anchors
 * again, and finds a link's character extent by probing positions one at a time. Ctrl+W and
 * Ctrl+Q, without Alt, map to making and removing a link. A left press on an anchor emits the
 * link's range and text, and then normal press handling still runs. Mouse moves show a pointing
 * hand over anchors.
 */
#include "controls/lrichedit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace controls {

namespace {

// The link colour of the stored texts ($FF0000 as a BGR value).
const QColor kLinkColor(0, 0, 255);

}  // namespace

TLRichEdit::TLRichEdit(QWidget* parent) : QTextEdit(parent) {}

void TLRichEdit::MakeLink()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    QTextCharFormat format;
    format.setAnchor(true);
    // The href is the selected text itself, so neighbouring characters belong to the same link in
    // LinkRange only when their hrefs match exactly.
    format.setAnchorHref(cursor.selectedText());
    format.setFontUnderline(true);
    format.setForeground(kLinkColor);
    cursor.mergeCharFormat(format);
}

void TLRichEdit::RemoveLink()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    QTextCharFormat format;
    format.setAnchor(false);
    format.setAnchorHref(QString());
    format.setFontUnderline(false);
    // Merging only overwrites the properties a format sets, so the underline and colour are set
    // back explicitly, with the colour taken from the palette's text colour.
    format.setForeground(palette().color(QPalette::Text));
    cursor.mergeCharFormat(format);
}

QString TLRichEdit::linkAt(int position) const
{
    // characterCount includes the document's final paragraph separator, so the valid positions run
    // from 0 to count-2; any other position yields an empty string.
    if (position < 0 || position >= document()->characterCount() - 1)
        return {};
    QTextCursor cursor(document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    const QTextCharFormat format = cursor.charFormat();
    return format.isAnchor() ? format.anchorHref() : QString();
}

bool TLRichEdit::LinkRange(int position, int& first, int& last) const
{
    const QString href = linkAt(position);
    if (href.isEmpty())
        return false;
    first = position;
    // Walks outward one character at a time: for a link over positions 4 to 7 probed at 6, first
    // ends at 4 and last at 8, which is exclusive.
    while (first > 0 && linkAt(first - 1) == href)
        --first;
    last = position + 1;
    // No upper bound is needed here because linkAt returns empty past the end, and empty never
    // equals the non-empty href.
    while (linkAt(last) == href)
        ++last;
    return true;
}

void TLRichEdit::keyPressEvent(QKeyEvent* event)
{
    // Ctrl must be held and Alt must not; Shift is ignored.
    const bool ctrl = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_W) {
        MakeLink();
        event->accept();
        return;
    }
    if (ctrl && event->key() == Qt::Key_Q) {
        RemoveLink();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TLRichEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !anchorAt(event->position().toPoint()).isEmpty()) {
        // The hit position lies between two characters: the link is the one on either side.
        const int position = cursorForPosition(event->position().toPoint()).position();
        int first = 0;
        int last = 0;
        if (LinkRange(position, first, last) || LinkRange(position - 1, first, last)) {
            QTextCursor range(document());
            range.setPosition(first);
            range.setPosition(last, QTextCursor::KeepAnchor);
            emit OnHyperlinkClicked(first, last, range.selectedText());
        }
    }
    // The base handler still runs, so the click also places the caret as usual.
    QTextEdit::mousePressEvent(event);
}

void TLRichEdit::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    const bool overLink = !anchorAt(event->position().toPoint()).isEmpty();
    // Over an anchor the cursor is a pointing hand; otherwise it is an I-beam for editable text or
    // an arrow when the edit is read-only.
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : (isReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor));
}

}  // namespace controls

