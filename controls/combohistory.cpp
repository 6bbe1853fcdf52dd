/*
 * Builds the registry key for a combo box's history, and reads or writes that history under the
 * current user. Reading opens the key read-only and collects Item0 up to the stored count. Writing
 * opens or creates the key, appends a new text under the next index, and then stores the count and
 * the last text.
 */
#include "controls/combohistory.h"

#include "platform/registry.h"

namespace controls {

namespace {

const QString kCount = QStringLiteral("Items");
const QString kItem = QStringLiteral("Item");

}  // namespace

QString ComboBoxHistoryKey(const QString& className, const QString& componentName)
{
    return QStringLiteral("Software\\") + className + u'\\' + componentName;
}

ComboHistory readComboHistory(const QString& key)
{
    platform::TRegistry reg(platform::RootKey::CurrentUser);
    ComboHistory history;
    // A key that was never written reads as an empty history; reading creates nothing.
    if (!reg.OpenKeyReadOnly(key))
        return history;
    history.text = reg.ReadString(QString());
    bool ok = false;
    // A missing or non-numeric count sets ok to false, so no items are read; a count of zero or
    // below reads none either.
    const int count = reg.ReadString(kCount).trimmed().toInt(&ok);
    for (int i = 0; ok && i < count; ++i)
        history.items.append(reg.ReadString(kItem + QString::number(i)));
    return history;
}

bool writeComboHistory(const QString& key, const QString& text, QStringList& items)
{
    // An empty or duplicate text is not appended, but the count and the default value are still
    // written.
    const bool added = !text.isEmpty() && !items.contains(text, Qt::CaseSensitive);
    platform::TRegistry reg(platform::RootKey::CurrentUser);
    reg.OpenKey(key, true);
    if (added) {
        items.append(text);
        reg.WriteString(kItem + QString::number(items.size() - 1), text);
    }
    reg.WriteString(kCount, QString::number(items.size()));
    reg.WriteString(QString(), text);
    return added;
}

}  // namespace controls
