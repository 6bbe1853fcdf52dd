// Sections 1 to 5 of the printed accident report: kind of transport, date and place, topography,
// weather and the description of the occurrence.
#include "checks/zonqrparts.h"
#include "checks/zonreports.h"

#include "platform/form.h"

namespace checks {

using namespace platform;
using namespace zonqr;
using namespace Qt::Literals::StringLiterals;

namespace {

// Width of the rail frame of section 2; the road frame starts at kRoadLeft, 10 design pixels to
// its right, and runs to kWidth.
constexpr double kHalf = 354;
constexpr double kRoadLeft = 364;
// Shown in a place, line or kilometre value when the report is of that kind but another place
// option is chosen.
const QString kDash = u"-"_s;

}  // namespace

// All of sections 1 to 5 sit on one title band 730 high. The build steps put their sections at
// tops 0, 80, 340, 420 and 524, each one below the previous section's last item.
TqrZON2::TqrZON2(TTable& lang, const TZONReport& report, QObject* owner) : TqrZONBase(u"qrZON2"_s, lang, report, owner)
{
    TQRBand* band = AddBand(TQRBandType::rbTitle, u"TitleBand1"_s, 730);
    buildKind(band);
    buildDateAndPlace(band);
    buildConditions(band);
    buildDescription(band);
}

void TqrZON2::buildKind(TQRBand* band)
{
    section(band, 1, u"lbKind"_s, 0);
    m_rail = mark(band, u"mkRailway"_s, 20, 26);
    caption(band, u"lbRailway"_s, 38, 26, 130);
    caption(band, u"lbTrainNumber"_s, 170, 26, 190);
    m_wagon = value(band, u"vlWagon"_s, 364, 26, kWidth - 364);
    m_road = mark(band, u"mkRoad"_s, 20, 50);
    caption(band, u"lbRoad"_s, 38, 50, 130);
    caption(band, u"lbLicplate"_s, 170, 50, 190);
    m_plate = value(band, u"vlPlate"_s, 364, 50, kWidth - 364);
}

void TqrZON2::buildDateAndPlace(TQRBand* band)
{
    section(band, 2, u"lbDateAndPlace"_s, 80);
    // Makes a caption and, right after it, a value named "vl" plus the caption name from its third
    // character: lbYear at 20 with width 70 gives vlYear at 92.
    const auto when = [&](const QString& name, double left, double captionWidth, TQRLabel*& target) {
        caption(band, name, left, 106, captionWidth);
        target = value(band, u"vl"_s + name.mid(2), left + captionWidth + 2, 106, 60);
    };
    when(u"lbYear"_s, 20, 70, m_year);
    when(u"lbMonth"_s, 190, 70, m_month);
    when(u"lbDay"_s, 360, 70, m_day);
    when(u"lbHour"_s, 530, 90, m_hour);

    const double top = 132;
    frame(band, u"shRail"_s, 0, top, kHalf, 196);
    frame(band, u"shRoad"_s, kRoadLeft, top, kWidth - kRoadLeft, 196);
    // The fourth rail option sits at row 4. That leaves row 3 for the place text of option 3, and
    // rows 5 to 7 for the "or", line and kilometre entries.
    const double rows[] = {top + 8, top + 8 + kRow, top + 8 + 2 * kRow, top + 8 + 4 * kRow};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        m_railPlaces.push_back(mark(band, u"mkRailTrans"_s + n, 8, rows[i]));
        caption(band, u"lbRailTrans"_s + n, 26, rows[i], kHalf - 30)->Height = kRow;
    }
    m_railPlaceCaption = caption(band, u"lbPlaceCountry"_s, 26, top + 8 + 3 * kRow, 200);
    m_railPlace = value(band, u"vlRailPlace"_s, 120, top + 8 + 3 * kRow, 200);
    caption(band, u"lbOr"_s, 26, top + 8 + 5 * kRow, 120);
    m_lineCaption = caption(band, u"lbRailNumber"_s, 26, top + 8 + 6 * kRow, 200);
    m_line = value(band, u"vlLine"_s, 120, top + 8 + 6 * kRow, 200);
    m_kmCaption = caption(band, u"lbKm"_s, 26, top + 8 + 7 * kRow, 200);
    m_km = value(band, u"vlKm"_s, 120, top + 8 + 7 * kRow, 200);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        m_roadPlaces.push_back(mark(band, u"mkRoadTrans"_s + n, kRoadLeft + 8, rows[i]));
        caption(band, u"lbRoadTrans"_s + n, kRoadLeft + 26, rows[i], kWidth - kRoadLeft - 30)->Height = kRow;
    }
    m_roadPlaceCaption = caption(band, u"lbRoadPlaceCountry"_s, kRoadLeft + 26, top + 8 + 3 * kRow, 200);
    // Gives the road caption the help keyword SPlaceCountry, the key that the rail caption's name
    // lbPlaceCountry yields.
    platform::SetHelpKeyword(m_roadPlaceCaption, u"SPlaceCountry"_s);
    m_roadPlace = value(band, u"vlRoadPlace"_s, kRoadLeft + 120, top + 8 + 3 * kRow, 200);
}

