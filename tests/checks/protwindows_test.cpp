/*
 * Opens the protocol list, the older protocol form and the 2012 protocol form in each of six
 * languages and checks that every window fits a 1366 by 768 screen and shows its button texts
 * whole. The older form is given its language explicitly and loads a protocol appended with an
 * empty version; its labels named Label must have text in each language.
 */
#include "checks/protlist.h"
#include "checks/protocol2012.h"
#include "checks/protocolold.h"
#include "checks/protstorage.h"
#include "tests/checks/protdatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>

using namespace checks;

namespace {

class ProtWindowsTest : public prottest::ProtDatabaseTest {};

// Every button and check box shows its whole text and every window fits a 1366x768 screen.
void expectFits(QWidget& form, const QString& language)
{
    // The window is shown and events processed so that layouts give real geometry before it is
    // measured.
    form.show();
    QApplication::processEvents();
    const std::string where = (form.objectName() + " " + language).toStdString();
    EXPECT_LE(form.frameGeometry().width(), 1366) << where;
    // Forty pixels of the height are left for a task bar.
    EXPECT_LE(form.frameGeometry().height(), 768 - 40) << where;
    EXPECT_LE(form.minimumSizeHint().width(), form.width()) << where;
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        EXPECT_LE(b->sizeHint().width(), b->width()) << where << " " << b->objectName().toStdString();
        // A caption made only of spaces counts as missing.
        EXPECT_FALSE(b->text().trimmed().isEmpty()) << where << " " << b->objectName().toStdString();
    }
    // Nothing runs past the right edge of a scrolling box.
    for (QScrollArea* box : form.findChildren<QScrollArea*>())
        EXPECT_LE(box->widget()->minimumSizeHint().width(), box->viewport()->width()) << where;
    // Closing the window lets the next form be measured alone.
    form.close();
}

TEST_F(ProtWindowsTest, WindowsFitTheirTextsInEveryLanguage)
{
    // An empty version string is passed so that the older protocol form can load this protocol.
    const int older = AppendProtocol(dmNL, "");
    for (const QString language : {"CZ", "EN", "DE", "FR", "SK", "PL"}) {
        const TProtocolSettings settings{language, {}};
        TfrmProtList list(dm, dmNL, settings);
        expectFits(list, language);
        TfrmProtocol old(dm, dmNL, settings);
        old.SetLanguage(language);
        old.LoadProtocol(older);
        expectFits(old, language);
        for (QLabel* l : old.findChildren<QLabel*>())
            if (l->objectName().startsWith("Label")) {
                EXPECT_FALSE(l->text().isEmpty()) << language.toStdString() << " " << l->objectName().toStdString();
            }
        TfrmProtocol2012 form(dm, dmNL, settings);
        form.LoadProtocol(older);
        expectFits(form, language);
    }
}

}  // namespace
