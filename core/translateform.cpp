#include "core/translateform.h"

#include "core/langtext.h"
#include "platform/db/ttable.h"
#include "platform/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace core {

namespace {

QString nameKey(const QObject* component)
{
    return QStringLiteral("S") + component->objectName().mid(2);
}

// Buttons of every kind but radio buttons carry a caption and a hint: push, speed (tool) and check.
QAbstractButton* captionButton(QObject* component)
{
    auto* button = qobject_cast<QAbstractButton*>(component);
    return button && !qobject_cast<QRadioButton*>(button) ? button : nullptr;
}

void setCaption(QObject* component, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(component))
        label->setText(text);
    else if (auto* button = captionButton(component))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(component))
        box->setTitle(text);
    else if (auto* item = qobject_cast<QAction*>(component); item && !item->isSeparator())
        item->setText(text);
}

void setHint(QObject* component, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(component))
        label->setToolTip(text);
    else if (auto* button = captionButton(component))
        button->setToolTip(text);
}

}  // namespace

void TranslateForm(platform::TTable& table, QObject* form, const QString& section, const QString& languageColumn)
{
    platform::TComponentList* components = platform::componentsOf(form);
    if (auto* window = qobject_cast<QWidget*>(form); window && components) {
        QString key = platform::HelpKeyword(window);
        if (key.isEmpty())
            key = nameKey(window);
        window->setWindowTitle(LangText(table, key, section, languageColumn));
    }
    if (!components)
        return;
    for (QObject* component : components->Components()) {
        if (platform::Tag(component) < 0)
            continue;
        const bool control = component->isWidgetType();
        QString captionKey = control ? platform::HelpKeyword(component) : QString();
        const QString hintKey = control ? platform::HintKey(component) : QString();
        if (captionKey.isEmpty())
            captionKey = nameKey(component);
        setCaption(component, LangText(table, captionKey, section, languageColumn));
        if (!hintKey.isEmpty())
            setHint(component, LangText(table, hintKey, section, languageColumn));
    }
}

}  // namespace core
