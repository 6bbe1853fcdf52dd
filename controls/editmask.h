// Edit masks as the forms write them ("!99/99/0000;1;_": mask, keep literals, blank character) turned
// into the input masks of the line edit.
#pragma once

#include <QString>

namespace controls {

QString qtInputMask(const QString& editMask);

// Number of character positions the mask shows.
int editMaskLength(const QString& editMask);

}  // namespace controls
