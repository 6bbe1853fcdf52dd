// Pictures of the page forms' tool bars. A desktop's icon theme supplies them where it has one; our
// own drawings stand in elsewhere, so that no tool button is ever blank.
#pragma once

#include <QIcon>
#include <QString>

namespace reference {

// The theme's icon of that name, or our drawing of it; names: document-print,
// document-print-preview, format-text-strikethrough, view-list-details, window-close.
QIcon ToolBarPicture(const QString& name);
// Our drawing alone (null for a name we do not draw).
QIcon OwnToolBarPicture(const QString& name);

}  // namespace reference
