/*
 * Builds the entry layouts of the date and time edits. Each has a mask of 'N' positions joined by
 * the given separators, doubled with '-' for a range, a fixed table of parts, and the keys with a
 * meaning, taken from the separators. The part tables do not depend on range; only the time
 * layout's table changes, with seconds.
 */
#include "controls/entrylayouts.h"

namespace controls {

EntryLayout dateEntryLayout(bool range, QChar dateSeparator, QChar decimalSeparator)
{
    const QString single = QStringLiteral("NN") + dateSeparator + QStringLiteral("NN") + dateSeparator + QStringLiteral("NNNN");
    EntryLayout layout;
    // With '.' as the separator, a single date gives "NN.NN.NNNN" and a range gives
    // "NN.NN.NNNN-NN.NN.NNNN".
    layout.mask = range ? single + u'-' + single : single;
    layout.parts = {
        {3, 5, 0, 2, "01", 31, "31", -1},      {6, 10, 3, 2, "01", 12, "12", -1},
        {11, 13, 6, 4, "0000", 0, {}, 0},      {14, 16, 11, 2, "01", 31, "31", -1},
        {17, 21, 14, 2, "01", 12, "12", -1},   {22, 22, 17, 4, "0000", 0, {}, 1},
    };
    // With '.' and ',' as separators, zeroKeys is "-.," and jumpKeys is ".,". The time layout adds
    // the time separator to both.
    layout.zeroKeys = QString(u'-') + dateSeparator + decimalSeparator;
    layout.jumpKeys = QString(dateSeparator) + decimalSeparator;
    return layout;
}

EntryLayout timeEntryLayout(bool range, bool seconds, QChar timeSeparator, QChar dateSeparator,
                            QChar decimalSeparator)
{
    QString single = QStringLiteral("NN") + timeSeparator + QStringLiteral("NN");
    if (seconds)
        single += timeSeparator + QStringLiteral("NN");
    EntryLayout layout;
    layout.mask = range ? single + u'-' + single : single;
    if (seconds)
        layout.parts = {
            {3, 5, 0, 2, "00", 23, "23", -1},    {6, 8, 3, 2, "00", 59, "59", -1},
            {9, 11, 6, 2, "00", 59, "59", 0},    {12, 14, 9, 2, "00", 23, "23", -1},
            {15, 17, 12, 2, "00", 59, "59", -1}, {18, 18, 15, 2, "00", 59, "59", 1},
        };
    else
        layout.parts = {
            {3, 5, 0, 2, "00", 23, "23", -1},
            {6, 8, 3, 2, "00", 59, "59", 0},
            {9, 11, 6, 2, "00", 23, "23", -1},
            {12, 12, 9, 2, "00", 59, "59", 1},
        };
    layout.zeroKeys = QString(u'-') + dateSeparator + decimalSeparator + timeSeparator;
    layout.jumpKeys = QString(dateSeparator) + timeSeparator + decimalSeparator;
    return layout;
}

}  // namespace controls
