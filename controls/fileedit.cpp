/*
 * An edit with a tool button kept at its right end, which opens a file dialog or the folder picker
 * in the folder part of the current text. The button's place is recomputed on every resize. A
 * confirmed choice replaces the text and emits OnFileSelect; cancelling changes nothing. The file
 * also turns the forms' filter strings into name filters for the file dialog.
 */
#include "controls/fileedit.h"

#include "controls/dirdlg.h"
#include "core/nameiconprovider.h"

#include <QFileDialog>
#include <QPainter>
#include <QPixmap>

namespace controls {

namespace {

constexpr int kButtonSize = 17;
constexpr int kButtonInset = 21;

// The 14 x 14 glyphs of the browse button: a page for files, a folder for folders.
QIcon glyph(TFileEditType type)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    if (type == feFile) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(2, 0), QPoint(8, 0), QPoint(11, 3), QPoint(11, 13), QPoint(2, 13)}));
        p.drawPolyline(QPolygon({QPoint(8, 0), QPoint(8, 3), QPoint(11, 3)}));
        for (int y = 6; y <= 10; y += 2)
            p.drawLine(4, y, 9, y);
    } else {
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygon({QPoint(0, 2), QPoint(5, 2), QPoint(6, 4), QPoint(13, 4), QPoint(13, 12), QPoint(0, 12)}));
        p.drawLine(0, 5, 13, 5);
    }
    return QIcon(pixmap);
}

}  // namespace

QStringList qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are read as name and pattern pairs, and an unpaired last part is dropped. For example,
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i] + QStringLiteral(" (") + parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ') + u')');
    return filters;
}

QString folderPart(const QString& path)
{
    // Only '/' counts as a separator: "/data/x.dbf" gives "/data/". A text without '/' gives an
    // empty string, since lastIndexOf returns -1.
    return path.left(path.lastIndexOf(u'/') + 1);
}

TCustomFileEdit::TCustomFileEdit(QWidget* parent) : TCustomEEdit(parent), m_button(new QToolButton(this))
{
    m_button->setObjectName(QStringLiteral("BrowseButton"));
    m_button->setCursor(Qt::ArrowCursor);
    // The button does not take the focus, so clicking it leaves the edit focused.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setIcon(glyph(feFile));
    m_button->setIconSize(QSize(14, 14));
    m_button->resize(kButtonSize, kButtonSize);
    // Typed text never runs under the button.
    setTextMargins(0, 0, kButtonSize + 2, 0);
    connect(m_button, &QToolButton::clicked, this, &TCustomFileEdit::BrowseClick);
    placeButton();
}

void TCustomFileEdit::SetFileEditType(TFileEditType type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_button->setIcon(glyph(type));
}

void TCustomFileEdit::placeButton()
{
    // The button is placed 21 px in from the right edge, which leaves 4 px to the right of the 17
    // px button.
    m_button->move(width() - kButtonInset, 0);
}

void TCustomFileEdit::resizeEvent(QResizeEvent* event)
{
    TCustomEEdit::resizeEvent(event);
    placeButton();
}

void TCustomFileEdit::BrowseClick()
{
    const QString start = folderPart(text());
    QString chosen;
    if (m_type == feFile) {
        // icons is declared before dialog, so it is destroyed after it and outlives the dialog
        // that uses it.
        core::TNameIconProvider icons;
        QFileDialog dialog(this);
        dialog.setIconProvider(&icons);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(qtNameFilters(m_filter));
        dialog.setDefaultSuffix(m_defaultExt);
        dialog.setDirectory(start);
        // A cancelled dialog or an empty selection leaves the text unchanged and raises no signal.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        chosen = dialog.selectedFiles().first();
    } else {
        TDirectoryDialog dialog;
        dialog.SetDirectory(start);
        if (!dialog.Execute())
            return;
        chosen = dialog.Directory();
    }
    // The text is set before the signal, so OnFileSelect handlers read the new choice.
    setText(chosen);
    emit OnFileSelect();
}

}  // namespace controls
