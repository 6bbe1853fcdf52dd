/*
 * Builds the HTML pages for equipment, excepted quantities and limited quantities from
 * language-table texts and fixed markup. Page text names the program folder by a mark that is
 * replaced only after LinkRegulationText has linked paragraph numbers. Linking must therefore come
 * before withProgramDir. The equipment page expands its template's placeholders and links it, then
 * puts the item list into the template's one "%s". Run() picks the regulation set, its key prefix
 * and its vehicle pictures.
 */
#include "core/regulationpages.h"

#include "core/config.h"
#include "core/htmltext.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/strutil.h"

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {

// The equipment page around its list: "{images_path}" is the program folder, LANG placeholders come
// from section incode, "%s" takes the list and "%%" stands for "%".
const QString EquipmentTemplate = uR"(<html><head><meta charset="utf-8"><title>{--SEquip--}</title>
<link rel="stylesheet" type="text/css" href="{images_path}adr2009.css" media="all"/>
<style>ul { list-style: none; } td { vertical-align: middle; } img { max-width: 100%%; }</style></head><body>
<table width="100%%"><tr><td style="background: black; color: white; font-size: 150%%; font-weight: bold; text-align: center">{--SEquip--}</td></tr></table>
<h3>{--SEquipRecord1--}</h3>
%s
<hr><p>{--SEquipFooter1--}</p><p>{--SEquipFooter2--}</p><p>{--SEquipFooter3--}</p>
</body></html>)"_s;

// Delphi's Format with one "%s": "%%" becomes "%", the first "%s" the argument, nothing else changes.
QString formatOne(const QString& pattern, const QString& argument)
{
    QString out;
    bool used = false;
    // Walks the pattern once. "%%" becomes "%", and only the first "%s" takes the argument. Later
    // "%s" and other "%" signs stay as written, and the argument is never scanned. So "100%% %s
    // %s" with "x" gives "100% x %s".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar next = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
        if (pattern.at(i) == u'%' && next == u'%') {
            out += u'%';
            ++i;
        } else if (pattern.at(i) == u'%' && next == u's' && !used) {
            out += argument;
            used = true;
            ++i;
        } else {
            out += pattern.at(i);
        }
    }
    return out;
}

// Accumulates the list HTML. The first item after a start or a close() opens a "<ul>", and close()
// ends it, so each group must be closed before the next heading.
class EquipmentList {
public:
    EquipmentList(platform::TTable& lang, const QString& language) : m_lang(lang), m_language(language) {}

    void heading(const QString& key) { m_html += u"<div style=\"font-weight: bold\">"_s + text(key) + u"</div>"_s; }
    void item(const QString& key, const QString& picture)
    {
        if (!m_open)
            m_html += u"<ul>"_s;
        m_open = true;
        // Picture S33 is drawn at a fixed width of 100.
        const QString width = key == u"S33"_s ? u" width=\"100\""_s : QString();
        // The picture path keeps the folder mark, which BuildEquipmentPage resolves after linking.
        m_html += u"<li><table><tr><td><img src=\"{images_path}images/"_s + picture + u'"' + width +
                  u"></td><td>"_s + text(key) + u"</td></tr></table></li>"_s;
    }
    void close()
    {
        m_html += u"</ul>"_s;
        m_open = false;
    }
    QString& html() { return m_html; }

private:
    QString text(const QString& key) { return LangText(m_lang, key, u"equipment"_s, m_language, u"\r\n"_s); }

    platform::TTable& m_lang;
    QString m_language;
    QString m_html = u"<br>"_s;
    bool m_open = false;
};

// Pages name the program folder by this mark until their regulation links are made: a folder such
// as "/opt/velmar-1.2.3/" would otherwise be taken for a paragraph number and linked.
const QString kFolderMark = u"{images_path}"_s;

QString withProgramDir(QString page)
{
    return page.replace(kFolderMark, ProgramDirUrl());
}

QString limitText(platform::TTable& lang, const QString& key, const QString& language, const QString& lineBreak = {})
{
    return LangText(lang, key, u"limit-quantity"_s, language, lineBreak);
}

}  // namespace

