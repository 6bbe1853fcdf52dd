// Operations that rebuild a table's files: they need exclusive use, write new files beside the old
// ones and rename them into place, so a crash leaves the old table or the new one.
#include "platform/dbase/dbfmdx.h"
#include "platform/dbase/dbfpath.h"
#include "platform/dbase/dbftableprivate.h"
#include "platform/dbase/dbftagimpl.h"
#include "platform/dbase/dbfvalues.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace platform {

namespace {

// Layouts are held as shared pointers to const, so the flag is set on a copy.
std::shared_ptr<DbfLayout> withIndexFlag(const DbfLayout& layout, bool flag)
{
    auto l = std::make_shared<DbfLayout>(layout);
    l->productionIndex = flag;
    return l;
}

// A tag name needs 1 to 10 ASCII letters, digits or underscores and must start with a letter:
// "CUST_NO" passes, "9A" and "NAME-1" fail.
void checkTagName(const DbfTable::Private& d, const QString& name)
{
    const bool ok = !name.isEmpty() && name.size() <= 10 && name[0].isLetter()
                    && std::all_of(name.begin(), name.end(), [](QChar c) {
                           return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
                       });
    if (!ok)
        throw DbfError(DbfError::Kind::Invalid, d.path, QStringLiteral("Invalid tag name \"%1\".").arg(name));
}

// The header's production-index byte, written in place: one byte cannot be torn.
void setIndexFlag(DbfTable::Private& d, bool flag)
{
    // The flag sits at header byte 28; nothing is written when it already holds the wanted value.
    if (d.layout->productionIndex == flag)
        return;
    const char b = flag ? 1 : 0;
    d.dbf.write(28, QByteArrayView(&b, 1));
    d.layout = withIndexFlag(*d.layout, flag);
}

}  // namespace

