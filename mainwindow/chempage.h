// The chemical-law page of the substance page: the entry's carriage data beside its CLP and DSD
// classification and labelling from chem.dbf, with names, pictograms, statements and phrases.
#pragma once

#include "mainwindow/statementtables.h"

#include <QString>
#include <QStringList>

namespace mainwindow {

// What the page shows of the carriage data (taken from the filled panes).
struct TChemPageInput {
    QString year;  // VERSION of chem.dbf
    QString un;
    QStringList labelList;
    QString substanceClass;
    QString classCodes;      // caption of the classification-code label
    QString classCodesHint;  // its hint lines, without bold
    QString packingGroup;
    QString hazardNumber;
    QString hazardHint;      // explanation of the hazard number
    QString adrNames;        // the entry's names by language, "<br>"-separated
};

// chem: chem.dbf on tag UN; chemSyn: chem_syn.dbf on tag CHEM_ID. Pictures from imagesUrl ("/"-path).
QString BuildChemPage(const TChemPageInput& input, TStatementSources& sources, platform::TTable& chem,
                      platform::TTable& chemSyn, const QString& imagesDir);

}  // namespace mainwindow
