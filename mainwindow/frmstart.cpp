#include "mainwindow/frmstart.h"

#include "core/config.h"
#include "core/runstate.h"
#include "platform/color.h"

#include <QLabel>
#include <QTimer>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes the label cover the whole 502 by 378 splash area and fills its background with the colour
// given in BGR order, converted by platform::colorFromBgr. It returns the same label so it can be
// used in the member assignments.
QLabel* picture(QLabel* label, std::uint32_t bgr)
{
    label->setGeometry(0, 0, 502, 378);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, platform::colorFromBgr(bgr));
    label->setPalette(palette);
    return label;
}

}  // namespace

TfrmStart::TfrmStart(QWidget* parent) : platform::TForm(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"frmStart"_s);
    setFixedSize(502, 378);
    // Orange for the road regime, the regime's own colour for rail.
    imgAdr = picture(CreateComponent<QLabel>(u"imgAdr"_s, this), 0x000080FF);
    imgRid = picture(CreateComponent<QLabel>(u"imgRid"_s, this), core::RegimeColors[1]);
    Label1 = CreateComponent<QLabel>(u"Label1"_s, this);
    Label1->setText(core::ProductNames[core::ProductIndex]);
    Label1->setGeometry(24, 24, 300, 48);
    QFont title(u"Arial"_s);
    title.setPixelSize(40);
    title.setBold(true);
    Label1->setFont(title);
    Label3 = CreateComponent<QLabel>(u"Label3"_s, this);
    Label3->setText(u"©"_s);
    Label2 = CreateComponent<QLabel>(u"Label2"_s, this);
    QFont year(u"Arial"_s);
    year.setPixelSize(27);
    year.setBold(true);
    Label2->setFont(year);
    Label3->setFont(year);
    // The timer is single-shot and is started only after FormCreate, so the three seconds count
    // from the moment the labels are set up.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    FormCreate();
    Timer1->start();
}

void TfrmStart::FormCreate()
{
    // The year is read before the regime check, so RegVersionIndex must be a valid index into
    // ProductYears. For a regime above 1 the function returns early: both pictures stay visible as
    // created and the year label stays empty.
    const QString year = core::ProductYears[core::Run().RegVersionIndex];
    if (core::Run().RegulationSetIndex > 1)
        return;
    const bool road = core::Run().RegulationSetIndex == 0;
    Label2->setText(year);
    imgAdr->setVisible(road);
    imgRid->setVisible(!road);
    Label2->setGeometry(road ? 323 : 303, 320, 120, 36);
    Label3->setGeometry(road ? 309 : 285, 320, 20, 36);
}

}  // namespace mainwindow