// Writes the new records to a temporary file beside the table and renames it over the .dbf, then
// adopts it. It takes over the records, the count and the header counters, rebuilds the tag keys
// from the new records, and writes a fresh .mdx once the .dbf is in place.
void replaceTable(DbfTable::Private& d, DbfLayout layout, const QByteArray& records, int count,
                  const QList<DbfTagDef>& tagDefs)
{
    // The header asks for an index exactly when tags remain.
    layout.productionIndex = !tagDefs.isEmpty();
    auto shared = std::make_shared<const DbfLayout>(std::move(layout));
    std::vector<std::unique_ptr<DbfTag>> tags;
    for (const auto& def : tagDefs)
        tags.push_back(makeDbfTag(def, shared));  // a tag the new columns cannot hold fails here, before any write

    // A random 8-digit hex suffix, as in "nl.dbf.0a1b2c3d.tmp", keeps this name apart from other
    // temporary files.
    const QString tmp = d.path + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    DbfFile file(tmp, DbfFile::Mode::Create);
    try {
        // Header, then the records, then the 1A end-of-file byte; synced so the data is on disk
        // before the rename makes it the table.
        file.write(0, buildDbfHeader(*shared, quint32(count)) + records + QByteArray(1, '\x1A'));
        file.sync();
        file.tryLock(true);  // the new file is ours alone before anyone can open it by name
        d.layout = shared;
        d.loadMemo(true);  // a table that gains its first memo column gets its .dbt before the .dbf
        file.renameOver(d.path);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    d.dbf = std::move(file);
    d.records = records;
    d.count = count;
    // The header is reread from the new file so the change counters match what was written.
    d.head = d.dbf.read(0, 32);
    d.counters = readChangeCounters(d.head);
    d.tags = std::move(tags);
    d.rebuildTags();
    d.writeMdx();
    d.stamp = d.dbf.stamp();
    d.notify(DbfChange::Kind::Restructured);
}

// Every record, deleted ones included, keeps its bytes and gains the new column filled with
// spaces: a 50-byte record and a 10-wide column give 60 bytes.
void DbfTable::addField(const DbfField& field)
{
    d->requireExclusive("Adding a column");
    QList<DbfField> fields = d->layout->fields;
    fields.append(field);
    DbfLayout layout = makeLayout(d->path, fields, d->layout->codePage, d->layout->productionIndex);
    layout.languageDriver = d->layout->languageDriver;
    const DbfField& added = layout.fields.last();
    const int oldLength = d->layout->recordLength;
    QByteArray records;
    records.reserve(qsizetype(d->count) * layout.recordLength);
    for (int r = 1; r <= d->count; ++r) {
        records.append(d->record(r), oldLength);
        records.append(QByteArray(added.width, ' '));
    }
    replaceTable(*d, std::move(layout), records, d->count, tagDefs());
}

// An empty name, no type, a width of 0 or below and decimals below 0 each keep the column's old
// setting. Only the changed column is decoded and encoded again. Any error from that stops the
// change before replaceTable writes anything.
void DbfTable::restructureField(int field, const DbfFieldChange& change)
{
    d->requireExclusive("Changing a column");
    const DbfLayout& old = *d->layout;
    if (field < 0 || field >= old.fields.size())
        throw DbfError(DbfError::Kind::Invalid, d->path, QStringLiteral("No column number %1.").arg(field));
    QList<DbfField> fields = old.fields;
    DbfField& f = fields[field];
    if (!change.name.trimmed().isEmpty())
        f.name = change.name;
    if (change.type)
        f.type = *change.type;
    if (change.width > 0)
        f.width = change.width;
    if (change.decimals >= 0)
        f.decimals = change.decimals;
    if (f.isMemo() != old.fields[field].isMemo())
        throw DbfError(DbfError::Kind::Invalid, d->path,
                       QStringLiteral("Column %1 cannot change between memo and other types.").arg(f.name));
    DbfLayout layout = makeLayout(d->path, fields, old.codePage, old.productionIndex);
    layout.languageDriver = old.languageDriver;

    QByteArray records;
    QByteArray target(layout.recordLength, ' ');
    int kept = 0;
    for (int r = 1; r <= d->count; ++r) {
        const char* source = d->record(r);
        if (source[0] == '*')
            continue;  // the restructure packs, as the engine's did
        target.fill(' ');
        for (int i = 0; i < layout.fields.size(); ++i) {
            const DbfField& to = layout.fields[i];
            const DbfField& from = old.fields[i];
            // Offsets shift when a width changes, so each column is copied from its old offset to
            // its new one, cut to the narrower width; a memo column keeps its block pointer.
            if (i != field || to.isMemo()) {
                memcpy(target.data() + to.offset, source + from.offset, size_t(std::min(from.width, to.width)));
                continue;
            }
            QByteArray unused;
            QVariant v = decodeField(old, i, source);
            if (to.type == DbfFieldType::Character && from.type != DbfFieldType::Character && !v.isNull())
                v = v.toString();
            if (to.type == DbfFieldType::Character && !v.isNull()) {
                // A narrower column would cut the text: refused before any file is written.
                QString text = v.toString();
                // Trailing spaces are padding: "ABC  " needs 3 bytes, so narrowing to 2 fails
                // while narrowing to 4 passes.
                while (text.endsWith(u' '))
                    text.chop(1);
                const qsizetype need = encode(layout.codePage, text).size();
                if (need > to.width)
                    throw DbfError(DbfError::Kind::Invalid, d->path,
                                   QStringLiteral("Column %1 cannot be narrowed to %2: record %3 holds a text of %4 bytes.")
                                       .arg(to.name)
                                       .arg(to.width)
                                       .arg(r)
                                       .arg(need));
            }
            encodeField(layout, i, v, target.data(), &unused);
        }
        records.append(target);
        ++kept;
    }
    replaceTable(*d, std::move(layout), records, kept, tagDefs());
}

// Keeps the records not marked '*' in their order, so the record numbers after a deleted one move
// down.
void DbfTable::pack()
{
    d->requireExclusive("Packing");
    QByteArray records;
    int kept = 0;
    for (int r = 1; r <= d->count; ++r) {
        if (d->record(r)[0] == '*')
            continue;
        records.append(d->record(r), d->layout->recordLength);
        ++kept;
    }
    replaceTable(*d, *d->layout, records, kept, tagDefs());
}

// The name is trimmed and upper-cased before its checks, so " cust" is stored as "CUST".
void DbfTable::addTag(const DbfTagDef& def)
{
    d->requireExclusive("Adding a tag");
    DbfTagDef clean = def;
    clean.name = def.name.trimmed().toUpper();
    checkTagName(*d, clean.name);
    if (findTag(clean.name))
        throw DbfError(DbfError::Kind::Invalid, d->path, QStringLiteral("Tag %1 already exists.").arg(clean.name));
    if (d->tags.size() >= size_t(kMdxMaxTags))
        throw DbfError(DbfError::Kind::Invalid, d->path, QStringLiteral("A table holds at most %1 tags.").arg(kMdxMaxTags));
    auto tag = makeDbfTag(clean, d->layout);
    // Keys are built from the in-memory records before the tag joins the list.
    tag->impl().rebuild(d->records.constData(), d->count, d->layout->recordLength);
    d->tags.push_back(std::move(tag));
    try {
        d->writeMdx();  // the index before the header says there is one
    } catch (...) {
        d->tags.pop_back();
        throw;
    }
    // setIndexFlag may replace d->layout, so every tag is pointed at the current one afterward.
    setIndexFlag(*d, true);
    for (auto& t : d->tags)
        t->impl().layout = d->layout;
    d->stamp = d->dbf.stamp();
    d->notify(DbfChange::Kind::Restructured);
}

void DbfTable::dropTag(QStringView name)
{
    d->requireExclusive("Dropping a tag");
    auto it = std::find_if(d->tags.begin(), d->tags.end(), [&](const auto& t) {
        return t->name().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (it == d->tags.end())
        throw DbfError(DbfError::Kind::IndexNotFound, siblingFile(d->path, QStringLiteral(".mdx")),
                       QStringLiteral("Index does not exist."));
    // Names match ignoring case and surrounding spaces.
    d->tags.erase(it);
    if (d->tags.empty())
        setIndexFlag(*d, false);  // the header stops asking for an index before the index goes
    d->writeMdx();
    // As in addTag, the tags follow a layout that setIndexFlag may have replaced.
    for (auto& t : d->tags)
        t->impl().layout = d->layout;
    d->stamp = d->dbf.stamp();
    d->notify(DbfChange::Kind::Restructured);
}

}  // namespace platform
