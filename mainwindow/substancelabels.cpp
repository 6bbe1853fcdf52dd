/*
 * Reads the label data of the current taAdr row and paints the label pictures for the substance
 * page. ReadSubstanceLabels builds the water-hazard state from the label column, the R phrases,
 * the chemical symbols and the sea-transport row. It appends the mark 77 to the labels when the
 * mark applies, then passes the label list and the class fields to BuildLabelRow. BuildLabelRow
 * checks whether each picture file exists in the images folder. ShowLabelPictures then draws each
 * place of that row into the QLabel at the same index.
 */
#include "mainwindow/substancelabels.h"

#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "mainwindow/cachedpicture.h"
#include "platform/filecase.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// The field pointer is used without a null check, so the column must exist; CHEM and the
// regime-suffixed P5 are checked with FindField before they are read.
QString field(platform::TTable& table, const QString& name)
{
    return table.FieldByName(name)->AsString();
}

QString picturePath(const QString& imagesDir, const QString& file)
{
    // imagesDir is joined to the name with no separator added, so it must already end with one.
    return platform::ResolveFileCase(imagesDir + file);
}

}  // namespace

TSubstanceLabels ReadSubstanceLabels(core::Tdm& dm, const QString& imagesDir,
                                     const std::function<QString(const QString&)>& text)
{
    platform::TTable& adr = dm.taAdr;
    // The year is the first part of the key of the vety, chem and IMDG lookups below.
    const QString year = QString::number(core::RegVersions[core::Run().RegVersionIndex]);
    const QString suffix = core::RegulationSetPrefixes[core::Run().RegulationSetIndex];
    const QString un = field(adr, u"CISLO"_s);
    TSubstanceLabels labels;
    // The labels have no column of their own for every regime; those regimes read the common one.
    const QString labelColumn = adr.FindField(u"P5"_s + suffix) ? u"P5"_s + suffix : u"P5"_s;
    labels.labelsText = field(adr, labelColumn);
    if (dm.taVety.Active() && dm.taVety.FindKey({year, un}))
        labels.rPhrases = field(dm.taVety, u"RVETY"_s);
    // When chem has the entry it replaces the vety phrases: each '-' becomes "++" and a '+' is put
    // in front, so "36-38" becomes "+36++38".
    if (dm.taChem.Active() && dm.taChem.FindKey({year, un}))
        labels.rPhrases = u'+' + field(dm.taChem, u"DSD_R"_s).replace(u'-', u"++"_s);
    // P4 of IMDG is read only when FindKey succeeded, because only then does that cursor sit on
    // this entry.
    const bool imdgFound = dm.taIMDG.Active() && dm.taIMDG.FindKey({year, un});
    const QStringList chemSymbols =
        adr.FindField(u"CHEM"_s) ? field(adr, u"CHEM"_s).split(u' ', Qt::SkipEmptyParts) : QStringList();
    labels.water = WaterHazardState(chemSymbols, labels.rPhrases, un, field(adr, u"WGK"_s), imdgFound,
                                    imdgFound ? field(dm.taIMDG, u"P4"_s) : QString());
    // The row builder gets the labels without the added 77, while labelList includes it.
    const QString withoutMark = labels.labelsText;
    if (labels.water.markApplies)
        labels.labelsText += u"+77"_s;
    // Empty parts are dropped, so "3+6.1+77" gives "3", "6.1" and "77" even with doubled or
    // trailing '+'.
    labels.labelList = labels.labelsText.split(u'+', Qt::SkipEmptyParts);

    TLabelRowInput input;
    input.labelList = labels.labelList;
    input.labelsText = withoutMark;
    input.substanceClass = field(adr, u"P3A"_s);
    // Only the first word of the trimmed P3B is kept: " 1.1D  x" gives "1.1D".
    input.firstClassCode = field(adr, u"P3B"_s).trimmed().section(u' ', 0, 0);
    input.regime = core::Run().RegulationSetIndex;
    input.yearIndex = core::Run().RegVersionIndex;
    input.environmentHazard = labels.water.environmentHazard;
    labels.row = BuildLabelRow(input, text, [&](const QString& file) {
        return QFileInfo::exists(picturePath(imagesDir, file));
    });
    return labels;
}

void ShowLabelPictures(const TLabelRow& row, const QList<QLabel*>& pictures, const QString& imagesDir)
{
    // Stops at the shorter of the two lists; extra places or extra controls are left untouched.
    for (int p = 0; p < pictures.size() && p < int(row.places.size()); ++p) {
        QLabel* control = pictures[p];
        const TLabelSlot& place = row.places[size_t(p)];
        if (place.picture.isEmpty()) {
            control->clear();
            continue;
        }
        // Each label is composed on a 115 by 115 transparent canvas, and the picture is stretched
        // to fill it.
        QImage image(115, 115, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(0, 0, 115, 115), CachedPicture(imagesDir + place.picture));
        if (!place.overlay.text.isEmpty()) {
            QFont font(u"Arial"_s);
            font.setPointSize(10);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::black);
            // The text is centred on overlay.centre using its measured advance: a width of 40 at
            // centre 57 starts at 37. It is clipped to the band between overlay.left and
            // overlay.right, rows 70 to 88.
            const int width = QFontMetrics(font).horizontalAdvance(place.overlay.text);
            painter.setClipRect(QRect(QPoint(place.overlay.left, 70), QPoint(place.overlay.right, 88)));
            painter.drawText(QRect(place.overlay.centre - width / 2, 70, width + 1, 18), Qt::AlignLeft | Qt::AlignTop,
                             place.overlay.text);
        }
        // The painter must end before the image is converted to a pixmap.
        painter.end();
        // At least 1 pixel, so a control with no size still gets a valid scale.
        const int side = std::max(1, std::min(control->width(), control->height()));
        control->setPixmap(QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

}  // namespace mainwindow
