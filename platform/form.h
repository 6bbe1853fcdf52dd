// Forms keep their components by name in creation order, with the properties that the text routines
// (captions and hints by component name) and the form scaler read: Tag, HelpKeyword and the hint key.
#pragma once

#include <QDialog>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

namespace platform {

// Kept on any component as properties, so that they outlive no owner and need no base class.
int Tag(const QObject* component);
void SetTag(QObject* component, int tag);
QString HelpKeyword(const QObject* component);
void SetHelpKeyword(QObject* component, const QString& keyword);
// The key of the component's hint text; the translated text becomes its tool tip.
QString HintKey(const QObject* component);
void SetHintKey(QObject* component, const QString& key);

class TComponentList {
public:
    virtual ~TComponentList() = default;

    // Names the component (its objectName) and appends it; a name already taken throws
    // std::invalid_argument, since the text routines find components by name.
    void InsertComponent(QObject* component, const QString& name);

    template <class T, class... Args>
    T* CreateComponent(const QString& name, Args&&... args)
    {
        T* component = new T(std::forward<Args>(args)...);
        InsertComponent(component, name);
        return component;
    }

    // Live components in creation order; a deleted one drops out.
    QList<QObject*> Components() const;
    int ComponentCount() const { return int(Components().size()); }
    QObject* FindComponent(const QString& name) const;

private:
    QList<QPointer<QObject>> m_components;
};

template <class Base>
class TFormOf : public Base, public TComponentList {
public:
    using Base::Base;
};

using TForm = TFormOf<QWidget>;
using TDialogForm = TFormOf<QDialog>;
using TMainForm = TFormOf<QMainWindow>;

// The component list of a form, or nullptr for a widget that is no form of ours.
TComponentList* componentsOf(QObject* form);

}  // namespace platform
