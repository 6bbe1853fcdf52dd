// The installer wizard: one window with four panels shown one at a time (welcome, folders, copying,
// finished), texts from the language file of the system's language. Scripted installs drive the
// same handlers without showing the window.
#pragma once

#include "installer/installenvironment.h"
#include "installer/installtexts.h"
#include "platform/form.h"

#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace controls {
class TFileEdit;
}

namespace installer {

class TfrmInstall : public platform::TForm {
    Q_OBJECT
public:
    explicit TfrmInstall(const TInstallEnvironment& environment, QWidget* parent = nullptr);

    // Replaces the question boxes: the key of the question in, true for its OK answer out.
    void SetAnswers(std::function<bool(const QString& key)> answers) { m_answers = std::move(answers); }
    // The group that owns a shared data folder.
    void SetGroup(const QString& group);

    void bbNextClick();
    void bbKonecClick();
    void cbMultClick();
    void btnInstallClick();
    void btnFinishClick();

    // True once the installation held; false after a failed one, which changed nothing.
    bool Installed() const { return m_installed; }
    bool Finished() const { return m_finished; }

    QStackedWidget* Panels;
    QWidget* pnlWelcome;
    QWidget* pnlFolders;
    QWidget* pnlCopy;
    QWidget* pnlFinish;
    QLabel* lblInfo1;
    QPushButton* bbKonec;
    QPushButton* bbNext;
    QLabel* lblDir1;
    controls::TFileEdit* edDir1;
    QLabel* lblDir2;
    controls::TFileEdit* edDir2;
    QCheckBox* cbMult;
    QLabel* lblInfo2;
    QPushButton* btnInstall;
    QLabel* lblFile;
    QProgressBar* pbProgress;
    QPushButton* bbNext2;
    QCheckBox* cbDesktop;
    QCheckBox* cbStart;
    QPushButton* btnFinish;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    void LoadLanguage();
    QWidget* panel(const QString& name, const QString& titleKey);
    bool ask(const QString& key, bool defaultOk);
    void CABFile1DecompressProgress(const QString& name, qint64 position, qint64 total);

    TInstallEnvironment m_environment;
    TInstallTexts m_texts;
    QString m_group = QStringLiteral("users");
    std::function<bool(const QString& key)> m_answers;
    bool m_installed = false;
    bool m_finished = false;
};

}  // namespace installer
