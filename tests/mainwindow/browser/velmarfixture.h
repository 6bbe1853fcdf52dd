// A program folder and a data folder of their own for each test: the pictures and the sample database
// copied, and a program ADR.ini that points at it.
#pragma once

#include <QString>
#include <QTemporaryDir>

class VelmarFolders {
public:
    VelmarFolders();
    QString programDir() const { return m_root.path() + QStringLiteral("/prog/"); }
    QString dataDir() const { return m_root.path() + QStringLiteral("/data/"); }
    // Writes the program ADR.ini with the data folder and the given extra lines.
    void writeProgramIni(const QString& extra = {}) const;
    void writeUserIni(const QString& text) const;
    // Gives the installed run state (each test has a fresh one) what a start finds beside the defaults:
    // the XDG folders, this program folder and Czech as the system's language.
    void prepareRunState() const;

private:
    QTemporaryDir m_root;
};

// The built sample database.
QString sampleDatabaseDir();
// Copies every file of a folder.
void copyFolder(const QString& from, const QString& to);
