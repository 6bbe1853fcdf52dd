// Renders every control in its main states; with VELMAR_SCREENSHOT_DIR set, writes one picture of each
// there for a person to look at.
#include "controls/acombobox.h"
#include "controls/alistbox.h"
#include "controls/ameter.h"
#include "controls/dateedit.h"
#include "controls/dategrid.h"
#include "controls/dirdlg.h"
#include "controls/eedit.h"
#include "controls/fileedit.h"
#include "controls/helpwindow.h"
#include "controls/ingpopupbutton.h"
#include "controls/linklabel.h"
#include "controls/littlecheckbox.h"
#include "controls/lrichedit.h"
#include "controls/maskeedit.h"
#include "controls/pagecontrolcolor.h"
#include "controls/priceedit.h"
#include "controls/spineedit.h"
#include "controls/sqlfindedit.h"
#include "controls/suggestionform.h"
#include "controls/tagtreeview.h"
#include "controls/timeedit.h"
#include "dbfixture.h"
#include "platform/db/tquery.h"
#include "platform/registry.h"
#include "tests/support/testutil.h"
#include "widgettest.h"

#include <QBuffer>
#include <QDir>
#include <QEnterEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// The folder is read once; shoot always checks that the grab gave an image and writes a PNG only
// when a folder is set, so without the variable the test is still a rendering check.
class Gallery {
public:
    Gallery() : m_folder(qEnvironmentVariable("VELMAR_SCREENSHOT_DIR"))
    {
        if (!m_folder.isEmpty())
            QDir().mkpath(m_folder);
    }

    void shoot(QWidget& widget, const QString& name)
    {
        const QImage image = widget.grab().toImage();
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        if (!m_folder.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(m_folder).filePath(name + ".png"))) << name.toStdString();
        }
    }

private:
    QString m_folder;
};

void hover(QWidget* widget)
{
    // An enter event at local point (2, 2), sent directly so that the hover look is drawn without
    // moving the real mouse.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &enter);
}

}  // namespace

