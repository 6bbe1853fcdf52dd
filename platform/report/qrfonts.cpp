/*
 * Turns report fonts into Qt fonts and measures text with them, so that the layout code and the
 * painters agree on every width. Each public function calls registerReportFonts, directly or
 * through reportQFont, so the font substitutions are in place before any QFont is built. Sizes are
 * given in hundredths of a millimetre, so a result in text units divided by kTextUnitsPerMm is in
 * millimetres. reportTextLines splits a text at its line breaks and then wraps each paragraph with
 * QTextLayout at the width it is given.
 */
#include "platform/report/qrfonts.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>
#include <mutex>

namespace platform {

void registerReportFonts()
{
    // call_once makes the substitutions happen on the first call only, even when several threads
    // measure text at the same time.
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    });
}

QFont reportQFont(const TQRFont& font)
{
    registerReportFonts();
    QFont f(font.Name);
    // Pixel sizes in text units are device independent; unhinted advances keep widths linear, so a
    // line measured here has the same width on screen, printer and PDF.
    f.setPixelSize(qMax(1, qRound(font.Size * 25.4 / 72.0 * kTextUnitsPerMm)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

double reportLineHeight(const TQRFont& font)
{
    return QFontMetricsF(reportQFont(font)).height() / kTextUnitsPerMm;
}

double reportTextWidth(const TQRFont& font, const QString& text)
{
    return QFontMetricsF(reportQFont(font)).horizontalAdvance(text) / kTextUnitsPerMm;
}


QStringList reportTextLines(const TQRFont& font, const QString& text, double widthMm)
{
    // "\r\n" comes first in the alternation, so a CRLF pair counts as one break and does not leave
    // an empty line behind.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r|\v"));
    const QStringList paragraphs = text.split(breaks);
    // A negative width, which is the default, means no wrapping: the result is one line for each
    // paragraph.
    if (widthMm < 0)
        return paragraphs;
    const QFont f = reportQFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph, such as the one between two breaks in a row, still gives one empty
        // line so that blank lines keep their height.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, f);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Wrapping is done in text units: a width of 50 mm becomes 5000 units, the same scale
            // that reportQFont sized the font for.
            line.setLineWidth(widthMm * kTextUnitsPerMm);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Trailing spaces at a wrap point are dropped, so that right-aligned and centred lines
            // do not shift by the width of the break space.
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace platform
