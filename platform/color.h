// Colours as the stored settings and layouts give them: a 32-bit value with red in the low byte
// ($00BBGGRR); a value whose top byte is $FF names a system colour by its index.
#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

QColor colorFromBgr(std::uint32_t value);
std::uint32_t bgrFromColor(const QColor& color);

}  // namespace platform
