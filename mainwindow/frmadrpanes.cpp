// The panes of the substance page that the search's own units fill for the current row: the label
// row with its captions and the water-hazard pane.
#include "mainwindow/frmadr.h"

#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/cachedpicture.h"
#include "mainwindow/captionfit.h"
#include "mainwindow/substancelabels.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

void TfrmADR::createLabelPanes()
{
    for (int i = 1; i <= 5; ++i) {
        auto* caption = CreateComponent<QLabel>(u"lblBZText%1"_s.arg(i), GroupBox2);
        caption->setWordWrap(true);
        caption->hide();
        labelCaptions << caption;
    }
    gbB19 = CreateComponent<QGroupBox>(u"gbB19"_s, TabSheet4);
    gbB19->setGeometry(WaterGroupDesignLeft, 120, 120, 170);
    gbB19->setTitle(u"B19"_s);
    lblWGK = CreateComponent<QLabel>(u"lblWGK"_s, gbB19);
    lblWGK->setGeometry(8, 20, 104, 20);
    lblWGK->setAlignment(Qt::AlignCenter);
    imgWGK = CreateComponent<QLabel>(u"imgWGK"_s, gbB19);
    imgWGK->setGeometry(10, 44, 100, 100);
    imgWGK->setScaledContents(true);
}

void TfrmADR::fillLabelRow()
{
    const QString images = m_run.ProgramDir + u"images/"_s;
    const TSubstanceLabels labels = ReadSubstanceLabels(m_dm, images, [this](const QString& key) { return text(key); });
    LabelList = labels.labelList;

    lblWGK->setText(labels.water.caption);
    gbB19->setToolTip(text(labels.water.hintKey, u"\r\n"_s));
    // The mark for substances hazardous to the environment.
    if (labels.water.markApplies)
        imgWGK->setPixmap(CachedPicture(images + u"z77.gif"_s));
    else
        imgWGK->clear();

    LabelCodes.clear();
    for (const TLabelSlot& place : labels.row.places)
        LabelCodes << place.code;
    layoutLabelCaptions();
    ShowLabelPictures(labels.row, dangerLabels, images);
    for (int p = 0; p < dangerLabels.size() && p < int(labels.row.places.size()); ++p) {
        const TLabelSlot& place = labels.row.places[size_t(p)];
        QLabel* caption = labelCaptions[p];
        caption->setText(place.caption);
        caption->setToolTip(place.hint);
        dangerLabels[p]->setToolTip(place.hint);
        caption->setVisible(place.captionVisible && dangerLabels[p]->isVisibleTo(GroupBox2));
        if (place.warningCaption) {
            // In the place of a picture: from the picture's top to the group's bottom, in a larger
            // font where the language's text leaves room for it.
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
            caption->setStyleSheet(u"color: red"_s);
            QFont large = caption->font();
            large.setPointSize(large.pointSize() * 4 / 3);
            caption->setFont(large);
            const int top = dangerLabels[p]->y();
            caption->setGeometry(caption->x(), top, caption->width(), GroupBox2->height() - top - 2);
            caption->setCursor(Qt::PointingHandCursor);
        }
        ForgetCaptionSize(*caption);
        FitCaption(*caption);
    }
}

// Every fill starts the captions plain and hidden; the label row marks the ones it uses.
void TfrmADR::layoutLabelCaptions()
{
    const int count = core::LabelSlotCounts[m_run.RegulationSetIndex];
    const int top = GroupBox2->height() / 2 + 59;
    for (int i = 0; i < labelCaptions.size(); ++i) {
        QLabel* caption = labelCaptions[i];
        caption->hide();
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setStyleSheet(u"color: black"_s);
        caption->setFont(GroupBox2->font());
        caption->unsetCursor();
        if (count > 0) {
            const int width = (GroupBox2->width() - 10) / count;
            caption->setGeometry(5 + i * width, top, width, GroupBox2->height() - top - 1);
        }
    }
}

}  // namespace mainwindow
