/*
 * Maps the control alignment to a horizontal Qt alignment, always centred vertically; left justify
 * is also the result for any value outside the enum.
 */
#include "controls/controltypes.h"

namespace controls {

Qt::Alignment qtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace controls
