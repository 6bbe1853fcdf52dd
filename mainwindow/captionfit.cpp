#include "mainwindow/captionfit.h"

#include <QLabel>
#include <QToolButton>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace mainwindow {

namespace {

// The point size the label had before the first fit; later fits start from it again.
const char* const OwnPointSize = "velmarOwnPointSize";
// A button's caption as its owner set it, and as the last fit showed it (perhaps on two lines).
const char* const OwnCaption = "velmarOwnCaption";
const char* const ShownCaption = "velmarShownCaption";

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

// The one-line caption broken at the space that leaves the narrowest two lines, or nothing.
QString TwoLines(const QString& text, const QFontMetrics& metrics)
{
    if (text.contains(QLatin1Char('\n')))
        return {};
    QString best;
    int narrowest = std::numeric_limits<int>::max();
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const int width = std::max(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1)));
        if (width < narrowest) {
            narrowest = width;
            best = text.left(at) + QLatin1Char('\n') + text.mid(at + 1);
        }
    }
    return best;
}

// The caption's box inside the frame; the style puts a caption beside a picture 4 pixels after it.
QRect ButtonCaptionRoom(const QToolButton& button)
{
    QRect room = button.rect().adjusted(3, 3, -3, -3);
    if (button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button.icon().isNull())
        room.setLeft(room.left() + button.iconSize().width() + 4);
    return room;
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
    const bool textShown = button.toolButtonStyle() == Qt::ToolButtonTextOnly || button.icon().isNull() ||
                           button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
    if (button.text().trimmed().isEmpty() || !textShown)
        return;
    // The text its owner gave, before any break of ours; a new text from the owner replaces it.
    if (button.text() != button.property(ShownCaption).toString())
        button.setProperty(OwnCaption, button.text());
    const QString own = button.property(OwnCaption).toString();
    const QRect room = ButtonCaptionRoom(button);
    QString chosen = own;
    const auto fits = [&](const QFont& font) {
        const QFontMetrics metrics(font);
        for (const QString& candidate : {own, TwoLines(own, metrics)}) {
            if (candidate.isEmpty())
                continue;
            const QStringList lines = candidate.split(QLatin1Char('\n'));
            const bool wide = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return metrics.horizontalAdvance(line) > room.width();
            });
            if (!wide && metrics.height() * int(lines.size()) <= room.height()) {
                chosen = candidate;
                return true;
            }
        }
        return false;
    };
    shrinkToFit(button, fits);
    // At the smallest size nothing was tried: take the better of the two there too.
    fits(button.font());
    button.setProperty(ShownCaption, chosen);
    if (button.text() != chosen)
        button.setText(chosen);
}

QString ButtonCaption(const QToolButton& button)
{
    return button.text() == button.property(ShownCaption).toString() ? button.property(OwnCaption).toString()
                                                                       : button.text();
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
