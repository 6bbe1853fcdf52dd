// Draws a prepared page onto any QPainter: screen, printer, PDF or picture.
#pragma once

#include "platform/report/qrdocument.h"

class QPainter;

namespace platform {

// The painter's origin is the page's top left corner; pixelsPerMm is the device's scale.
void renderReportPage(const TQRPreparedDocument& doc, int page, QPainter& painter, double pixelsPerMm);

}  // namespace platform
