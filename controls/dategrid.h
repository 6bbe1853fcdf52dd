// The month calendar that the date edit drops down: six Monday-first weeks under a navy title
// band with the month, the year and four navigation buttons; a dotted cursor, one date or a range.
#pragma once

#include "controls/calendarmodel.h"

#include <QWidget>

class QLabel;
class QMenu;
class QSpinBox;

namespace controls {

class TDateSpeedButton;

class TDateGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDateGrid(QWidget* parent = nullptr);

    core::TDate& FirstDate() { return m_model.FirstDate(); }
    core::TDate& LastDate() { return m_model.LastDate(); }
    core::TDate& CursorDate() { return m_model.CursorDate(); }
    void SetFirstDate(const core::TDate& date);
    void SetLastDate(const core::TDate& date);
    TGridOptions Options() const { return m_model.Options(); }
    void SetOptions(TGridOptions options);
    int HSpacing() const { return m_model.HSpacing(); }
    void SetHSpacing(int spacing);
    int VSpacing() const { return m_model.VSpacing(); }
    void SetVSpacing(int spacing);
    core::TLangType LangType() const { return m_langType; }
    void SetLangType(core::TLangType lang);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool on);

    // Where a cell lies in the control.
    QPoint cellOrigin(core::TGridCell cell) const { return m_model.cellOrigin(cell.column, cell.row); }

signals:
    // A completed click on the grid, or Enter.
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySize();
    void layoutTitle();
    // After a change of the cursor or the selection: title and cells.
    void updateView();
    void selectCell(QPoint point, bool press);
    void navButtonClick(TDateSpeedButton* button, int months);
    void showMonthMenu();
    void editYear();
    void yearEdited();
    void drawCursorFrame(QPainter& p, const QColor& colour) const;

    CalendarModel m_model;
    core::TLangType m_langType = core::ltEnglish;
    bool m_ctl3D = true;
    bool m_mouseSelecting = false;
    QLabel* m_monthLabel = nullptr;
    QLabel* m_yearLabel = nullptr;
    QSpinBox* m_yearEditor = nullptr;
    QMenu* m_monthMenu = nullptr;
    TDateSpeedButton* m_decYear = nullptr;
    TDateSpeedButton* m_decMonth = nullptr;
    TDateSpeedButton* m_incMonth = nullptr;
    TDateSpeedButton* m_incYear = nullptr;
};

}  // namespace controls
