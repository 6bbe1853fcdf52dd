// velmar-installmedia <data sources> <sample database> <program folder> <program>...: writes the
// installation medium into the program folder, beside the installer: the language files from the
// interface texts of section "install", the file list of the pictures and the cabinet "Velmar.cab"
// of the programs, the language files, every table of the sample database and the pictures.
#include "data/generator/tsvfile.h"
#include "installer/installmedium.h"
#include "platform/cab/cabinet.h"
#include "platform/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

using namespace Qt::Literals::StringLiterals;

// Writes one ini file for each entry of LanguageFiles. It takes the column named after the file's
// base name ("de" for "de.ini") and the key from column NAME of each row. A language without a
// column stops the build.
void writeLanguageFiles(const QString& sources, const QString& out)
{
    const sampledata::TsvFile texts = sampledata::readTsv(sources + u"/lang/install.tsv"_s);
    for (const QString& file : installer::LanguageFiles()) {
        const int column = texts.column(QFileInfo(file).completeBaseName());
        if (column < 0)
            throw std::runtime_error("install.tsv lacks the language of " + file.toStdString());
        const QString path = out + u'/' + file;
        // Removed first, so the new file holds only the rows of install.tsv and nothing from an
        // earlier build.
        QFile::remove(path);
        platform::TIniFile ini(path);
        for (const QStringList& row : texts.rows)
            ini.WriteString(u"lang"_s, row[texts.column(u"NAME"_s)], row[column]);
        ini.UpdateFile();
    }
}

// Returns only plain files, sorted by name. An empty pattern list takes every file, and a missing
// folder gives an empty list.
QStringList filesOf(const QString& folder, const QStringList& patterns = {})
{
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name, three folders and at least one program make five arguments. Anything
    // shorter is a usage error with exit code 2.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: velmar-installmedia <data sources> <sample database> <program folder> <program>...\n");
        return 2;
    }
    const QString sources = args[1];
    const QString database = args[2];
    const QString out = args[3];
    try {
        writeLanguageFiles(sources, out);

        const QString images = out + u"/images"_s;
        const QStringList pictures = filesOf(images, {u"*.gif"_s, u"*.jpg"_s, u"*.bmp"_s});
        // The list starts with the header line "[%s]" and uses CRLF line ends, with one picture
        // name per line after it.
        QByteArray list = "[%s]\r\n";
        for (const QString& picture : pictures)
            list += picture.toUtf8() + "\r\n";
        QFile fileList(out + u"/filelist.txt"_s);
        // A short write fails the build just as a failed open does.
        if (!fileList.open(QIODevice::WriteOnly | QIODevice::Truncate) || fileList.write(list) != list.size())
            throw std::runtime_error("cannot write " + fileList.fileName().toStdString());
        fileList.close();

        // Each member pairs its name inside the cabinet with its source path. Programs and
        // language files come from the output folder, tables from the database folder and pictures
        // from images, added in that order.
        QList<platform::CabMember> members;
        for (const QString& program : args.mid(4))
            members.append({program, out + u'/' + program});
        for (const QString& file : installer::LanguageFiles())
            members.append({file, out + u'/' + file});
        // Every file of the database folder goes in, whatever its extension.
        for (const QString& table : filesOf(database))
            members.append({table, database + u'/' + table});
        for (const QString& picture : pictures)
            members.append({picture, images + u'/' + picture});
        platform::WriteCabinet(out + u"/Velmar.cab"_s, members);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmar-installmedia: %s\n", error.what());
        return 1;
    }
    return 0;
}