void TqrZON2::buildConditions(TQRBand* band)
{
    section(band, 3, u"lbTopo"_s, 340);
    // Four topography options in two columns, with rows at 366 and 390; six weather options in
    // three columns of two rows.
    m_topography = options(band, u"Topo"_s, 4, 2, 366);
    section(band, 4, u"lbWeather"_s, 420);
    m_weather = options(band, u"Weather"_s, 6, 3, 446);
    caption(band, u"lbTemp"_s, 20, 496, 250);
    m_temperature = value(band, u"vlTemp"_s, 280, 496, 120);
}

void TqrZON2::buildDescription(TQRBand* band)
{
    section(band, 5, u"lbIncidentDesc"_s, 524);
    m_description = options(band, u"IncidentDesc"_s, 7, 2, 550);
    caption(band, u"lbIncidentDescOth"_s, 20, 650, kWidth - 20);
    m_otherDescription = band->Add<TQRMemo>(u"mmPopis"_s);
    // Stays 50 high unless AutoStretch grows it for longer text; tag -1, the tag value() gives its
    // labels, keeps the translation from writing over it.
    m_otherDescription->SetBounds(20, 672, kWidth - 20, 50);
    m_otherDescription->Font = font(8);
    m_otherDescription->AutoSize = false;
    m_otherDescription->WordWrap = true;
    m_otherDescription->AutoStretch = true;
    m_otherDescription->Transparent = true;
    platform::SetTag(m_otherDescription, -1);
}

void TqrZON2::SetLanguage(const QString& language)
{
    // Translation runs first so that TextWidth below measures the caption in the new language.
    TqrZONBase::SetLanguage(language);
    // Each value follows its caption, whatever length the language gives it.
    const auto follow = [](TQRLabel* value, const TQRLabel* caption, double right) {
        value->Left = caption->Left + caption->TextWidth() + 5;
        // The value is kept at least 10 wide even when a long caption reaches the limit. For
        // example, a caption at 26 with text width 80 puts the value at 111, 243 wide up to kHalf.
        value->Width = std::max(10.0, right - value->Left);
    };
    follow(m_railPlace, m_railPlaceCaption, kHalf);
    follow(m_line, m_lineCaption, kHalf - 5);
    follow(m_km, m_kmCaption, kHalf - 5);
    follow(m_roadPlace, m_roadPlaceCaption, kWidth);
}

void TqrZON2::Fill()
{
    // Every text column is read trimmed, so padded values still compare equal to the codes below.
    const auto t = [this](const char* column) { return m_report.text(QLatin1String(column)).trimmed(); };
    // DRUH "Z" ticks rail and "S" ticks road; any other value ticks neither and leaves the wagon
    // and plate values blank.
    const bool rail = t("DRUH") == u"Z";
    const bool road = t("DRUH") == u"S";
    setMark(m_rail, rail);
    setMark(m_road, road);
    m_wagon->Caption = rail ? t("REG") : QString();
    m_plate->Caption = road ? t("REG") : QString();
    // A null or missing DATUM gives an invalid QDate, which blanks the year, month and day.
    const QDate date = m_report.values.value(u"DATUM"_s).toDate();
    m_year->Caption = date.isValid() ? QString::number(date.year()) : QString();
    m_month->Caption = date.isValid() ? QString::number(date.month()) : QString();
    m_day->Caption = date.isValid() ? QString::number(date.day()) : QString();
    m_hour->Caption = t("CAS");

    // A rail place mark is ticked only for a rail report whose R_MISTO equals the mark's 1-based
    // number. The place text shows only for option 3, and the line and kilometre only for option
    // 4; a dash shows otherwise.
    const QString railPlace = t("R_MISTO");
    for (size_t i = 0; i < m_railPlaces.size(); ++i)
        setMark(m_railPlaces[i], rail && railPlace == QString::number(i + 1));
    m_railPlace->Caption = !rail ? QString() : railPlace == u"3" ? t("R_MISTO_T") : kDash;
    m_line->Caption = !rail ? QString() : railPlace == u"4" ? t("R_TRAT") : kDash;
    m_km->Caption = !rail ? QString() : railPlace == u"4" ? t("R_TRAT_KM") : kDash;
    // Road places follow the rail rule, with three options and A_MISTO, and place text only for
    // option 3.
    const QString roadPlace = t("A_MISTO");
    for (size_t i = 0; i < m_roadPlaces.size(); ++i)
        setMark(m_roadPlaces[i], road && roadPlace == QString::number(i + 1));
    m_roadPlace->Caption = !road ? QString() : roadPlace == u"3" ? t("A_MISTO_T") : kDash;

    // Mark i is ticked when the report's flag for that column holds at number i + 1.
    const auto flags = [this](const std::vector<TQRLabel*>& marks, const QString& column) {
        for (size_t i = 0; i < marks.size(); ++i)
            setMark(marks[i], m_report.flag(column, int(i) + 1));
    };
    flags(m_topography, u"MISTOPIS"_s);
    flags(m_weather, u"POCASI"_s);
    flags(m_description, u"POPIS"_s);
    // The unit is appended even when TEPLOTA is empty.
    m_temperature->Caption = t("TEPLOTA") + u" °C"_s;
    m_otherDescription->Lines = QStringList{m_report.text(u"POPIS_T"_s)};
    Prepare();
}

}  // namespace checks
