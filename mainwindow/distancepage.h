// The safe-distance pane of the substance page: the isolation and protective distances of dist.dbf
// for a spill of the entry, as a page with a table, the picture with the values written on it and
// the explanation of the regulations.
#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace core {
class TCipherManager;
}

namespace platform {
class TTable;
}

namespace mainwindow {

// SIM, SPDM, SPNM, LIM, LPDM, LPNM of the entry's dist.dbf row.
struct TSafeDistances {
    bool found = false;
    std::array<QString, 6> values;
};

// The row VERSION + UN of dist.dbf (tag UN).
TSafeDistances ReadSafeDistances(platform::TTable& dist, const QString& version, const QString& un);

// The distance picture of images/ (bv3 + suffix) with the values written in red; "-" stands for
// each value when the entry has no row. A picture that cannot be read is an error of the installation.
QImage DrawDistancePicture(const QString& imagesDir, const QString& suffix, const TSafeDistances& distances,
                           platform::TTable& lang, const QString& languageColumn, int languageIndex);

// The page: the table of distances ("SNotNoted" cells without a row), the picture at pictureUrl and
// the explanation from the regulation chapter "ochr.vzd"; no picture when the URL is empty.
QString BuildDistancePage(const TSafeDistances& distances, const QString& pictureUrl, platform::TTable& lang,
                          const QString& languageColumn, platform::TTable& odkazy, const core::TCipherManager& cipher);

}  // namespace mainwindow
