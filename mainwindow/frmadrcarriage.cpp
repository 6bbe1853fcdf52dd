// The carriage panes of the vehicle, packing and tank tabs: the carriage-form boxes, the buttons that
// show the entry's codes as framed values, and the vehicle-marking pictures.
#include "mainwindow/frmadr.h"

#include "controls/acombobox.h"
#include "controls/littlecheckbox.h"
#include "controls/scaleform.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/cachedpicture.h"
#include "mainwindow/captionfit.h"
#include "mainwindow/carriagebuttons.h"
#include "mainwindow/layout.h"
#include "mainwindow/pictureglyph.h"
#include "mainwindow/provisionbuttons.h"

#include <QBitmap>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes a named tool button at a fixed place on the given tab page. The text-beside-icon style
// lets the framed code picture sit next to the caption, and callers that show only text change the
// style afterwards.
QToolButton* carriageButton(TfrmADR& window, const QString& name, QWidget* page, const QRect& place)
{
    auto* button = window.CreateComponent<QToolButton>(name, page);
    button->setGeometry(place);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// A framed value beside the caption; the value is also the button's description for screen readers.
void setCodeGlyph(QToolButton* button, const QString& value, int width)
{
    // The picture is as wide as asked and nine pixels shorter than the button, and both sides are
    // kept at least one so that an unsized button still gets a valid picture. A 42-pixel button
    // with width 70 gets a 70 by 33 picture.
    const QSize size(std::max(1, width), std::max(1, button->height() - 9));
    button->setIcon(QIcon(CaptionGlyph(value, size, button->font())));
    button->setIconSize(size);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAccessibleDescription(value);
}

QImage orangePlate()
{
    // Each call returns a new 50 by 34 orange image, so drawing on one plate never changes
    // another.
    QImage plate(50, 34, QImage::Format_ARGB32);
    plate.fill(QColor(255, 128, 0));
    return plate;
}

void frame(QPainter& painter, const QRect& rect)
{
    // The outline is a two-pixel black line with no fill, so the orange inside stays.
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

}  // namespace

void TfrmADR::createCarriagePanes()
{
    // Vehicle tab: the marking list and the carriage forms at the left, the code buttons beside them.
    btnVybava = carriageButton(*this, u"btnVybava"_s, TabSheet1, QRect(72, 30, 118, 24));
    // The equipment button shows its caption only, with no code picture.
    btnVybava->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const char16_t* boxNames[] = {u"cbKus", u"cbVolne", u"cbCist", u"cbPremCist", u"cbBat"};
    // The five boxes are made in the order of the box names. localizeCarriagePanes and
    // fillCarriagePanes index their own five-item arrays in this order, so the count and the order
    // must stay matched.
    for (int i = 0; i < 5; ++i) {
        auto* box = CreateComponent<controls::TLittleCheckBox>(QString::fromUtf16(boxNames[i]), TabSheet1);
        box->move(8, 58 + i * 18);
        // The entry decides; a click changes nothing.
        box->SetChanged(false);
        carriageForms << box;
    }
    btnEXII = carriageButton(*this, u"btnEXII"_s, TabSheet1, QRect(8, 150, 92, 42));
    btnEXIII = carriageButton(*this, u"btnEXIII"_s, TabSheet1, QRect(102, 150, 92, 42));
    btnPodMno = carriageButton(*this, u"btnPodMno"_s, TabSheet1, QRect(200, 8, 188, 42));
    btnOmezMnoz = carriageButton(*this, u"btnOmezMnoz"_s, TabSheet1, QRect(200, 54, 188, 42));
    btnVynMno = carriageButton(*this, u"btnVynMno"_s, TabSheet1, QRect(200, 100, 188, 42));
    btnTunnel = carriageButton(*this, u"btnTunnel"_s, TabSheet1, QRect(200, 146, 188, 42));
    btnNVMVU = carriageButton(*this, u"btnNVMVU"_s, TabSheet1, QRect(584, 100, 188, 42));
    btnNVMZSN = carriageButton(*this, u"btnNVMZSN"_s, TabSheet1, QRect(584, 146, 188, 42));
    // These two buttons show only their captions, with no code picture.
    for (QToolButton* button : {btnNVMVU, btnNVMZSN})
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // Packing tab: the four packing instructions beside the packing provisions.
    for (int i = 0; i < 4; ++i)
        packingButtons << carriageButton(*this, i == 0 ? u"btnPPB"_s : u"btnPPB%1"_s.arg(i), TabSheet2,
                                         QRect(200 + i / 2 * 192, 8 + i % 2 * 46, 188, 42));
    // Each packing button's tag is its index, 0 to 3. In the loop above, i / 2 picks the column
    // and i % 2 the row, so button 0 sits at (200, 8), 1 at (200, 54), 2 at (392, 8) and 3 at
    // (392, 54).
    platform::SetTag(packingButtons[0], 0);
    for (int i = 1; i < 4; ++i)
        platform::SetTag(packingButtons[i], i);

    // Tank tab: the tank vehicle, the tank codes and the test pressures, and the portable tanks.
    btnTPCV = carriageButton(*this, u"btnTPCV"_s, TabSheet3, QRect(200, 8, 284, 42));
    Label4 = CreateComponent<QLabel>(u"Label4"_s, TabSheet3);
    Label4->setGeometry(200, 54, 284, 18);
    btnKC1 = carriageButton(*this, u"btnKC1"_s, TabSheet3, QRect(200, 74, 284, 42));
    btnKC2 = carriageButton(*this, u"btnKC2"_s, TabSheet3, QRect(200, 120, 284, 42));
    // The tags 0 and 1 tell the two tank-code buttons apart.
    platform::SetTag(btnKC1, 0);
    platform::SetTag(btnKC2, 1);
    btnZkusTlak = carriageButton(*this, u"btnZkusTlak"_s, TabSheet3, QRect(488, 54, 284, 42));
    btnZkusTlak->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnPPPC = carriageButton(*this, u"btnPPPC"_s, TabSheet3, QRect(488, 8, 284, 42));
}

void TfrmADR::localizeCarriagePanes(const QString& language)
{
    const auto lang = [&](const QString& key) { return core::LangText(m_dm.taLang, key, u"main"_s, language); };
    const char16_t* boxKeys[] = {u"SCarLump", u"SCarFree", u"SCarTank", u"SCarTankFree", u"SCarTankBat"};
    // The keys are indexed by box index, which holds only while carriageForms has the five boxes
    // from createCarriagePanes in that order. Each box's tooltip key is its caption key plus Hint.
    for (int i = 0; i < carriageForms.size(); ++i) {
        const QString key = QString::fromUtf16(boxKeys[i]);
        carriageForms[i]->SetCaption(lang(key));
        carriageForms[i]->setToolTip(lang(key + u"Hint"_s));
    }
    const std::pair<QWidget*, const char16_t*> captions[] = {
        {btnVybava, u"SCarEquipment"},  {btnPodMno, u"SStint"},       {btnOmezMnoz, u"SLimitQuantity"},
        {btnNVMVU, u"SCarNVMVU"},       {btnNVMZSN, u"SCarNVMZSN"},   {btnTPCV, u"STanksTPCV"},
        {Label4, u"STanksKC"},          {btnZkusTlak, u"STanksZT"},   {btnPPPC, u"SFreeTanksPPPC"},
    };
    // Label4 is the only entry that is not a QToolButton, so the cast sends the label case to
    // QLabel::setText.
    for (const auto& [control, key] : captions) {
        if (auto* button = qobject_cast<QToolButton*>(control))
            button->setText(lang(QString::fromUtf16(key)));
        else
            static_cast<QLabel*>(control)->setText(lang(QString::fromUtf16(key)));
    }
    btnVybava->setToolTip(lang(u"SCarEquipment"_s));
    // The excepted-quantity caption key is SVynMno followed by the prefix of the chosen regulation
    // set, so each set can have its own caption.
    btnVynMno->setText(lang(u"SVynMno"_s + core::RegulationSetPrefixes[m_run.RegulationSetIndex]));
}

void TfrmADR::fillCarriagePanes()
{
    // When the table is not open or has no row, the label list is emptied, so the enable rules
    // below count no labels.
    const bool row = m_dm.taAdr.Active() && !m_dm.taAdr.IsEmpty();
    if (!row)
        LabelList.clear();
    const TProvisionCodes& codes = ProvisionCodes;
    const bool prohibited = CarriageProhibited;
    const int regime = m_run.RegulationSetIndex;
    const QString year = QString::number(core::RegVersions[m_run.RegVersionIndex]);
    const QString language = m_run.UILanguage;
    const int scale = ScaleForm1->ScaleFactor();
    const auto lang = [this](const QString& key) { return text(key); };
    // Every enable rule gets the same provision codes, the prohibition flag and the current number
    // of labels.
    const auto enable = [&](QToolButton* button, TCarriageButton which) {
        button->setEnabled(CarriageButtonEnabled(which, codes, prohibited, int(LabelList.size())));
    };

    // The five flags follow the order of the boxes. A box is ticked and enabled together, so a
    // form that does not apply shows as an unticked, greyed box.
    const TCarriageForms forms = CarriageForms(codes, prohibited);
    const bool ticked[] = {forms.packages, forms.bulk, forms.tanks, forms.portableTanks, forms.battery};
    for (int i = 0; i < carriageForms.size(); ++i) {
        carriageForms[i]->SetChecked(ticked[i]);
        carriageForms[i]->setEnabled(ticked[i]);
    }

    // The plates are drawn from ProvisionCodes, so they follow the current entry.
    drawMarkingPlates();

    // The hint joins the text of each hint key, each followed by a line break. With no vehicle
    // type the button is disabled, and it is shown only for regulation set 0.
    const QString vehicleType = VehicleTypeCode(codes.tankVehicleCode);
    QString vehicleHint;
    for (const QString& key : VehicleTypeHintKeys(vehicleType))
        vehicleHint += text(key, u"\n"_s);
    btnTPCV->setToolTip(vehicleHint);
    setCodeGlyph(btnTPCV, vehicleType, 86);
    btnTPCV->setEnabled(!vehicleType.isEmpty());
    btnTPCV->setVisible(regime == 0);

    // value() gives an empty text when the entry has fewer tank codes. An empty code gets no
    // tooltip and an empty framed value.
    const QString tank1 = codes.tanks.value(0);
    const QString tank2 = codes.tanks.value(1);
    btnKC1->setToolTip(tank1.isEmpty() ? QString() : core::TankCodeText(m_dm.taLang, tank1, language));
    btnKC2->setToolTip(tank2.isEmpty() ? QString() : core::TankCodeText(m_dm.taLang, tank2, language));
    setCodeGlyph(btnKC1, tank1, 100);
    setCodeGlyph(btnKC2, tank2, 100);
    enable(btnKC1, TCarriageButton::KC1);
    enable(btnKC2, TCarriageButton::KC2);

    for (int i = 0; i < packingButtons.size(); ++i) {
        QToolButton* button = packingButtons[i];
        // The rule for index i supplies the caption, picture, help keyword and enabled state. Only
        // the first two buttons take a help keyword.
        const TPackingButton packing = PackingInstructionButton(codes, i, prohibited);
        button->setText(packing.captionKey.isEmpty() ? QString() : text(packing.captionKey, u"\n"_s));
        setCodeGlyph(button, packing.glyph, 70);
        if (i < 2)
            platform::SetHelpKeyword(button, packing.helpKeyword);
        button->setEnabled(packing.enabled);
    }

    // The under-limit value and its hint come from the row of the year and transport category,
    // read with the chosen set's prefix.
    const TUnderLimit underLimit = ReadUnderLimit(m_dm.taP15, year, codes.transportCategory, language,
                                                  core::RegulationSetPrefixes[size_t(regime)], lang);
    btnPodMno->setToolTip(underLimit.hint);
    setCodeGlyph(btnPodMno, UnderLimitGlyph(codes.un, underLimit.limit),
                 (m_run.LanguageIndex == 2 ? 25 : 50) * scale / 100);
    enable(btnPodMno, TCarriageButton::PodMno);

    // At a scale of 100 the excepted-quantity picture is 25 pixels wide.
    setCodeGlyph(btnVynMno, codes.exceptedQuantityCode, scale * 25 / 100);
    btnVynMno->setToolTip(ExceptedQuantityHint(codes.exceptedQuantityCode, lang));
    // The excepted quantities came into the regulations in 2009.
    btnVynMno->setEnabled(m_run.RegVersionIndex >= 3);

    setCodeGlyph(btnOmezMnoz, codes.lqCodes.value(0), scale * 100 / 100);
    enable(btnOmezMnoz, TCarriageButton::OmezMnoz);
    const TSupervisionLimit limit = SupervisionLimit(codes.operation, codes.substanceClass);
    // When the supervision limit always applies, the text of SAlways is shown; otherwise the limit
    // value is shown.
    setCodeGlyph(btnDNV, limit.always ? text(u"SAlways"_s) : limit.limit, 90);
    setCodeGlyph(btnPPPC, codes.portableTanks.value(0), 70);
    enable(btnPPPC, TCarriageButton::PPPC);

    // Each of the two vehicle-type buttons takes its caption, picture, hint and visibility from
    // the matching item of the rule's result.
    const auto vehicleButtons = VehicleTypeButtons(codes, prohibited, regime);
    QToolButton* exButtons[] = {btnEXII, btnEXIII};
    for (int i = 0; i < 2; ++i) {
        const TVehicleTypeButton& shown = vehicleButtons[size_t(i)];
        exButtons[i]->setText(text(shown.captionKey, u"\n"_s));
        setCodeGlyph(exButtons[i], shown.glyph, 70);
        exButtons[i]->setToolTip(text(shown.hintKey, u"\n"_s));
        exButtons[i]->setVisible(shown.visible);
    }

    btnTunnel->setText(QString());
    // The tunnel code is drawn into the tunnel picture rather than beside a caption, so the text
    // is cleared and the icon takes the picture's own size. The code stays the accessible
    // description.
    const QPixmap tunnelGlyph =
        PictureGlyph(codes.tunnelCode, btnTunnel->width(), btnTunnel->size(), btnTunnel->font(),
                     btnTunnel->palette().color(QPalette::Button),
                     CachedPicture(m_run.ProgramDir + u"images/tunnel.bmp"_s), QString());
    btnTunnel->setIcon(tunnelGlyph);
    btnTunnel->setIconSize(tunnelGlyph.size());
    btnTunnel->setAccessibleDescription(codes.tunnelCode);
    enable(btnTunnel, TCarriageButton::Tunnel);
    // Tunnel restrictions exist in the road regulations from 2007.
    btnTunnel->setVisible(regime == 0 && m_run.RegVersionIndex >= 2);

    btnVybava->setEnabled(!prohibited);
    btnVybava->setVisible(regime == 0);
    enable(btnNVMVU, TCarriageButton::NVMVU);
    enable(btnNVMZSN, TCarriageButton::NVMZSN);
    btnZkusTlak->setEnabled(!codes.un.isEmpty() && HasTestPressures(m_dm.taZkusTlak, year, codes.un, language));

    // The tunnel hint reads the row's VERSION field, so it is looked up only when a row exists.
    btnTunnel->setToolTip(row ? TunnelHint(m_dm.taZU, m_dm.taAdr.FieldByName(u"VERSION"_s)->AsString().trimmed(),
                                           codes.tunnelCode, language, lang)
                              : QString());

    // The pictures beside the captions change width with the entry, so their captions fit again.
    if (m_ready) {
        // Only the buttons that were given a framed code picture above are refitted, and only once
        // the window is ready.
        QList<QToolButton*> glyphed = packingButtons;
        glyphed << btnTPCV << btnKC1 << btnKC2 << btnPodMno << btnVynMno << btnOmezMnoz << btnDNV << btnPPPC
                << btnEXII << btnEXIII;
        for (QToolButton* button : glyphed)
            FitButtonCaption(*button);
    }
}

void TfrmADR::drawMarkingPlates()
{
    // The blank plate, the label pictures and the label mask are made once, on the first call; a
    // null blank plate marks that call.
    if (BlankPlateBitmap.isNull()) {
        BlankPlateBitmap = orangePlate();
        QPainter painter(&BlankPlateBitmap);
        frame(painter, QRect(1, 1, 49, 33));
        for (QImage& picture : LabelBitmaps) {
            picture = QImage(115, 115, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        // The diamond of a danger label; the corners outside it keep the window's colour.
        LabelMask = QBitmap(115, 115);
        // clear() sets every mask pixel to color0, so only the diamond drawn next becomes color1.
        LabelMask.clear();
        QPainter mask(&LabelMask);
        mask.setBrush(Qt::color1);
        mask.setPen(Qt::color1);
        // The corners are the middles of the square's edges: 57 is half of 114, the last pixel of
        // the 115-pixel side.
        mask.drawPolygon(QPolygon({QPoint(57, 0), QPoint(114, 57), QPoint(57, 114), QPoint(0, 57)}));
    }
    // The hazard plate is redrawn on a fresh orange plate at every call, so the previous entry's
    // values never show through.
    HazardPlateBitmap = orangePlate();
    QPainter painter(&HazardPlateBitmap);
    frame(painter, QRect(1, 1, 49, 33));
    // A second frame over the top half splits the plate: the upper field holds the hazard number
    // and the lower field holds the un code.
    frame(painter, QRect(1, 1, 49, 16));
    QFont font(u"Arial"_s, 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const auto centred = [&](const QString& value, int top) {
        // Each value is centred on x = 25, the middle of the 50-pixel plate, so a 20-pixel-wide
        // text starts at 15. The fields are 17 pixels high, from top 1 and from top 17.
        painter.drawText(QRect(25 - metrics.horizontalAdvance(value) / 2, top, metrics.horizontalAdvance(value), 17),
                         Qt::AlignLeft | Qt::AlignVCenter, value);
    };
    // For substance class 1 the upper field stays empty.
    if (ProvisionCodes.substanceClass != u"1"_s)
        centred(ProvisionCodes.hazardNumber, 1);
    centred(ProvisionCodes.un, 17);
    // The marking list is repainted so that it shows the new plate.
    cbOznaceni->update();
}

}  // namespace mainwindow
