// An edit that offers suggestions from an SQL query while the user types: it completes the text
// with the first suggestion and lists them all below (or above) itself; Enter or a click picks one.
#pragma once

#include "controls/enterastab.h"
#include "controls/focuscolor.h"
#include "platform/db/tdataset.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace controls {

class TSuggestionForm;

class TSQLFindEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSQLFindEdit(QWidget* parent = nullptr);
    ~TSQLFindEdit() override;

    // The query component that runs the statement; other data sets get no suggestions.
    platform::TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(platform::TDataSet* dataSet) { m_dataSet = dataSet; }
    // The statement with "%s" (or "%0:s") where the typed text, followed by "%", goes.
    const QString& Query() const { return m_query; }
    void SetQuery(const QString& query) { m_query = query; }
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name) { m_fieldName = name; }
    const QString& FieldValue() const { return m_fieldValue; }
    void SetFieldValue(const QString& name) { m_fieldValue = name; }
    const QString& FieldAdditional() const { return m_fieldAdditional; }
    void SetFieldAdditional(const QString& name) { m_fieldAdditional = name; }
    QFont AdditionalFont() const;
    void SetAdditionalFont(const QFont& font);
    QColor ColorEnter() const { return m_focusColor.colorEnter(); }
    void SetColorEnter(const QColor& color) { m_focusColor.setColorEnter(color); }
    bool ShowFirstSelection() const { return m_showFirstSelection; }
    void SetShowFirstSelection(bool on) { m_showFirstSelection = on; }
    // Off: the text is still completed, but no list drops down.
    bool ShowSuggestion() const { return m_showSuggestion; }
    void SetShowSuggestion(bool on) { m_showSuggestion = on; }
    int SelectedId() const { return m_selectedId; }

    TSuggestionForm* SuggestionForm() const { return m_list; }
    bool listShown() const { return m_shown; }

signals:
    // An entry was picked: its key value, or the picked text without FieldValue.
    void OnSelect(const QString& value);
    // After each query: whether it gave suggestions.
    void OnFind(bool isFound);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typeChar(QChar ch);
    void search(int caret);
    void deleteChars(bool forward);
    void navigate(int key);
    void pick(int index, bool byMouse);
    void hideList();

    EnterAsTab m_keys{ConvertedKeys::EnterUpDown, EnterAsTab::SysKeyEvents::EveryKey};
    FieldFocus m_field;
    FocusColor m_focusColor;
    QPointer<platform::TDataSet> m_dataSet;
    QString m_query;
    QString m_fieldName;
    QString m_fieldValue;
    QString m_fieldAdditional;
    bool m_showFirstSelection = true;
    bool m_showSuggestion = true;
    int m_selectedId = -1;
    QString m_typed;
    bool m_shown = false;
    TSuggestionForm* m_list = nullptr;
    QTimer m_hideTimer;
};

}  // namespace controls