QString ProgramDirUrl()
{
    // Backslashes become "/" and one trailing "/" is ensured, so "C:\Prog" becomes "C:/Prog/".
    QString dir = BackslashToSlash(Run().ProgramDir);
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString ExceptedQuantityTable(platform::TTable& lang, const QString& languageColumn, const QString& code,
                              const QString& trailer, bool fullPage)
{
    const auto text = [&](const QString& key) { return LangText(lang, key, u"main"_s, languageColumn); };
    // A negative limit is shown as the text of key SVynMnoNA instead of a number.
    const auto limit = [&](int value) { return value < 0 ? text(u"SVynMnoNA"_s) : QString::number(value); };
    QString rows;
    for (int i = 0; i < int(ExceptedQuantityCodes.size()); ++i) {
        // With a code, only its row is kept. An unknown code resolves to index 0 and shows the
        // first row.
        if (!code.isEmpty() && i != IndexOfExceptedQuantityCode(code))
            continue;
        const QString& c = ExceptedQuantityCodes[size_t(i)];
        const TExceptedLimits limits = ExceptedQuantityLimits(c);
        rows += u"<tr><td align=\"center\">"_s + c + u"</td><td align=\"center\">"_s + limit(limits.inner) +
                u"</td><td align=\"center\">"_s + limit(limits.outer) + u"</td></tr>"_s;
    }
    QString html;
    // The head refers to its stylesheet through the folder mark, which is resolved only after
    // linking.
    if (fullPage)
        html = u"<html><head><title>Tunnels</title><link rel=\"stylesheet\" type=\"text/css\" href=\""_s +
               kFolderMark + u"adr2009.css\" media=\"all\"/></head><body>"_s;
    html += u"<div class=\"line\"><table ><tr><th>"_s + text(u"SVynMnoKod"_s) + u"</th>"_s +
            u"<td align=\"center\"><b>"_s + text(u"SVynMnoVnitrni"_s) + u"</b><br>"_s +
            text(u"SVynMnoVnitrniPozn"_s) + u"</td>"_s + u"<td align=\"center\"><b>"_s +
            text(u"SVynMnoVnejsi"_s) + u"</b><br>"_s + text(u"SVynMnoVnejsiPozn"_s) + u"</td></tr>"_s + rows +
            u"</table></div>"_s;
    // The bare table is returned unlinked and unresolved, and trailer is not used.
    if (!fullPage)
        return html;
    return withProgramDir(LinkRegulationText(html + trailer + u"</body></html>"_s));
}

QString BuildEquipmentPage(const QStringList& labels, platform::TTable& lang, const QString& languageColumn)
{
    // True when any of the labels appears in the given set.
    const auto has = [&](std::initializer_list<QString> set) { return HasCommonItem(labels, QStringList(set)); };
    EquipmentList list(lang, languageColumn);
    list.heading(u"S1"_s);
    list.item(u"S11"_s, u"p99105.gif"_s);
    list.item(u"S12"_s, u"v99104.gif"_s);
    // S13 is dropped only when a label from the first set is present and none from the second. For
    // example, {"2.1"} drops it, while {"2.1", "3"} and {} keep it.
    const bool gasesOrExplosivesOnly =
        has({u"1"_s, u"1.4"_s, u"1.5"_s, u"1.6"_s, u"2.1"_s, u"2.2"_s, u"2.3"_s}) &&
        !has({u"3"_s, u"4.1"_s, u"4.2"_s, u"4.3"_s, u"5.1"_s, u"5.2"_s, u"6.1"_s, u"6.2"_s, u"6.3"_s, u"8"_s, u"9"_s});
    if (!gasesOrExplosivesOnly)
        list.item(u"S13"_s, u"ocni_sprcha.jpg"_s);
    list.close();
    list.heading(u"S2"_s);
    list.item(u"S21"_s, u"v99103.jpg"_s);
    list.item(u"S22"_s, u"o99014.jpg"_s);
    list.item(u"S23"_s, u"o99021.jpg"_s);
    list.item(u"S24"_s, u"o99030.jpg"_s);
    list.close();
    const bool toxic = has({u"2.3"_s, u"6.1"_s});
    const bool spillable = has({u"3"_s, u"4.1"_s, u"4.3"_s, u"8"_s, u"9"_s});
    // Group S3 appears only when either set matches: S31 for "2.3" or "6.1", and S32 to S34 for
    // the second set.
    if (toxic || spillable) {
        list.heading(u"S3"_s);
        if (toxic)
            list.item(u"S31"_s, u"o99018.jpg"_s);
        if (spillable) {
            list.item(u"S32"_s, u"p99015.jpg"_s);
            list.item(u"S33"_s, u"p99017.jpg"_s);
            list.item(u"S34"_s, u"p99016.jpg"_s);
        }
        list.close();
    }
    // Expansion and linking run on the template alone. The list goes in afterwards through
    // formatOne, so its texts are not linked.
    const QString page = LinkRegulationText(ExpandLangTagsEx(lang, EquipmentTemplate, u"incode"_s, languageColumn));
    return withProgramDir(formatOne(page, list.html()));
}

QString LimitedQuantityTable(platform::TTable& lang, const QString& quantity, bool details,
                             const QString& languageColumn)
{
    // RegulationSetIndex selects the key prefix below and the vehicle pictures; vehicles has
    // entries only for indexes 0 to 2.
    const QString& prefix = RegulationSetPrefixes[Run().RegulationSetIndex];
    const auto text = [&](const QString& key) { return limitText(lang, key, languageColumn); };
    QString html;
    if (details)
        html += u"<table align=\"center\"><th style=\"color: red;\">"_s +
                limitText(lang, u"SInfo2011"_s + prefix, languageColumn, u"<br>"_s) + u"</th></tr></table><br>"_s;
    html += u"<div class=\"line\"><table ><colgroup>"_s + QString(u"<col width=\"25%\" />"_s).repeated(4) +
            u"</colgroup><tr><th colspan=\"2\">"_s + text(u"SGroupCases2011"_s) + u"</th><th colspan=\"2\">"_s +
            text(u"SInnerCases2011"_s) + u"</th></tr><tr><th>"_s + text(u"SInnerCase"_s) + u"</th><th>"_s +
            text(u"SPiece2011"_s) + u"</th><th>"_s + text(u"SInnerCase"_s) + u"</th><th>"_s +
            text(u"SPiece2011"_s) + u"</th></tr>"_s;
    // A quantity of "0" ends with the single deny row and skips the picture part, even with
    // details.
    if (quantity == u"0"_s)
        return html + u"<tr><td class=\"big\" colspan=\"4\" >"_s + text(u"SDenyLQ"_s) + u"</td></tr></table><br/>"_s;
    // Only the quantity comes from the caller; 30 kg and 20 kg are fixed.
    html += u"<tr><td>"_s + quantity + u"</td><td>30 kg</td><td>"_s + quantity +
            u"</td><td>20 kg</td></tr></table></div><br/>"_s;
    if (!details)
        return html;
    // The images already carry the resolved folder, since this table is never passed through the
    // link step here.
    const QString images = ProgramDirUrl() + u"images/"_s;
    // Inland waterways name no vehicle pictures: their rows stay without a file name.
    static const std::array<std::array<QString, 2>, 3> vehicles{{{u"kus_2011.jpg"_s, u"kuskont_2011.jpg"_s},
                                                                 {u"vag_kusovka_lq.jpg"_s, u"vag_kuskont_lq.jpg"_s},
                                                                 {QString(), QString()}}};
    const auto& pictures = vehicles[Run().RegulationSetIndex];
    html += u"<div class=\"line\"><table align=\"center\"><tr><td width=\"20%\"><img src=\""_s + images +
            u"3.4.7.gif\"></td><td>"_s + limitText(lang, u"SMarking2011"_s, languageColumn, u"<br>"_s) +
            u"</td></tr><tr><td width=\"20%\"><img src=\""_s + images + u"3.4.8.gif\"></td><td>"_s +
            limitText(lang, u"SMarkingPlane2011"_s, languageColumn, u"<br>"_s) + u"</td></tr></table>"_s;
    html += u"<br><table celpadding=\"0\" align=\"center\"><tr><td style=\"text-align: justify\"><b>"_s +
            LangText(lang, u"SSignCar11"_s + prefix, u"main"_s, languageColumn, u"<br>"_s) + u"</b></td></tr>"_s;
    for (const QString& picture : pictures)
        html += u"<tr><td align=\"center\"><img src=\""_s + images + picture + u"\"></td></tr>"_s;
    return html + u"</table></div>"_s;
}

}  // namespace core
