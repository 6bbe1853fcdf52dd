/*
 * Runs one online update for the program, from the service check to a restart. UpdateRun::execute
 * reads the service settings and asks whether a newer build exists. If the user agrees, it reads
 * the update list, downloads its files into a temporary folder and applies the substance
 * statements while SubstanceCursors keeps the substance tables closed. It then installs the files
 * or leaves them for an administrator and records the new build. RunOnlineUpdate logs and shows
 * any exception through showStop, then resets the progress on every path.
 */
#include "core/update/runonlineupdate.h"

#include "core/askokcancel.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "core/update/substanceupdate.h"
#include "core/update/updatefiles.h"
#include "core/update/updatelist.h"
#include "core/update/updatelog.h"
#include "core/update/updatesettings.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {

void startupLog(const QString& text)
{
    if (Run().DebugLogEnabled)
        AppendTempLog(u"Velmar2003.log"_s, text);
}

// The substance cursors of the program let go of the table while its files are swapped, and come
// back to the row they showed, so the panes show what the update brought.
class SubstanceCursors {
public:
    // Tables that are not open are neither closed nor opened again. For each table that is open,
    // the VERSION, CISLO and NR values of its current row are kept, in the order Locate expects,
    // and a table with no rows keeps an empty key.
    explicit SubstanceCursors(Tdm& dm)
    {
        for (platform::TTable* table : {&dm.taAdr, &dm.taAdr2}) {
            if (!table->Active())
                continue;
            QVariantList key;
            if (!table->IsEmpty())
                for (const QString& column : {u"VERSION"_s, u"CISLO"_s, u"NR"_s})
                    key << table->FieldByName(column)->AsString();
            m_closed.append({table, key});
            table->Close();
        }
    }
    ~SubstanceCursors()
    {
        // Failures are logged and not thrown, because throwing from a destructor would end the
        // program.
        for (const auto& [table, key] : m_closed) {
            try {
                table->Open();
                if (!key.isEmpty())
                    table->Locate(u"VERSION;CISLO;NR"_s, key);
            } catch (const std::exception& e) {
                UpdateLog(u"The substance table could not be opened again: "_s + QString::fromUtf8(e.what()));
            }
        }
    }

private:
    QList<std::pair<platform::TTable*, QVariantList>> m_closed;
};

class UpdateRun {
public:
    UpdateRun(Tdm& dm, const TUpdateUi& ui) : m_dm(dm), m_ui(ui) {}

