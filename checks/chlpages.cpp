/*
 * Builds the HTML of the check-list information pages and reads the substance data they need. Each
 * page starts with head, which adds table borders only for the prohibited-substance table.
 * LookUpSubstance fills a TChlSubstance that WayOfCarriagePage and BatteryVehicle then judge. All
 * texts come through the TChlText callback.
 */
#include "checks/chlpages.h"

#include "platform/db/ttable.h"

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

QString head(bool tableRules)
{
    // Without tableRules only the font is set.
    QString style = u"* { font-family: sans-serif, arial;}"_s;
    if (tableRules)
        style += u"\ntable { border: 1px solid black; border-collapse: collapse; width: 90%; margin: 0px auto;}"
                 u"\ntd { border: 1px solid black; padding: 2px;}"
                 u"\ncaption { font-size: 150%; font-weight: bold;}"_s;
    return u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
           u"<html><head><title>Velmar</title><style type=\"text/css\">\n"_s +
           style + u"\n</style></head>\n"_s;
}

}  // namespace

const QStringList ForbiddenSubstanceNumbers{u"0020"_s, u"0021"_s, u"1798"_s, u"2186"_s, u"2249"_s, u"2421"_s,
                                            u"2455"_s, u"3097"_s, u"3100"_s, u"3121"_s, u"3127"_s, u"3132"_s,
                                            u"3133"_s, u"3135"_s, u"3137"_s, u"3255"_s};

TChlSubstance LookUpSubstance(platform::TTable& adr, const QString& year, const TChlItem& row)
{
    // The key is year, UN number and suffix together, so a row of another regulation year never
    // matches.
    adr.SetIndexName(u"CISLO"_s);
    adr.SetKey();
    adr.FieldByName(u"VERSION"_s)->SetAsString(year);
    adr.FieldByName(u"CISLO"_s)->SetAsString(row.cislo);
    adr.FieldByName(u"NR"_s)->SetAsString(row.nr);
    TChlSubstance s;
    // On no match the result keeps found false and every field empty, and WayOfCarriagePage then
    // lists no ways at all.
    if (!adr.GotoKey())
        return s;
    const auto f = [&](const QString& name) { return adr.FieldByName(name)->AsString().trimmed(); };
    s.found = true;
    s.p3a = f(u"P3A"_s);
    s.p5 = f(u"P5"_s);
    s.p8 = f(u"P8"_s);
    s.p10 = f(u"P10"_s);
    s.p12 = f(u"P12"_s);
    s.p17 = f(u"P17"_s);
    s.p20 = f(u"P20"_s);
    return s;
}

bool BatteryVehicle(const QString& p12, const QString& p3a, const QString& p20)
{
    // E.g. p12 "R(M)" with p3a "3" and p20 "223" is excluded, while the same p12 with p3a "2"
    // counts as a battery vehicle.
    return p12.contains(u"(M)"_s) && !(p12.startsWith(u'R') && p3a.startsWith(u'3') && p20.startsWith(u"22"_s));
}

QString ForbiddenSubstancesPage(const std::vector<TForbiddenRow>& rows, const std::function<bool(const QString&)>& inCheckList,
                                const TChlText& text)
{
    QString page = head(true) + u"<body><table><caption>"_s + text(u"SListTransportDeny"_s, u"main"_s).toHtmlEscaped() +
                   u"</caption>\n"_s;
    const QString deny = text(u"STransportDeny"_s, u"main"_s).toHtmlEscaped();
    for (const TForbiddenRow& r : rows) {
        // Rows whose UN number the check list holds are tinted. Every cell is escaped, and the
        // last cell repeats the same prohibition text.
        page += inCheckList(r.un) ? u"<tr style=\"background-color: #ffdddd;\">"_s : u"<tr>"_s;
        for (const QString& cell : {r.un.toHtmlEscaped(), r.name.toHtmlEscaped(), r.p3a.toHtmlEscaped(),
                                    r.p3b.toHtmlEscaped(), deny})
            page += u"<td>"_s + cell + u"</td>"_s;
        page += u"</tr>\n"_s;
    }
    return page + u"</table></body></html>"_s;
}

QString WayOfCarriagePage(const TChlSubstance& s, const TChlText& text)
{
    QString page = head(false) + u"<body><h3>"_s + text(u"SWayOfTransport"_s, u"checklist"_s).toHtmlEscaped() + u"</h3>\n"_s;
    if (s.found) {
        // Each non-empty column allows its way, listed in this fixed order. E.g. a substance with
        // only p8 and p12 lists the first and the third.
        const std::pair<bool, const char*> ways[] = {{!s.p8.isEmpty(), "SCarLump"},
                                                     {!s.p17.isEmpty(), "SCarFree"},
                                                     {!s.p12.isEmpty(), "SCarTank"},
                                                     {!s.p10.isEmpty(), "SCarTankFree"},
                                                     {BatteryVehicle(s.p12, s.p3a, s.p20), "SCarTankBat"}};
        for (const auto& [allowed, key] : ways)
            if (allowed)
                page += text(QLatin1String(key), u"main"_s).toHtmlEscaped() + u"<br />\n"_s;
    }
    return page + u"</body></html>"_s;
}

QString RiskCategoryPage(int category, const TChlText& text)
{
    // The LANG text is inserted unescaped, so any markup it holds takes effect.
    return head(false) + u"<body>"_s + text(u"SRiskCat%1"_s.arg(category), u"checklist"_s) + u"</body></html>"_s;
}

QString TrainingPicturePage(const QString& programDir, int regVersionIndex)
{
    QString folder = programDir;
    // Backslashes become slashes after the trailing separator is ensured, e.g. C:\prog gives
    // C:/prog/images/. Indices above 3 take the other picture.
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    folder.replace(u'\\', u'/');
    const QString picture = regVersionIndex > 3 ? u"cl17image1_2011.png"_s : u"cl17image1.png"_s;
    return u"<img src=\""_s + folder + u"images/"_s + picture + u"\" />"_s;
}

}  // namespace checks
