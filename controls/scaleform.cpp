/*
 * Scales a form by walking its child widgets recursively: each one, unless it is a window or
 * tagged kNoScaleTag, gets its geometry and, for labels, buttons and price edits, its point size
 * multiplied, and its children are visited unless it lays them out itself. TScaleForm keeps the
 * current percentage so that a new one first undoes the old.
 */
#include "controls/scaleform.h"

#include "platform/form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <cmath>

namespace controls {

namespace {

// Widgets that lay out their own inner parts: the form placed nothing inside them.
bool ownsItsChildren(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QMenuBar*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QToolBar*>(w);
}

bool placedByLayout(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    // A widget in its parent's layout keeps its geometry, since the layout sets it.
    if (parent && parent->layout() && parent->layout()->indexOf(w) >= 0)
        return true;
    // The pages of tab and stacked widgets and a main window's central widget are placed by their holder.
    return qobject_cast<const QStackedWidget*>(parent) || (parent && qobject_cast<const QMainWindow*>(parent));
}

bool scalesItsFont(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           w->inherits("controls::TPriceEdit");
}

void scaleFont(QWidget* w, double factor)
{
    QFont font = w->font();
    // A font sized in pixels has no point size and is left alone.
    if (font.pointSize() <= 0)
        return;
    font.setPointSize(std::max(1, scaleValue(font.pointSize(), factor)));
    w->setFont(font);
}

void scaleWidget(QWidget* w, double factor)
{
    if (!placedByLayout(w)) {
        const QRect g = w->geometry();
        w->setGeometry(scaleValue(g.x(), factor), scaleValue(g.y(), factor), scaleValue(g.width(), factor),
                       scaleValue(g.height(), factor));
    }
    if (scalesItsFont(w))
        scaleFont(w, factor);
    // The scroll-area branch must come before ownsItsChildren, which also matches QScrollArea; for
    // tab pages and scroll content only their children are scaled.
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            scaleControls(tabs->widget(i), factor);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        if (scroll->widget())
            scaleControls(scroll->widget(), factor);
    } else if (!ownsItsChildren(w)) {
        scaleControls(w, factor);
    }
}

}  // namespace

int scaleValue(int value, double factor)
{
    // Truncation makes a round trip lossy: 15 at 150% becomes 22, and 22 at 1/1.5 becomes 14.
    return int(std::trunc(value * factor));
}

void scaleControls(QWidget* parent, double factor)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A skipped widget is not descended into, so its whole subtree keeps its size.
        if (!w || w->isWindow() || platform::Tag(w) == kNoScaleTag)
            continue;
        scaleWidget(w, factor);
    }
}

void scaleForm(QWidget* form, double factor)
{
    scaleControls(form, factor);
    // The form's own geometry stays; only its font is scaled, last.
    scaleFont(form, factor);
}

TScaleForm::TScaleForm(QWidget* owner) : QObject(owner), m_owner(owner) {}

void TScaleForm::SetAutoScale(bool autoScale)
{
    if (autoScale == m_autoScale)
        return;
    m_autoScale = autoScale;
    m_scaleFactor = 100;
}

void TScaleForm::SetAutoFormScale(bool autoFormScale)
{
    if (autoFormScale == m_autoFormScale)
        return;
    m_autoFormScale = autoFormScale;
    m_scaleFactor = 100;
}

void TScaleForm::SetScaleFactor(int percent)
{
    if (percent == m_scaleFactor)
        return;
    // Without AutoScale, or when the owner is not a top-level window, only the number is stored.
    const bool scaling = m_autoScale && m_owner && m_owner->isWindow();
    if (scaling)
        scaleForm(m_owner, 1.0 / (m_scaleFactor / 100.0));
    m_scaleFactor = percent;
    if (scaling)
        scaleForm(m_owner, percent / 100.0);
}

}  // namespace controls
