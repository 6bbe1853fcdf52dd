/*
 * Sets up the common base of the three forms and builds the cover sheet. The base puts each form
 * on the shared page layout and translates it under section "zon" in the chosen language. Its
 * text() looks up single keys there in the language last set. The cover sheet pairs five captions
 * with value labels named after report columns. Its Fill copies those columns in, trimmed, and
 * then prepares the form.
 */
#include "checks/zonreports.h"

#include "checks/zonqrparts.h"
#include "core/langtext.h"
#include "core/translateform.h"

namespace checks {

using namespace platform;
using namespace zonqr;
using namespace Qt::Literals::StringLiterals;

TqrZONBase::TqrZONBase(const QString& name, TTable& lang, const TZONReport& report, QObject* owner)
    : TQuickRep(name, owner), m_lang(lang), m_report(report)
{
    setUpPage(*this);
}

void TqrZONBase::SetLanguage(const QString& language)
{
    // The language is stored before translating so that later text() calls use the same language.
    m_language = language;
    core::TranslateForm(m_lang, this, u"zon"_s, language);
}

QString TqrZONBase::text(const QString& key) const
{
    return core::LangText(m_lang, key, u"zon"_s, m_language);
}

TqrZON1::TqrZON1(TTable& lang, const TZONReport& report, QObject* owner) : TqrZONBase(u"qrZON1"_s, lang, report, owner)
{
    TQRBand* band = AddBand(TQRBandType::rbTitle, u"TitleBand1"_s, 600);
    caption(band, u"lbPrintLabel"_s, 0, 0, kWidth, 14, true)->Height = 90;
    const std::pair<const char*, const char*> rows[] = {
        {"lbTransporter", "FIRMA"}, {"lbAddress", "ADRESA"}, {"lbContact", "KONTAKT"}, {"lbTel", "TEL"}, {"lbFax", "FAX"}};
    double top = 130;
    for (const auto& [name, column] : rows) {
        caption(band, QLatin1String(name), 0, top, 250, 10, true);
        m_values.emplace_back(value(band, u"vl"_s + QLatin1String(column), 260, top, kWidth - 260, 10),
                              QLatin1String(column));
        // A half-pixel frame underlines each value; the rows are 40 apart, from 130 to 290.
        frame(band, u"ln"_s + QLatin1String(column), 255, top + 28, kWidth - 255, 0.5);
        top += 40;
    }
    TQRLabel* note = caption(band, u"lbPrintLabel2"_s, 0, top + 60, kWidth, 9);
    note->Height = 60;
    note->Font.Italic = true;
}

void TqrZON1::Fill()
{
    for (const auto& [label, column] : m_values)
        label->Caption = m_report.text(column).trimmed();
    Prepare();
}

}  // namespace checks
