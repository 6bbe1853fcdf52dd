// The danger labels of the current entry as the substance page shows them: the water-hazard state
// from the entry, its phrases and its sea-transport row, and the label row built from them; and the
// label pictures drawn into the row's picture controls.
#pragma once

#include "mainwindow/labelrow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;

namespace core {
class Tdm;
}

namespace mainwindow {

struct TSubstanceLabels {
    TWaterHazard water;
    QString labelsText;  // column P5 (+ regime suffix where the table has it), "+77" when the mark applies
    QStringList labelList;
    QString rPhrases;    // of vety.dbf, or of chem.dbf when it has the entry
    TLabelRow row;
};

// The current row of taAdr in the shown year and regime. text(key): LANG text of section main.
TSubstanceLabels ReadSubstanceLabels(core::Tdm& dm, const QString& imagesDir,
                                     const std::function<QString(const QString&)>& text);

// Draws each place's picture (with the class-1 text) into its picture control, scaled to the
// control; places without a picture are emptied.
void ShowLabelPictures(const TLabelRow& row, const QList<QLabel*>& pictures, const QString& imagesDir);

}  // namespace mainwindow
