/*
 * Tests TScaleForm, which rescales the controls and fonts of its form by a percentage factor while
 * AutoScale is on. The fixture gives every leaf control the same 10,20,75,25 geometry in different
 * places: on the form, in a panel, on a tab page, and in a frame tagged kNoScaleTag. The tagged
 * frame and its child keep their geometry.
 */
#include "controls/scaleform.h"
#include "platform/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct ScaledForm {
    platform::TForm form;
    QLineEdit* edit = new QLineEdit(&form);
    QLabel* label = new QLabel("UN", &form);
    QFrame* panel = new QFrame(&form);
    QPushButton* inPanel = new QPushButton("OK", panel);
    QFrame* fixed = new QFrame(&form);
    QLineEdit* inFixed = new QLineEdit(fixed);
    QTabWidget* tabs = new QTabWidget(&form);
    QWidget* page = new QWidget;
    QLineEdit* onPage = new QLineEdit(page);
    TScaleForm* scaler = new TScaleForm(&form);

    ScaledForm()
    {
        QFont f = form.font();
        f.setPointSize(8);
        form.setFont(f);
        form.setGeometry(0, 0, 600, 400);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(label), static_cast<QWidget*>(inPanel),
                           static_cast<QWidget*>(inFixed), static_cast<QWidget*>(onPage)})
            w->setGeometry(10, 20, 75, 25);
        panel->setGeometry(100, 100, 200, 100);
        fixed->setGeometry(300, 100, 200, 100);
        platform::SetTag(fixed, kNoScaleTag);
        tabs->addTab(page, "1");
        tabs->setGeometry(0, 200, 300, 150);
        scaler->SetAutoScale(true);
    }
};

}  // namespace

TEST(ScaleForm, ScalesAndCutsToWholePixels)
{
    ScaledForm s;
    s.scaler->SetScaleFactor(150);
    // At 150%, 10,20,75,25 becomes 15,30,112,37: 112.5 and 37.5 are cut down, and the 8-point font
    // becomes 12.
    EXPECT_EQ(s.edit->geometry(), QRect(15, 30, 112, 37));
    EXPECT_EQ(s.inPanel->geometry(), QRect(15, 30, 112, 37));
    EXPECT_EQ(s.onPage->geometry(), QRect(15, 30, 112, 37));
    EXPECT_EQ(s.panel->geometry(), QRect(150, 150, 300, 150));
    EXPECT_EQ(s.label->font().pointSize(), 12);
    EXPECT_EQ(s.form.font().pointSize(), 12);
    EXPECT_EQ(s.edit->font().pointSize(), 12);  // follows the form's font
    EXPECT_EQ(s.fixed->geometry(), QRect(300, 100, 200, 100));
    EXPECT_EQ(s.inFixed->geometry(), QRect(10, 20, 75, 25));

    // Back to 100: each value times 1/1.5, cut again; the design size is not reached.
    s.scaler->SetScaleFactor(100);
    // Dividing by 1.5 turns 112 into 74.67 and 37 into 24.67, cut to 74 and 24, so a round trip
    // loses a pixel. The font returns exactly to 8.
    EXPECT_EQ(s.edit->geometry(), QRect(10, 20, 74, 24));
    EXPECT_EQ(s.label->font().pointSize(), 8);
}

TEST(ScaleForm, WithoutAutoScaleOnlyTheValueChanges)
{
    ScaledForm s;
    s.scaler->SetAutoScale(false);
    // With AutoScale off the factor is only stored, and no control moves.
    s.scaler->SetScaleFactor(150);
    EXPECT_EQ(s.scaler->ScaleFactor(), 150);
    EXPECT_EQ(s.edit->geometry(), QRect(10, 20, 75, 25));

    s.scaler->SetAutoScale(true);  // resets the factor, keeps the form as it is
    EXPECT_EQ(s.scaler->ScaleFactor(), 100);
    s.scaler->SetScaleFactor(120);
    // Turning AutoScale off resets the factor to 100 while the 120% geometry stays: 10, 20, 75 and
    // 25 times 1.2 give 12, 24, 90 and 30.
    s.scaler->SetAutoScale(false);
    EXPECT_EQ(s.scaler->ScaleFactor(), 100);
    EXPECT_EQ(s.edit->geometry(), QRect(12, 24, 90, 30));
}
