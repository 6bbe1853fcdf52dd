// Qt's keyword macro "signals" (from the shared precompiled header) is a field name in GLib's headers.
#undef signals
#include <libgcab.h>

#include "platform/cab/cabinet.h"

#include <QFile>
#include <QSaveFile>

#include <memory>

namespace platform {

namespace {

// Deleter that lets GPtr release its reference with g_object_unref when it leaves scope, including
// during the unwinding started by fail.
template <class T>
struct GObjectFree {
    void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using GPtr = std::unique_ptr<T, GObjectFree<T>>;

// Each function uses one holder. Every failure throws at once, so the error is still null before
// each call that fills it, as GLib requires. The destructor frees it during unwinding.
struct GErrorHolder {
    GError* error = nullptr;
    ~GErrorHolder() { g_clear_error(&error); }
    // A call can report failure without setting an error, hence the fallback text.
    QString message() const { return error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error"); }
};

// Builds messages such as "Cannot open /data/a.cab: No such file or directory" and throws them as
// CabError.
[[noreturn]] void fail(const QString& what, const QString& path, const GErrorHolder& error)
{
    throw CabError(QStringLiteral("%1 %2: %3").arg(what, path, error.message()).toStdString());
}

GFile* fileFor(const QString& path)
{
    return g_file_new_for_path(QFile::encodeName(path).constData());
}

// Opens the file and reads the cabinet's structure. An unreadable file throws "Cannot open" and a
// file that is not a valid cabinet throws "Cannot read". The stream's reference is dropped on
// return.
GPtr<GCabCabinet> load(const QString& archivePath)
{
    GPtr<GFile> file(fileFor(archivePath));
    GErrorHolder error;
    GPtr<GFileInputStream> stream(g_file_read(file.get(), nullptr, &error.error));
    if (!stream)
        fail(QStringLiteral("Cannot open"), archivePath, error);
    GPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    if (!gcab_cabinet_load(cabinet.get(), G_INPUT_STREAM(stream.get()), nullptr, &error.error))
        fail(QStringLiteral("Cannot read"), archivePath, error);
    return cabinet;
}

// The library reports each member as it takes it in.
struct TMemberCount {
    const CabProgress& progress;
    qint64 done = 0;
    qint64 total = 0;
};

// Called by gcab_cabinet_write; returning TRUE lets writing go on. The position is counted from 1,
// so three members report (1,3), (2,3), (3,3).
gboolean memberWritten(GCabFile*, gpointer data)
{
    auto* count = static_cast<TMemberCount*>(data);
    if (count->progress)
        count->progress(++count->done, count->total);
    return TRUE;
}

}  // namespace

// Puts every member into one MSZIP folder in list order. A member whose source cannot be added
// throws, naming its source path rather than the archive.
void WriteCabinet(const QString& archivePath, const QList<CabMember>& members, const CabProgress& progress)
{
    GPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    GPtr<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
    GErrorHolder error;
    for (const CabMember& member : members) {
        GPtr<GFile> source(fileFor(member.sourcePath));
        GPtr<GCabFile> entry(gcab_file_new_with_file(member.name.toUtf8().constData(), source.get()));
        if (!gcab_folder_add_file(folder.get(), entry.get(), FALSE, nullptr, &error.error))
            fail(QStringLiteral("Cannot add"), member.sourcePath, error);
    }
    if (!gcab_cabinet_add_folder(cabinet.get(), folder.get(), &error.error))
        fail(QStringLiteral("Cannot write"), archivePath, error);
    // Built in memory and saved in one go, so that a file already there is replaced only by a whole archive.
    GPtr<GOutputStream> stream(g_memory_output_stream_new_resizable());
    TMemberCount count{progress, 0, members.size()};
    // Writing and closing share one check; either failing throws "Cannot write" for the archive
    // path.
    if (!gcab_cabinet_write(cabinet.get(), stream.get(), memberWritten, nullptr, &count, nullptr, &error.error) ||
        !g_output_stream_close(stream.get(), nullptr, &error.error))
        fail(QStringLiteral("Cannot write"), archivePath, error);
    auto* memory = G_MEMORY_OUTPUT_STREAM(stream.get());
    QSaveFile file(archivePath);
    const qint64 size = qint64(g_memory_output_stream_get_data_size(memory));
    // Unbuffered: a buffered write that fails when committed would still replace the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(static_cast<const char*>(g_memory_output_stream_get_data(memory)), size) != size || !file.commit())
        throw CabError(QStringLiteral("Cannot write %1: %2").arg(archivePath, file.errorString()).toStdString());
}

// Walks each folder's file list and copies each name into a QString before the list itself is
// freed.
QStringList CabinetNames(const QString& archivePath)
{
    GPtr<GCabCabinet> cabinet = load(archivePath);
    QStringList names;
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet.get());
    for (guint i = 0; i < folders->len; ++i) {
        GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
        for (GSList* f = files; f; f = f->next)
            names << QString::fromUtf8(gcab_file_get_name(GCAB_FILE(f->data)));
        g_slist_free(files);
    }
    return names;
}

namespace {

// Shared by ExtractCabinet and memberToExtract. done counts the members offered to the check,
// total is counted before extraction starts, and refused holds the first refused name.
struct TMemberChecks {
    const CabMemberCheck& check;
    qint64 done = 0;
    qint64 total = 0;
    QString refused;
};

// Once a member is refused the rest are skipped too, so that the caller sees only the first.
gboolean memberToExtract(GCabFile* file, gpointer data)
{
    auto* checks = static_cast<TMemberChecks*>(data);
    if (!checks->refused.isEmpty())
        return FALSE;
    const QString name = QString::fromUtf8(gcab_file_get_name(file));
    // The position is taken before the increment, so it counts from 0 (the first of 5 is (name, 0,
    // 5)), unlike WriteCabinet's progress. With no check every member is accepted and done stays
    // 0.
    if (checks->check && !checks->check(name, checks->done++, checks->total)) {
        checks->refused = name;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

// Refusal is not a library error. Extraction returns normally and the recorded name is turned into
// a CabError only afterwards.
void ExtractCabinet(const QString& archivePath, const QString& folder, const CabMemberCheck& check)
{
    GPtr<GCabCabinet> cabinet = load(archivePath);
    TMemberChecks checks{check, 0, 0, {}};
    GPtrArray* folders = gcab_cabinet_get_folders(cabinet.get());
    // The total spans all folders, so a position is the member's place in the whole archive.
    for (guint i = 0; i < folders->len; ++i)
        checks.total += gcab_folder_get_nfiles(GCAB_FOLDER(g_ptr_array_index(folders, i)));
    GPtr<GFile> target(fileFor(folder));
    GErrorHolder error;
    if (!gcab_cabinet_extract(cabinet.get(), target.get(), memberToExtract, nullptr, &checks, nullptr, &error.error))
        fail(QStringLiteral("Cannot extract"), archivePath, error);
    if (!checks.refused.isEmpty())
        throw CabError(QStringLiteral("Refused member %1 of %2").arg(checks.refused, archivePath).toStdString());
}

}  // namespace platform
