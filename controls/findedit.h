// A single-line edit that looks up what is typed in a column of a table or query and completes it
// in place; Up and Down step through the rows. The data set's current row is the result.
#pragma once

#include "controls/enterastab.h"
#include "controls/findsearch.h"
#include "platform/db/tdataset.h"

#include <QLineEdit>
#include <QPointer>

namespace controls {

class TCustomFindEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomFindEdit(QWidget* parent = nullptr);

    platform::TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(platform::TDataSet* dataSet) { m_dataSet = dataSet; }
    const QString& Field() const { return m_field; }
    void SetField(const QString& field) { m_field = field; }
    const QString& TableIndex() const { return m_tableIndex; }
    void SetTableIndex(const QString& index) { m_tableIndex = index; }
    TNextRecType NextRecType() const { return m_nextRecType; }
    void SetNextRecType(TNextRecType type) { m_nextRecType = type; }
    bool AutoSkip() const { return m_autoSkip; }
    void SetAutoSkip(bool on) { m_autoSkip = on; }
    // 0 is no limit.
    int MaxLength() const;
    void SetMaxLength(int length);

signals:
    // After each search and each step: whether the typed text was found or a step was made.
    void OnFind(bool isFind);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    FindTarget target() const { return {m_dataSet, m_field, m_tableIndex}; }
    void typeChar(const QString& ch);
    void step(bool down);
    void showCompletion(const QString& value, int typedEnd);
    // Delete and Backspace over a completion take back only the completion.
    bool dropCompletion();

    EnterAsTab m_keys{ConvertedKeys::EnterOnly, EnterAsTab::SysKeyEvents::EveryKey};
    QPointer<platform::TDataSet> m_dataSet;
    QString m_field;
    QString m_tableIndex;
    TNextRecType m_nextRecType = nrNextRecord;
    bool m_autoSkip = false;
    QString m_typed;
    int m_typedEnd = 0;
    bool m_completion = false;
};

class TFindEdit : public TCustomFindEdit {
    Q_OBJECT
public:
    using TCustomFindEdit::TCustomFindEdit;
};

}  // namespace controls
