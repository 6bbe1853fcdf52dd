// The data half of an online update on a full-size adr.dbf (15,000 rows over five versions, names
// enciphered in memo columns): reading and verifying a signed list of 500 statements, and applying
// them as one change (copy of the table, statements with enciphering, read-back, swap).
#include "core/cipher.h"
#include "core/datapassphrase.h"
#include "core/update/substanceupdate.h"
#include "core/update/updatelist.h"
#include "platform/dbase/dbftable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sodium.h>

using namespace platform;

namespace {

// Five versions of 3,000 rows each make 15,000 rows.
const char* const kVersions[] = {"2004", "2005", "2007", "2009", "2011"};
constexpr int kRowsPerVersion = 3000;
constexpr int kStatements = 500;

// Built once through data() and shared by both benchmarks, so the table, the list and the
// signature are all made outside the timed loops.
struct Data {
    QTemporaryDir dir;
    core::TCipherManager cipher;
    QByteArray list;
    QByteArray publicKey;
    QList<core::TUpdateStatement> statements;

    Data()
    {
        // This same cipher enciphers the names here and is later handed to
        // ApplySubstanceStatements.
        cipher.InitKey(core::DefaultDataPassPhrase());
        DbfCreateOptions options;
        options.codePage = CodePage::Utf8;
        // One tag named CISLO, keyed on VERSION+CISLO+NR.
        options.tags = {{"CISLO", "VERSION+CISLO+NR", {}, false, false}};
        QList<DbfField> fields{dbfField("VERSION", DbfFieldType::Character, 4), dbfField("CISLO", DbfFieldType::Character, 4),
                               dbfField("NR", DbfFieldType::Character, 2), dbfField("P3A", DbfFieldType::Character, 5)};
        for (const char* lang : {"CZ", "EN", "DE", "FR", "SK", "PL", "RID"})
            fields.append(dbfField(lang, DbfFieldType::Memo));
        {
            // The inner scope ends the table object's life before the list is read and the
            // statements are applied to the file.
            auto table = DbfTable::create(dir.filePath("adr.dbf"), fields, options);
            for (const char* version : kVersions)
                for (int i = 0; i < kRowsPerVersion; ++i) {
                    DbfRecord r = table->blankRecord();
                    r.setValue("VERSION", version);
                    r.setValue("CISLO", QString::number(1000 + i));
                    r.setValue("P3A", "3");
                    for (const char* lang : {"CZ", "EN", "DE", "FR", "SK", "PL", "RID"})
                        r.setValue(lang, cipher.EncodeString(QStringLiteral("LÁTKA ČÍSLO %1 (%2)").arg(1000 + i).arg(QLatin1String(lang))));
                    table->appendRecord(r);
                }
        }
        QByteArray body;
        // Statement i targets CISLO 1000 + 5i. That runs from 1000 (i = 0) to 3495 (i = 499),
        // which lies inside the 1000 to 3999 that each version holds.
        for (int i = 0; i < kStatements; ++i)
            body += QStringLiteral("Q UPDATE adr SET CZ='NOVÝ NÁZEV %1', EN='NEW NAME %1' WHERE VERSION='2011' AND CISLO='%2' AND NR=''\r")
                        .arg(i)
                        .arg(1000 + i * 5)
                        .toUtf8();
        // The body ends with a D line. Every line is terminated by \r, and the signature covers
        // exactly these bytes.
        body += "D 20110701120000\r";
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        unsigned char sk[crypto_sign_SECRETKEYBYTES];
        // libsodium has to be initialised before any key is made. Each run generates a fresh key
        // pair, and only its public half is kept for verification.
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium");
        crypto_sign_keypair(pk, sk);
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(body.constData()), body.size(), sk);
        // The signed list is the body followed by an "S " line carrying the base64 detached
        // signature.
        list = body + "S " + QByteArray(reinterpret_cast<const char*>(signature), crypto_sign_BYTES).toBase64() + "\r";
        publicKey = QByteArray(reinterpret_cast<const char*>(pk), crypto_sign_PUBLICKEYBYTES);
        // Parsed once here so that BM_ApplyStatements times only the application, never the
        // reading.
        for (const QString& s : core::ReadUpdateList(list, publicKey, 0).statements)
            statements.append(core::ParseUpdateStatement(s));
    }
};

// A function-local static, so the data is built on the first call, before either benchmark's loop
// starts.
Data& data()
{
    static Data d;
    return d;
}

// Each iteration verifies the signature and parses all 500 statements. DoNotOptimize keeps the
// parsed result from being discarded.
void BM_ReadSignedList(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        QList<core::TUpdateStatement> parsed;
        for (const QString& s : core::ReadUpdateList(d.list, d.publicKey, 0).statements)
            parsed.append(core::ParseUpdateStatement(s));
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ReadSignedList)->Unit(benchmark::kMillisecond);

void BM_ApplyStatements(benchmark::State& state)
{
    Data& d = data();
    // All iterations apply the same statements to the same folder. The run is fixed at three
    // iterations.
    for (auto _ : state)
        core::ApplySubstanceStatements(d.dir.path(), d.statements, d.cipher, {});
}
BENCHMARK(BM_ApplyStatements)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
