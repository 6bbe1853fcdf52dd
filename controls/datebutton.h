// The up/down pair of the date and time edits: two repeating speed buttons stacked in one control.
#pragma once

#include "controls/datespeedbutton.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace controls {

// The halves are child widgets made by a factory. The pair lays them out, tracks which one is
// focused, and emits OnUpClick and OnDownClick when they are clicked.
class TDateButton : public QWidget {
    Q_OBJECT
public:
    explicit TDateButton(QWidget* parent = nullptr);

    TDateSpeedButton* UpButton() const { return m_up; }
    TDateSpeedButton* DownButton() const { return m_down; }
    TDateSpeedButton* FocusedButton() const { return m_focused; }

    QWidget* FocusControl() const { return m_focusControl; }
    // Pressing a half gives focus to this control when it accepts tab focus and is enabled and
    // visible. Otherwise the pair takes focus itself if it is a tab stop.
    void SetFocusControl(QWidget* control) { m_focusControl = control; }
    bool TabStop() const { return focusPolicy() & Qt::TabFocus; }
    // The tab stop is stored as the focus policy, StrongFocus or NoFocus; the constructor starts
    // with NoFocus.
    void SetTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }

    // A null picture brings back the default glyph.
    void SetUpGlyph(const QPixmap& glyph);
    void SetDownGlyph(const QPixmap& glyph);
    QPixmap UpGlyph() const;
    QPixmap DownGlyph() const;

signals:
    void OnUpClick();
    void OnDownClick();

protected:
    using HalfFactory = std::function<TDateSpeedButton*(QWidget*)>;
    // Derived pairs pass a factory for their own half type, plus the names of their default
    // glyphs.
    TDateButton(QWidget* parent, const HalfFactory& makeHalf, const QString& upGlyph, const QString& downGlyph);

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void halfPressed(TDateSpeedButton* half);
    void setFocusedButton(TDateSpeedButton* half);
    void layoutHalves();

    TDateSpeedButton* m_up = nullptr;
    TDateSpeedButton* m_down = nullptr;
    // After construction this is always m_up or m_down.
    TDateSpeedButton* m_focused = nullptr;
    // A QPointer, so a control that has been deleted reads as null.
    QPointer<QWidget> m_focusControl;
    QString m_upGlyphName;
    QString m_downGlyphName;
};

}  // namespace controls
