// The history of entered texts that a combo box keeps in the user's registry: the default value holds
// the last text, "Items" the number of entries and "Item0", "Item1", ... the entries.
#pragma once

#include <QString>
#include <QStringList>

namespace controls {

// Software\<class name>\<component name>; the form is not part of it.
QString ComboBoxHistoryKey(const QString& className, const QString& componentName);

struct ComboHistory {
    QString text;
    QStringList items;
};

ComboHistory readComboHistory(const QString& key);

// Appends a new, non-empty text to items (exact comparison) and stores it under the next index, then
// the count and the text. Returns whether the text was appended; throws std::runtime_error when the
// registry cannot be written.
bool writeComboHistory(const QString& key, const QString& text, QStringList& items);

}  // namespace controls
