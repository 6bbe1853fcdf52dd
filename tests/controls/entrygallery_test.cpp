// Screenshots of the date, time, price and look-up controls in their main states, written to the
// folder named by VELMAR_SCREENSHOT_DIR so that a person can look at them.
#include "controls/datebutton.h"
#include "controls/dateedit.h"
#include "controls/dategrid.h"
#include "controls/priceedit.h"
#include "controls/sqlfindedit.h"
#include "controls/suggestionform.h"
#include "controls/timeedit.h"
#include "dbfixture.h"
#include "platform/db/tquery.h"
#include "widgettest.h"

#include <QDir>
#include <QLocale>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// Empty when the variable is unset; both tests then skip.
QString shotDir()
{
    return qEnvironmentVariable("VELMAR_SCREENSHOT_DIR");
}

void save(QWidget* widget, const QString& name)
{
    // grab renders the widget to a pixmap; the ASSERT in this void helper ends only the helper,
    // not the calling test.
    ASSERT_TRUE(widget->grab().save(QDir(shotDir()).filePath(name + ".png")));
}

}  // namespace

TEST(EntryGallery, DateTimeAndPriceControls)
{
    if (shotDir().isEmpty())
        GTEST_SKIP() << "VELMAR_SCREENSHOT_DIR not set";
    QDir().mkpath(shotDir());
    // The Czech locale sets how dates and prices are formatted; it is reset to C at the end so
    // later tests keep the default.
    QLocale::setDefault(QLocale(QLocale::Czech));
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* date = new TDateEdit(&form);
    date->FirstDate().SetText("24.12.2011");
    auto* empty = new TDateEdit(&form);
    // A zero date gives the empty state of the edit.
    empty->FirstDate().SetValue(0);
    auto* range = new TDateEdit(&form);
    range->SetDateType(dtDateRange);
    range->FirstDate().SetText("01.03.2011");
    range->LastDate().SetText("15.03.2011");
    auto* time = new TTimeEdit(&form);
    time->FirstTime().SetText("07:30:00");
    auto* price = new TPriceEdit(&form);
    price->SetFloatValue(1234.5);
    for (QWidget* w : std::initializer_list<QWidget*>{date, empty, range, time, price}) {
        w->setFixedWidth(180);
        layout->addWidget(w);
    }
    controltest::showActive(form);
    save(&form, "entry-edits");

    // The grid has no parent, so it is deleted by hand after both shots.
    auto* grid = new TDateGrid;
    grid->SetOptions(TGridOptions(goViewToDay) | goViewWeekNumber);
    core::TDate first;
    first.SetText("08.08.2011");
    core::TDate last;
    last.SetText("12.08.2011");
    grid->SetFirstDate(first);
    grid->SetLastDate(last);
    grid->show();
    save(grid, "calendar-range");
    // The same grid is shot again as a single date with Czech names.
    grid->SetOptions(TGridOptions(goViewToDay) | goSingleDate);
    grid->SetLangType(core::ltCzech);
    save(grid, "calendar-single-czech");
    delete grid;
    QLocale::setDefault(QLocale::c());
}

TEST(EntryGallery, SuggestionList)
{
    if (shotDir().isEmpty())
        GTEST_SKIP() << "VELMAR_SCREENSHOT_DIR not set";
    QDir().mkpath(shotDir());
    // The fixture holds three names starting "Nov", each with an INFO value that the edit shows as
    // its additional field.
    controltest::NameTable data{{"Novák", "Nováková", "Novotný"}, {"Praha", "Brno", "Ostrava"}};
    platform::TQuery query;
    query.SetDatabaseName(data.folder());
    QWidget form;
    auto* edit = new TSQLFindEdit(&form);
    edit->resize(200, 24);
    edit->SetDataSet(&query);
    edit->SetQuery("select NAZEV, INFO from adresy where NAZEV like '%s' order by NAZEV");
    edit->SetFieldName("NAZEV");
    edit->SetFieldAdditional("INFO");
    controltest::showActive(form);
    edit->setFocus();
    QTest::keyClicks(edit, "No");
    // "No" matches all three names; Down follows, and the suggestion form is given a fixed size so
    // that the picture has the same size every run.
    QTest::keyClick(edit, Qt::Key_Down);
    edit->SuggestionForm()->resize(200, 120);
    save(edit->SuggestionForm(), "suggestion-list");
    // Hidden so that the popup does not outlive the test.
    edit->SuggestionForm()->hide();
}
