// The list of dangerous goods of the regulation year in use from which the item editor and the
// under-limit calculator pick a substance: UN number, name in the grid language, class,
// classification code, packing group and labels. Typing seeks: digits by UN number within the
// year, other characters by name; a key within 500 ms of the previous one extends the text, a later
// key or a switch between digits and letters starts a new one. Picking moves TdmNL.taADR.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <vector>

namespace consignment {

class TdmNL;

class TSubstancePicker : public QTableView {
    Q_OBJECT
public:
    // Milliseconds of a steady clock; tests pass their own.
    using TClock = std::function<qint64()>;

    TSubstancePicker(TdmNL& dmNL, QWidget* parent = nullptr, TClock clock = {});

    const QString& GridLanguage() const { return m_language; }
    // Shows and orders the names of that language column (CZ, EN, DE, FR, SK, PL, RID).
    void SetGridLanguage(const QString& code);
    // The name tag: "NAZEV_" + the grid language; languages without one take the Czech order.
    QString NameOrder() const;
    void SetHeaders(const QStringList& titles);

    // Moves taADR to the entry of the year (nearest key; an empty suffix takes the number's first entry).
    void SeekUN(const QString& un, const QString& nr = {});
    void SeekName(const QString& text);
    // The type-ahead of one typed character.
    void TypeKey(QChar c);
    // The deciphered name of the current entry in the grid language.
    QString CurrentName() const;
    // Re-reads the rows in the table's current order and selects the current entry.
    void Reload();

signals:
    // taADR moved to another entry through the list.
    void SubstanceChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class TModel;
    void selectCurrent();
    void pickRow(int modelRow);

    TdmNL& m_dmNL;
    TModel* m_model;
    QString m_language = QStringLiteral("CZ");
    TClock m_clock;
    QString m_typed;
    qint64 m_lastKey = 0;
    bool m_digits = false;
    bool m_selecting = false;
};

}  // namespace consignment
