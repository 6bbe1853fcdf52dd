/*
 * A TDialogForm keeps its own list of named components in creation order, and free functions
 * attach a tag, a help keyword and a hint key to any of them.
 */
#include "platform/form.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace platform;

TEST(Form, KeepsComponentsInCreationOrderWithTheirProperties)
{
    TDialogForm form;
    auto* label = form.CreateComponent<QLabel>("lblName", &form);
    auto* edit = form.CreateComponent<QLineEdit>("edName", &form);
    SetTag(edit, -9999);
    SetHelpKeyword(edit, "name");
    SetHintKey(edit, "SNameHint");
    auto* later = form.CreateComponent<QLabel>("lblLater", &form);

    ASSERT_EQ(componentsOf(&form), static_cast<TComponentList*>(&form));
    EXPECT_EQ(form.Components(), (QList<QObject*>{label, edit, later}));
    EXPECT_EQ(form.FindComponent("EDNAME"), edit);  // names compare as the text routines do
    EXPECT_EQ(Tag(edit), -9999);
    // An object given no tag reads 0.
    EXPECT_EQ(Tag(label), 0);
    EXPECT_EQ(HelpKeyword(edit), "name");
    EXPECT_EQ(HintKey(edit), "SNameHint");
    EXPECT_EQ(edit->objectName(), "edName");

    // Deleting a component drops it from the form's list, so three become two.
    delete label;
    EXPECT_EQ(form.ComponentCount(), 2);
    // A name still in the list is refused, even for an object of another type.
    EXPECT_THROW(form.CreateComponent<QLabel>("edName", &form), std::invalid_argument);

    QWidget plain;
    // componentsOf gives the form itself for a form and null for a plain widget.
    EXPECT_EQ(componentsOf(&plain), nullptr);
}
