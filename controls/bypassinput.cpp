/*
 * Turns a middle-button release into the text of the selection clipboard; the function only reads
 * it, and the caller inserts it.
 */
#include "controls/bypassinput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

namespace controls {

std::optional<QString> middleButtonPaste(const QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton)
        return std::nullopt;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the clipboard has no selection, an empty text is returned, which is distinct from the
    // nullopt given for other buttons.
    return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
}

}  // namespace controls