    TUpdateOutcome execute()
    {
        const platform::TIniFile programIni(Run().ProgramDir + u"ADR.ini"_s);
        const TUpdateSettings settings = ReadUpdateServiceSettings(programIni);
        startupLog(u"Update - IsOnNet (before)"_s);
        // Without a service address, nothing goes over the network.
        if (settings.url.isEmpty())
            return TUpdateOutcome::Offline;
        m_update.OnProgress = m_ui.progress;
        m_update.SetURL(settings.url);
        m_update.SetEncoded(true);
        m_update.SetKey(settings.scrambleKey);
        m_update.SetVersion(ProductYears[ProductYearIndex]);
        m_update.SetVersionType(UpdateVersionType);
        m_update.SetCAFile(settings.caFile);
        m_update.SetTimeout(settings.timeoutSeconds);
        m_update.CheckAddress();
        if (!m_update.IsOnline())
            return TUpdateOutcome::Offline;

        startupLog(u"Update - GetLastNetBuild (before)"_s);
        const qint64 build = m_update.GetLastBuild(QString());
        // An error is only logged, and the run goes on with the build that came back.
        if (!m_update.LastError().isEmpty())
            UpdateLog(u"The service did not answer: "_s + m_update.LastError());
        // A build no newer than the last one applied ends the run without asking the user.
        if (build <= Run().LastBuildTime)
            return TUpdateOutcome::UpToDate;
        if (!ask(text(u"SUpdateQuestion"_s)))
            return TUpdateOutcome::Declined;

        startupLog(u"Update - GetUpdateList (before)"_s);
        const TUpdateList list = ReadUpdateList(m_update.GetUpdateList(QString(), Run().LastBuildTime), settings.publicKey,
                                                Run().LastBuildTime, m_ui.progress);
        QList<TUpdateStatement> statements;
        for (const QString& statement : list.statements)
            statements.append(ParseUpdateStatement(statement));
        UpdateLog(u"List of build %1 verified: %2 statements, %3 files"_s.arg(list.buildTime)
                      .arg(statements.size()).arg(list.files.size()));

        const QString updateDir = Run().StateDir + u"update/"_s;
        QDir().mkpath(updateDir);
        QFile::setPermissions(updateDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // QTemporaryDir deletes the staged files when execute returns, after they have been
        // installed or left elsewhere. The update folder is limited to its owner before the
        // staging folder is made inside it.
        QTemporaryDir staging(updateDir + u"files-XXXXXX"_s);
        if (!staging.isValid())
            throw TUpdateError(u"SUpdateApplyFailed"_s, u"cannot make a folder in "_s + updateDir);
        const QList<TStagedFile> files = FetchUpdateFiles(m_update, list, staging.path());

        if (!statements.isEmpty()) {
            const int last = int(statements.size()) - 1;
            progress(last, 0);
            // The cursors go out of scope at the end of this block. The tables are therefore open
            // again before any files are installed.
            const SubstanceCursors cursors(m_dm);
            ApplySubstanceStatements(Run().DatabaseDir, statements, m_dm.cm1, m_ui.progress);
            UpdateLog(u"%1 statements applied to the substance table"_s.arg(statements.size()));
        }

        // counted stays 0 when there are no files or they were left for the administrator, and the
        // run then ends as Applied without a restart.
        int counted = 0;
        if (!files.isEmpty()) {
            if (QFileInfo(Run().ProgramDir).isWritable()) {
                InstallUpdateFiles(files, Run().ProgramDir);
                counted = WriteUpgradeIni(Run().ProgramDir, list.files);
                UpdateLog(u"Files put in the program folder: "_s + list.files.join(u", "_s));
            } else {
                // The waiting folder is named after the build number. The message puts the program
                // folder and the paths of the left files in place of "%s".
                const QString waiting = updateDir + QString::number(list.buildTime);
                const QStringList paths = LeaveUpdateFiles(files, waiting);
                UpdateLog(u"Files left for the administrator in "_s + waiting);
                platform::ShowMessage(text(u"SUpdateFilesForAdmin"_s).replace(u"%s"_s, Run().ProgramDir + u"\n\n"_s + paths.join(u'\n')));
            }
        }

        // The build is recorded even when its files only wait for an administrator, so the same
        // build is not offered again. The settings are opened again here because programIni is
        // read-only.
        platform::TIniFile writableIni(Run().ProgramDir + u"ADR.ini"_s);
        writableIni.WriteInt64(u"Update"_s, u"LastBuildTime"_s, list.buildTime);
        writableIni.UpdateFile();
        Run().LastBuildTime = list.buildTime;
        UpdateLog(u"Build %1 applied"_s.arg(list.buildTime));

        if (counted == 0)
            return TUpdateOutcome::Applied;
        // Without a new updater in the list, the user is told to restart the program themselves.
        if (!list.files.contains(UpdaterFileName)) {
            platform::ShowMessage(text(u"SUpdateRestartYourself"_s));
            return TUpdateOutcome::Applied;
        }
        platform::ShowMessage(text(u"SRestartMessage"_s));
        CloseRegulationsViewer();
        ClosePackagingsViewer();
        if (!StartProgram(Run().ProgramDir + UpdaterFileName, {})) {
            UpdateLog(u"The updater could not be started"_s);
            return TUpdateOutcome::Applied;
        }
        UpdateLog(u"The updater was started"_s);
        if (m_ui.endApplication)
            m_ui.endApplication();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return TUpdateOutcome::Restarting;
    }

    QString text(const QString& key) const { return LangText(m_dm.taLang, key, u"main"_s, Run().UILanguage, u"\n"_s); }

    // The message of a stopped run; without the texts table, its key and detail.
    void showStop(const QString& key, const QString& detail) const
    {
        QString message;
        // Looking up the text can throw. The message then stays empty, and the key and detail are
        // shown in its place.
        try {
            message = text(key);
        } catch (const std::exception&) {
        }
        platform::ShowMessage(message.isEmpty() ? key + u": "_s + detail : QString(message).replace(u"%s"_s, detail));
    }

private:
    bool ask(const QString& question) const
    {
        // A question callback in the interface takes the place of the OK/Cancel dialog.
        return m_ui.ask ? m_ui.ask(question) : AskOkCancel(question, Run().YesCaption, Run().NoCaption, QString());
    }
    void progress(int maximum, int position) const
    {
        if (m_ui.progress)
            m_ui.progress(maximum, position);
    }

    Tdm& m_dm;
    const TUpdateUi& m_ui;
    TUpdate m_update;
};

}  // namespace

TUpdateOutcome RunOnlineUpdate(Tdm& dm, const TUpdateUi& ui)
{
    UpdateRun run(dm, ui);
    // Refused is what an exception leaves as the outcome.
    TUpdateOutcome outcome = TUpdateOutcome::Refused;
    try {
        outcome = run.execute();
    } catch (const TUpdateError& e) {
        UpdateLog(u"The update stopped: "_s + QString::fromUtf8(e.what()));
        run.showStop(e.LangKey(), e.Detail());
    } catch (const std::exception& e) {
        UpdateLog(u"The update stopped: "_s + QString::fromUtf8(e.what()));
        run.showStop(u"SUpdateApplyFailed"_s, QString::fromUtf8(e.what()));
    }
    // Resetting with a maximum of 1 clears the progress display, whatever way the run ended.
    if (ui.progress)
        ui.progress(1, 0);
    startupLog(u"Update - End"_s);
    return outcome;
}

}  // namespace core
