// Folder and file routines shared by every program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class QImage;

namespace core {

// The path with the folder separator appended, unless it is empty or already ends with one.
QString AddBackslash(const QString& path);

// Creates every missing folder of the path, one level at a time; returns the result of the last
// creation, so false also when the folder already existed.
bool ForceDirs(const QString& path);

// Copies the file unless the target exists; a failed copy leaves no partial target.
bool CopyFileNoReplace(const QString& source, const QString& target);

// A new file "rand_" + eight random digits + "." + extension in the folder, created empty so that
// the name is this caller's alone; returns the name only. Throws std::runtime_error when the folder
// cannot take a file.
QString RandomFileName(const QString& folder, const QString& extension);
// The same with the given prefix instead of "rand_".
QString RandomPrefixedFileName(const QString& folder, const QString& prefix, const QString& extension);

// Each of the characters " * / : < > ? \ | replaced by "_".
QString SafeFileName(const QString& text);

// The file routines throw std::runtime_error naming the file when they cannot create or open it.
// Creates or truncates the file and writes the bytes, replacing the file only once all are written.
void SaveTextToFile(const QString& fileName, const QByteArray& bytes);
QByteArray LoadTextFromFile(const QString& fileName);
// Writes what the stream holds from its current position.
void SaveStreamToFile(const QString& fileName, QIODevice& stream);
// The stream's bytes from its current position up to the first zero byte.
QByteArray StreamToStr(QIODevice& stream);

// False when the file does not exist or is no JPEG picture; else the picture is loaded.
bool LoadJpegInto(const QString& fileName, QImage& picture);

// A file-dialog filter ("PDF document (*.pdf);;All files (*)") in the form the dialogs take: each
// extension with the description the desktop knows for it, else the fallback of the same position.
QString BuildFileFilter(const QStringList& extensions, const QStringList& fallbackDescriptions);

}  // namespace core