TEST(Gallery, EveryControlInItsMainStates)
{
    // Registry storage goes to a temporary folder for the dialog and help window below, and is
    // cleared at the end of the test.
    QTemporaryDir registry;
    platform::TRegistry::SetStorageFolder(registry.filePath("registry"));
    Gallery gallery;
    QWidget window;
    window.resize(420, 320);

    auto* edit = new TEEdit(&window);
    edit->setGeometry(10, 10, 150, 22);
    edit->setText("1203");
    auto* highlighted = new TEEdit(&window);
    highlighted->setGeometry(10, 40, 150, 22);
    highlighted->SetColorEnter(QColor(0xF0, 0xF0, 0x90));
    highlighted->SetAlignment(taRightJustify);
    highlighted->setText("Benzin");
    auto* mask = new TMaskEEdit(&window);
    mask->setGeometry(10, 70, 150, 22);
    mask->SetEditMask("000 00;0;_");
    auto* spin = new TSpinEEdit(&window);
    spin->setGeometry(10, 100, 150, 22);
    spin->SetValue(3);
    auto* combo = new TAComboBox(&window);
    combo->setGeometry(10, 130, 150, 22);
    combo->addItems({"ADR", "RID", "ADN"});
    auto* file = new TFileEdit(&window);
    file->setGeometry(10, 160, 200, 22);
    file->setText("/home/data/nl.dbf");
    auto* folder = new TFileEdit(&window);
    folder->setGeometry(10, 190, 200, 22);
    folder->SetFileEditType(feDirectory);
    folder->setText("/home/data");
    auto* disabled = new TEEdit(&window);
    disabled->setGeometry(10, 220, 150, 22);
    disabled->setText("disabled");
    disabled->setEnabled(false);
    controltest::showActive(window);
    gallery.shoot(window, "edits");
    // The second picture is taken with focus on the highlighted edit, so its ColorEnter shows.
    highlighted->setFocus();
    gallery.shoot(window, "edits-focused");

    THintListBox list;
    list.resize(200, 120);
    list.addItems({"UN 1202 Nafta", "UN 1203 Benzin", "UN 1090 Aceton", "UN 1005 Amoniak"});
    list.SetItemIndex(1);
    list.show();
    // A mouse move with no buttons over the third item is sent to the viewport, where the list
    // gets its mouse events, so that item is drawn as hovered while item 1 stays selected.
    const QPoint p = list.visualItemRect(list.item(2)).center();
    QMouseEvent move(QEvent::MouseMove, p, list.viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    gallery.shoot(list, "hintlistbox");

    TTagTreeView tree;
    tree.resize(260, 200);
    QBuffer outline;
    // The outline nests lines by a leading tab and uses inline tags for bold, italic, link, colour
    // and font face.
    outline.setData("<b>Mnohostranné dohody</b>\n\tM 250, <i>platí</i> do 2011\n\t<a href=\"x\">Odkaz na 1.1.3</a> dál\n"
                    "\t<font color=\"#FF0000\">Červená</font> a <font face=\"Liberation Mono\">mono</font>\n"
                    "Sbalený uzel\n\tDítě\nPoslední\n");
    outline.open(QIODevice::ReadOnly);
    tree.LoadFromStream(outline);
    // Only the first node is expanded; the node named "Sbalený uzel" stays collapsed.
    tree.Items().GetFirstNode()->Expand(true);
    tree.SetSelected(tree.Items().Item(2));
    tree.show();
    tree.setFocus();
    gallery.shoot(tree, "tagtreeview");

    QWidget small;
    small.resize(360, 200);
    auto* unchecked = new TLittleCheckBox(&small);
    unchecked->move(10, 10);
    unchecked->SetCaption("Kusy");
    auto* checked = new TLittleCheckBox(&small);
    checked->move(10, 35);
    checked->SetCaption("Volně ložené");
    checked->SetChecked(true);
    auto* hovered = new TLittleCheckBox(&small);
    hovered->move(10, 60);
    hovered->SetCaption("Cisterny");
    hovered->SetChecked(true);
    auto* off = new TLittleCheckBox(&small);
    off->move(10, 85);
    off->SetCaption("Bateriová vozidla");
    off->setEnabled(false);
    auto* link = new TLinkLabel(&small);
    link->setGeometry(180, 10, 150, 20);
    link->setText("Odkaz");
    auto* lit = new TLinkLabel(&small);
    lit->setGeometry(180, 35, 150, 20);
    lit->setText("Odkaz pod myší");
    auto* button = new TIngPopupButton(&small);
    button->move(180, 60);
    button->setText("Tisk");
    small.show();
    // Two controls are shown hovered: a checked box and a link.
    hover(hovered);
    hover(lit);
    gallery.shoot(small, "smallcontrols");

    QWidget meters;
    meters.resize(240, 130);
    const struct {
        int position;
        bool percentage;
        bool ctl3D;
        int border;
    } states[] = {{0, true, false, 1}, {45, true, false, 1}, {100, false, true, 1}, {70, true, true, 2}};
    int y = 5;
    for (const auto& s : states) {
        auto* meter = new TAMeter(&meters);
        meter->setGeometry(10, y, 220, 24);
        meter->SetPosition(s.position);
        meter->SetPercentage(s.percentage);
        meter->SetCtl3D(s.ctl3D);
        meter->SetBorderWidth(s.border);
        meter->SetText("Záloha");
        y += 30;
    }
    meters.show();
    gallery.shoot(meters, "ameter");

    TLRichEdit rich;
    rich.resize(260, 80);
    rich.setPlainText("Viz odstavec 5.4.1 a tabulku A.");
    QTextCursor c = rich.textCursor();
    // Positions 13 to 18 of "Viz odstavec 5.4.1 a tabulku A." select "5.4.1"; MakeLink turns it
    // into a link, and clearing the selection afterwards lets the shot show the link rather than
    // the highlight.
    c.setPosition(13);
    c.setPosition(18, QTextCursor::KeepAnchor);
    rich.setTextCursor(c);
    rich.MakeLink();
    c.clearSelection();
    rich.setTextCursor(c);
    rich.show();
    gallery.shoot(rich, "lrichedit");

    TPageControlColor pages;
    pages.resize(260, 120);
    pages.addTab(new QWidget, "Látka");
    pages.addTab(new QWidget, "Obaly");
    pages.SetColor(QColor(0xCD, 0xFB, 0xFC));
    pages.show();
    gallery.shoot(pages, "pagecontrolcolor");

    TDirectoryDialog dialog;
    // A folder from the source tree's fixtures, so the picker opens at a known directory.
    dialog.SetDirectory(testutil::sourcePath("tests/controls/fixtures/help/help"));
    dialog.Form()->show();
    gallery.shoot(*dialog.Form(), "directorydialog");

    THelpWindow help;
    help.SetFolder(testutil::sourcePath("tests/controls/fixtures/help"));
    // The help window shows its contents page from the fixture folder.
    help.ShowContents();
    gallery.shoot(help, "helpwindow");

    platform::TRegistry::SetStorageFolder(QString());
}

TEST(Gallery, DateTimePriceAndLookUpControls)
{
    Gallery gallery;
    // Czech formatting for the date, time and price edits; the C locale is restored once the grid
    // shots are done.
    QLocale::setDefault(QLocale(QLocale::Czech));
    QWidget window;
    window.resize(220, 190);
    auto* date = new TDateEdit(&window);
    date->setGeometry(10, 10, 180, 22);
    date->FirstDate().SetText("24.12.2011");
    auto* empty = new TDateEdit(&window);
    empty->setGeometry(10, 40, 180, 22);
    empty->FirstDate().SetValue(0);
    auto* range = new TDateEdit(&window);
    range->setGeometry(10, 70, 180, 22);
    range->SetDateType(dtDateRange);
    range->FirstDate().SetText("01.03.2011");
    range->LastDate().SetText("15.03.2011");
    auto* time = new TTimeEdit(&window);
    time->setGeometry(10, 100, 180, 22);
    time->FirstTime().SetText("07:30:00");
    auto* price = new TPriceEdit(&window);
    price->setGeometry(10, 130, 180, 22);
    price->SetFloatValue(1234.5);
    auto* next = new TEEdit(&window);
    next->setGeometry(10, 160, 180, 22);
    controltest::showActive(window);
    // The first picture has focus on the plain edit at the bottom, the second on the first date
    // edit.
    next->setFocus();
    gallery.shoot(window, "dateedits");
    date->setFocus();
    gallery.shoot(window, "dateedits-focused");

    TDateGrid grid;
    grid.SetOptions(TGridOptions(goViewToDay) | goViewWeekNumber);
    core::TDate first;
    first.SetText("08.08.2011");
    core::TDate last;
    last.SetText("12.08.2011");
    grid.SetFirstDate(first);
    grid.SetLastDate(last);
    grid.show();
    gallery.shoot(grid, "dategrid-range");
    // The same grid is shot again as a single date with Czech names.
    grid.SetOptions(TGridOptions(goViewToDay) | goSingleDate);
    grid.SetLangType(core::ltCzech);
    gallery.shoot(grid, "dategrid-single");
    QLocale::setDefault(QLocale::c());

    controltest::NameTable data{{"Novák", "Nováková", "Novotný"}, {"Praha", "Brno", "Ostrava"}};
    platform::TQuery query;
    query.SetDatabaseName(data.folder());
    QWidget form;
    auto* suggest = new TSQLFindEdit(&form);
    suggest->resize(200, 24);
    suggest->SetDataSet(&query);
    suggest->SetQuery("select NAZEV, INFO from adresy where NAZEV like '%s' order by NAZEV");
    suggest->SetFieldName("NAZEV");
    suggest->SetFieldAdditional("INFO");
    controltest::showActive(form);
    suggest->setFocus();
    QTest::keyClicks(suggest, "No");
    // "No" matches all three fixture names; Down follows, and the popup is given a fixed size so
    // the picture has the same size every run.
    QTest::keyClick(suggest, Qt::Key_Down);
    suggest->SuggestionForm()->resize(200, 120);
    gallery.shoot(*suggest->SuggestionForm(), "sqlfindedit-list");
    // Hidden so that the popup does not outlive the test.
    suggest->SuggestionForm()->hide();
}
