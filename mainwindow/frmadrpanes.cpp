// The panes of the substance page that the search's own units fill for the current row.
#include "mainwindow/frmadr.h"

#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runsettings.h"
#include "core/specialfolders.h"
#include "mainwindow/substancelabels.h"

#include <QLabel>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

void TfrmADR::fillLabelRow()
{
    const QString images = core::ProgramDir + u"images/"_s;
    const TSubstanceLabels labels = ReadSubstanceLabels(m_dm, images, [this](const QString& key) { return text(key); });
    ShowLabelPictures(labels.row, dangerLabels, images);
    for (int p = 0; p < dangerLabels.size() && p < int(labels.row.places.size()); ++p)
        dangerLabels[p]->setToolTip(labels.row.places[size_t(p)].hint);
}

}  // namespace mainwindow
