/*
 * Puts one language's texts into a form or report. The form's components are gathered either from
 * its platform component list or from the bands of a report. Each component gets a caption key
 * and, when it is a control, a hint key, and these are looked up in one section of the table.
 * setCaption and setHint then choose the property to set from the component's kind; kinds they do
 * not know keep their texts.
 */
#include "core/translateform.h"

#include "core/langtext.h"
#include "platform/db/ttable.h"
#include "platform/form.h"
#include "platform/report/qrcomponents.h"
#include "platform/report/quickrep.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>

namespace core {

namespace {

QString nameKey(const QObject* component)
{
    // A name shorter than two characters gives only "S".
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
    // Report labels and memos are tested before QLabel. A memo takes the text as lines split at CR
    // LF, CR or LF, and an empty text gives no lines rather than one empty line. Separator actions
    // and radio buttons keep their texts.
    if (auto* reportLabel = qobject_cast<platform::TQRLabel*>(component))
        reportLabel->Caption = text;
    else if (auto* memo = qobject_cast<platform::TQRMemo*>(component))
        memo->Lines = text.isEmpty() ? QStringList() : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    else if (auto* label = qobject_cast<QLabel*>(component))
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
    // Only labels and caption buttons show hints; a hint looked up for any other kind is dropped.
    if (auto* label = qobject_cast<QLabel*>(component))
        label->setToolTip(text);
    else if (auto* button = captionButton(component))
        button->setToolTip(text);
}

// A form's components in creation order; a report's are those of its bands, band by band.
QList<QObject*> componentsOf(QObject* form)
{
    // A form without a component list that is not a report gives no components, so nothing in it
    // is translated.
    if (platform::TComponentList* list = platform::componentsOf(form))
        return list->Components();
    QList<QObject*> components;
    if (auto* report = qobject_cast<platform::TQuickRep*>(form))
        for (platform::TQRBand* band : report->Bands())
            for (platform::TQRPrintable* printable : band->Components())
                components.append(printable);
    return components;
}

}  // namespace

void TranslateForm(platform::TTable& table, QObject* form, const QString& section, const QString& languageColumn)
{
    // The caption is set only for widgets that have a component list, which leaves a report's
    // caption alone.
    if (auto* window = qobject_cast<QWidget*>(form); window && platform::componentsOf(form)) {
        QString key = platform::HelpKeyword(window);
        if (key.isEmpty())
            key = nameKey(window);
        window->setWindowTitle(LangText(table, key, section, languageColumn));
    }
    for (QObject* component : componentsOf(form)) {
        if (platform::Tag(component) < 0)
            continue;
        // Controls carry their own keys; menu items and other non-visual components go by name.
        const bool control = component->isWidgetType() || qobject_cast<platform::TQRPrintable*>(component);
        // Non-visual components get no help keyword or hint key, so their caption always comes
        // from the name key and they never get a hint.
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
