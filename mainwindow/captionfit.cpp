#include "mainwindow/captionfit.h"

#include <QLabel>
#include <QToolButton>
#include <QTextDocument>

namespace mainwindow {

namespace {

// The point size the label had before the first fit; later fits start from it again.
const char* const OwnPointSize = "velmarOwnPointSize";

QString plainText(const QLabel& label)
{
    if (label.textFormat() == Qt::PlainText ||
        (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text())))
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

// The font's size from the widget's own size down, until the text fits.
template <class Fits>
void shrinkToFit(QWidget& widget, const Fits& fits)
{
    QVariant own = widget.property(OwnPointSize);
    if (!own.isValid()) {
        if (widget.font().pointSize() <= 0)
            return;
        own = widget.font().pointSize();
        widget.setProperty(OwnPointSize, own);
    }
    QFont font = widget.font();
    int size = own.toInt();
    font.setPointSize(size);
    while (size > SmallestCaptionPoints && !fits(font))
        font.setPointSize(--size);
    if (font != widget.font())
        widget.setFont(font);
}

bool fits(const QLabel& label, const QFont& font)
{
    const QString text = plainText(label);
    const QRect room = label.contentsRect();
    const QFontMetrics metrics(font);
    if (label.wordWrap()) {
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap, text);
        return needed.height() <= room.height() && needed.width() <= room.width();
    }
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    return metrics.lineSpacing() * int(text.count(QLatin1Char('\n')) + 1) <= room.height() + metrics.leading() + 2;
}

}  // namespace

bool CaptionFits(const QLabel& label)
{
    return label.text().trimmed().isEmpty() || fits(label, label.font());
}

void FitCaption(QLabel& label)
{
    if (label.text().trimmed().isEmpty() || !label.pixmap().isNull())
        return;
    shrinkToFit(label, [&label](const QFont& font) { return fits(label, font); });
}

void FitButtonCaption(QToolButton& button)
{
    if (button.text().trimmed().isEmpty() || button.toolButtonStyle() != Qt::ToolButtonTextOnly)
        return;
    const QStringList lines = button.text().split(QLatin1Char('\n'));
    const QRect room = button.rect().adjusted(3, 3, -3, -3);
    shrinkToFit(button, [&](const QFont& font) {
        const QFontMetrics metrics(font);
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > room.width())
                return false;
        return metrics.height() * int(lines.size()) <= room.height();
    });
}

void ForgetCaptionSize(QLabel& label)
{
    label.setProperty(OwnPointSize, QVariant());
}

void FitCaptions(QWidget& root, const QList<QLabel*>& sizedByThemselves)
{
    for (QLabel* label : root.findChildren<QLabel*>())
        if (!sizedByThemselves.contains(label))
            FitCaption(*label);
    for (QToolButton* button : root.findChildren<QToolButton*>())
        FitButtonCaption(*button);
}

}  // namespace mainwindow
