/*
 * A modal dialog that rebuilds the database indexes, with a start button, a close button and a
 * meter built in code. Its texts come from section "backup" of the language table. In automatic
 * mode showEvent queues the rebuild, and the one-second timer accepts the dialog once the rebuild
 * has ended, so RunReindexDialog returns without user input. m_idle is shared by the click and the
 * timer: it blocks a second rebuild and keeps the timer from closing the dialog during a run.
 */
#include "mainwindow/reindex.h"

#include "controls/ameter.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

TfrmReindex::TfrmReindex(platform::TTable& taLang, QWidget* parent) : platform::TDialogForm(parent), m_taLang(taLang)
{
    setObjectName(u"frmReindex"_s);
    bbReindexace = CreateComponent<QPushButton>(u"bbReindexace"_s, this);
    bbZpet = CreateComponent<QPushButton>(u"bbZpet"_s, this);
    amProcess = CreateComponent<controls::TAMeter>(u"amProcess"_s, this);
    Timer1 = CreateComponent<QTimer>(u"Timer1"_s, this);
    bbReindexace->setDefault(true);
    amProcess->SetPercentage(true);
    // This maximum is the step count when not all tables are rebuilt; bbReindexaceClick sets it
    // again for the chosen AllTables before each run.
    amProcess->SetMax(core::ReindexStepCount(false));
    amProcess->SetPenColor(Qt::blue);
    amProcess->SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    amProcess->setMinimumSize(320, 20);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbReindexace);
    buttons->addWidget(bbZpet);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(amProcess);

    connect(bbReindexace, &QPushButton::clicked, this, &TfrmReindex::bbReindexaceClick);
    connect(bbZpet, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, &TfrmReindex::Timer1Timer);
    Timer1->start(1000);
}

QString TfrmReindex::text(const QString& key) const
{
    return core::LangText(m_taLang, key, u"backup"_s, Language);
}

void TfrmReindex::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitleReindex"_s));
    bbReindexace->setText(text(u"SReindex"_s));
    bbZpet->setText(text(u"SBack"_s));
}

void TfrmReindex::showEvent(QShowEvent* event)
{
    platform::TDialogForm::showEvent(event);
    if (AutoMode)
        QTimer::singleShot(0, this, &TfrmReindex::bbReindexaceClick);
}

void TfrmReindex::bbReindexaceClick()
{
    // Messages are processed during the run: a second click must not start a second rebuild.
    if (!m_idle)
        return;
    m_idle = false;
    setWindowTitle(text(u"SReindexing"_s));
    amProcess->SetMax(core::ReindexStepCount(AllTables));
    amProcess->SetPosition(0);
    // Each step the rebuild reports moves the meter by one and handles pending events except user
    // input. Timer ticks handled there find m_idle false and do nothing.
    Failures = core::RebuildIndexes(core::Run().DatabaseDir, AllTables, [this] {
        amProcess->SetPosition(amProcess->Position() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    amProcess->SetText(text(u"SReindexEnd"_s));
    // Each failure becomes one line of the SIndexFailed pattern from section "database", filled
    // with its table and message, and all lines go into a single message box.
    if (!Failures.isEmpty()) {
        const QString pattern = core::LangText(m_taLang, u"SIndexFailed"_s, u"database"_s, Language);
        QStringList lines;
        for (const core::TIndexFailure& failure : std::as_const(Failures))
            lines << platform::formatReportText(pattern, {failure.table, failure.message});
        platform::ShowMessage(lines.join(u'\n'));
    }
    m_idle = true;
}

void TfrmReindex::Timer1Timer()
{
    // Closes only in automatic mode, after a run has ended and while the dialog is shown.
    if (m_idle && AutoMode && isVisible())
        accept();
}

bool RunReindexDialog(platform::TTable& taLang, const QString& language, bool allTables, QWidget* parent)
{
    TfrmReindex form(taLang, parent);
    form.SetLanguage(language);
    form.AutoMode = true;
    form.AllTables = allTables;
    form.exec();
    // True only when the last rebuild reported no failed table.
    return form.Failures.isEmpty();
}

}  // namespace mainwindow
