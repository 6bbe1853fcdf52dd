/*
 * Reads one entry's six safe distances from dist.dbf, then either paints them in red onto a
 * picture or lays them out as an HTML page with that picture and a regulation text.
 * ReadSafeDistances fills a TSafeDistances, and both DrawDistancePicture and BuildDistancePage
 * read only that struct. When found is false they show a placeholder instead of values: "-" on the
 * picture and the "SNotNoted" text in the table. Every caption comes from the "dist" section of
 * the lang table in the given language column.
 */
#include "mainwindow/distancepage.h"

#include "core/cipheredtext.h"
#include "core/langtext.h"
#include "core/regulationpages.h"
#include "core/strutil.h"
#include "platform/db/ttable.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <stdexcept>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

QString distText(platform::TTable& lang, const QString& key, const QString& language)
{
    return core::LangText(lang, key, u"dist"_s, language);
}

// The body of a stored regulation page, which comes as a whole document.
QString bodyOf(const QString& page)
{
    // lastIndexOf takes the final closing tag. A missing "<body>", or a close before the open (a
    // missing close gives -1), returns the page unchanged.
    const qsizetype open = page.indexOf(u"<body>"_s, 0, Qt::CaseInsensitive);
    const qsizetype close = page.lastIndexOf(u"</body>"_s, -1, Qt::CaseInsensitive);
    if (open < 0 || close < open)
        return page;
    // 6 is the length of "<body>". For "<html><body>X</body></html>", open is 6 and close is 13,
    // so mid(12, 1) gives "X".
    return page.mid(open + 6, close - open - 6);
}

}  // namespace

TSafeDistances ReadSafeDistances(platform::TTable& dist, const QString& version, const QString& un)
{
    TSafeDistances distances;
    // The field values set after SetKey form the VERSION + UN key that GotoKey looks up.
    dist.SetKey();
    dist.FieldByName(u"VERSION"_s)->SetAsString(version);
    dist.FieldByName(u"UN"_s)->SetAsString(un);
    // Without a row, found stays false and all six values stay empty.
    if (!dist.GotoKey())
        return distances;
    distances.found = true;
    // This order fixes the index meaning used below: 0 to 2 are the small spill, 3 to 5 the large
    // one.
    const char* const columns[] = {"SIM", "SPDM", "SPNM", "LIM", "LPDM", "LPNM"};
    for (size_t i = 0; i < 6; ++i)
        distances.values[i] = dist.FieldByName(QLatin1String(columns[i]))->AsString().trimmed();
    return distances;
}

QImage DrawDistancePicture(const QString& imagesDir, const QString& suffix, const TSafeDistances& distances,
                           platform::TTable& lang, const QString& languageColumn, int languageIndex)
{
    // The name is built by plain concatenation, so imagesDir must end with a separator.
    const QString file = imagesDir + u"bv3"_s + suffix + u".gif"_s;
    QImage image(file);
    if (image.isNull())
        throw std::runtime_error(("The picture " + file + " cannot be read.").toStdString());
    // QPainter cannot paint on indexed images such as a loaded GIF, so the picture is converted
    // first.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const auto text = [&](const char* key) { return core::LowerCaseCz(distText(lang, QLatin1String(key), languageColumn)); };
    const auto value = [&](size_t i) { return distances.found ? distances.values[i] : u"-"_s; };
    QPainter painter(&image);
    QFont font(u"Arial"_s);
    font.setPointSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::red);
    // drawText places text by its baseline, so adding the ascent makes each top coordinate the top
    // of the text.
    const int ascent = QFontMetrics(font).ascent();
    // The right-hand lines start at x 260 for language index 2 and at 295 for every other
    // language.
    const int x = languageIndex == 2 ? 260 : 295;
    const auto draw = [&](int left, int top, const QString& line) { painter.drawText(left, top + ascent, line); };
    // The left-hand pair shows the small (0) and large (3) initial distances in metres. The
    // parenthesis opened here is closed on the next line.
    draw(8, 158, u"("_s + text("SSmallSpills") + u' ' + value(0) + u" m, "_s);
    draw(8, 173, text("SLargeSpills") + u' ' + value(3) + u" m) "_s);
    draw(x, 225, u"("_s + text("SSmallSpills") + u": "_s + text("SDay") + u' ' + value(1) + u" km, "_s +
                     text("SNight") + u' ' + value(2) + u" km)"_s);
    draw(x, 240, u"("_s + text("SLargeSpills") + u": "_s + text("SDay") + u' ' + value(4) + u" km, "_s +
                     text("SNight") + u' ' + value(5) + u" km)"_s);
    return image;
}

QString BuildDistancePage(const TSafeDistances& distances, const QString& pictureUrl, platform::TTable& lang,
                          const QString& languageColumn, platform::TTable& odkazy, const core::TCipherManager& cipher)
{
    const auto text = [&](const char* key) { return distText(lang, QLatin1String(key), languageColumn); };
    // Only the body of the stored chapter is kept, so it can sit inside this page's own body.
    const QString explanation =
        bodyOf(core::ReadRegulationText(odkazy, languageColumn, u"ochr.vzd"_s, {}, cipher, false, false, false));
    QString html = u"<html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" type=\"text/css\" href=\""_s +
                   core::ProgramDirUrl() + u"adr2011.css\"/></head><body>"_s +
                   u"<table class=\"normal\" style=\"margin: 4%\"><tr>"_s;
    // Header row 1 spans three columns per group. Row 2 has "SFirst" spanning two rows and "SThen"
    // spanning two columns. Row 3 holds the day and night km cells under "SThen". Row 4 holds the
    // six values.
    for (const char* group : {"SSmallSpills", "SLargeSpills"})
        html += u"<th colspan=\"3\">"_s + text(group) + u"<br><small>"_s + text(group == QLatin1String("SSmallSpills")
                                                                                   ? "SSmallSpillsInfo"
                                                                                   : "SLargeSpillsInfo") +
                u"</small></th>"_s;
    html += u"</tr><tr>"_s;
    for (int i = 0; i < 2; ++i)
        html += u"<th rowspan=\"2\">"_s + text("SFirst") + u"</th><th colspan=\"2\">"_s + text("SThen") + u"</th>"_s;
    html += u"</tr><tr>"_s;
    for (int i = 0; i < 2; ++i)
        html += u"<th>"_s + text("SDay") + u"<br>"_s + text("SKm") + u"</th><th>"_s + text("SNight") + u"<br>"_s +
                text("SKm") + u"</th>"_s;
    html += u"</tr><tr>"_s;
    // The table reads first the small spill, then the large: SIM SPDM SPNM LIM LPDM LPNM.
    for (size_t i = 0; i < 6; ++i)
        html += u"<td align=\"center\">"_s + (distances.found ? distances.values[i] : text("SNotNoted")) + u"</td>"_s;
    html += u"</tr></table>"_s;
    // With an empty URL the page has no picture paragraph at all.
    if (!pictureUrl.isEmpty())
        html += u"<p align=\"center\"><img src=\""_s + pictureUrl + u"\"></p>"_s;
    html += u"<p align=\"justify\">"_s + explanation + u"</p></body></html>"_s;
    return html;
}

}  // namespace mainwindow
