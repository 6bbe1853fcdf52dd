/*
 * Keeps Tag, HelpKeyword and the hint key as dynamic Qt properties on any QObject. A form holds
 * its components in a list of guarded pointers, each with a name that is unique when case is
 * ignored.
 */
#include "platform/form.h"

#include <QVariant>

#include <stdexcept>

namespace platform {

namespace {

const char* const kTag = "Tag";
const char* const kHelpKeyword = "HelpKeyword";
const char* const kHint = "Hint";

}  // namespace

int Tag(const QObject* component)
{
    // An unset property converts to 0.
    return component->property(kTag).toInt();
}

void SetTag(QObject* component, int tag)
{
    component->setProperty(kTag, tag);
}

QString HelpKeyword(const QObject* component)
{
    return component->property(kHelpKeyword).toString();
}

void SetHelpKeyword(QObject* component, const QString& keyword)
{
    component->setProperty(kHelpKeyword, keyword);
}

QString HintKey(const QObject* component)
{
    return component->property(kHint).toString();
}

void SetHintKey(QObject* component, const QString& key)
{
    component->setProperty(kHint, key);
}

void TComponentList::InsertComponent(QObject* component, const QString& name)
{
    // The check comes before naming and appending, so a throw leaves the component unnamed and
    // unlisted; empty names may repeat.
    if (!name.isEmpty() && FindComponent(name))
        throw std::invalid_argument("A component named " + name.toStdString() + " already exists.");
    component->setObjectName(name);
    m_components.append(component);
}

QList<QObject*> TComponentList::Components() const
{
    QList<QObject*> live;
    live.reserve(m_components.size());
    // A QPointer becomes null when its object is deleted. Such entries are skipped here but stay
    // in the list.
    for (const QPointer<QObject>& c : m_components)
        if (c)
            live.append(c.data());
    return live;
}

QObject* TComponentList::FindComponent(const QString& name) const
{
    for (const QPointer<QObject>& c : m_components)
        if (c && c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c.data();
    return nullptr;
}

TComponentList* componentsOf(QObject* form)
{
    // This works because every TFormOf derives from both its widget base and TComponentList.
    return dynamic_cast<TComponentList*>(form);
}

}  // namespace platform
