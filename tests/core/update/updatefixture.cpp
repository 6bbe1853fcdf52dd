/*
 * Builds what the test service sends, and runs that service. Answers are scrambled with
 * ScrambleKey and Base64-encoded, and file answers carry a 12-character size before their chunks.
 * Lists are signed with an Ed25519 key derived from a fixed seed. TestService starts
 * updateservice.py as a child process and reads its port from the first line the process prints.
 * It exchanges data through files in a private directory: answers go in as files, and the requests
 * the service saw come back from a log.
 */
#include "updatefixture.h"

#include "core/cipher.h"
#include "core/update/fileanswer.h"
#include "core/xorscramble.h"

#include "tests/support/testutil.h"

#include <QCryptographicHash>
#include <QFile>

#include <sodium.h>
#include <stdexcept>

namespace updatefixture {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Throws on failure, so a test never runs against an answer that was not written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

struct KeyPair {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
};

const KeyPair& keyPair()
{
    // Made once, on first use. The seed file holds Base64 of crypto_sign_SEEDBYTES bytes, and the
    // same seed always gives the same key pair.
    static const KeyPair pair = [] {
        QFile f(testutil::sourcePath("tests/programs/updateservice/signing-seed.txt"));
        f.open(QIODevice::ReadOnly);
        const QByteArray seed = QByteArray::fromBase64(f.readAll().trimmed());
        if (sodium_init() < 0 || seed.size() != crypto_sign_SEEDBYTES)
            throw std::runtime_error("no signing key for the test service");
        KeyPair p;
        crypto_sign_seed_keypair(p.pk, p.sk, reinterpret_cast<const unsigned char*>(seed.constData()));
        return p;
    }();
    return pair;
}

}  // namespace

QByteArray encodeAnswer(const QByteArray& plain)
{
    return core::EncodeFormatted(core::XorScramble(plain, ScrambleKey), core::TCipherManager::FormatBase64).toLatin1();
}

QByteArray fileAnswer(const QByteArray& data, qint64 declared)
{
    // The size is left-justified to 12 characters with spaces, so 5 becomes "5" followed by eleven
    // spaces. leftJustified does not cut, so a longer number makes a longer header.
    QByteArray answer = QByteArray::number(declared < 0 ? data.size() : declared).leftJustified(12, ' ');
    // Each ChunkBytes slice is encoded on its own, the last possibly shorter. For example, 3 *
    // ChunkBytes + 1000 bytes give four encodings.
    for (qsizetype at = 0; at < data.size(); at += core::TFileAnswerWriter::ChunkBytes)
        answer += encodeAnswer(data.mid(at, core::TFileAnswerWriter::ChunkBytes));
    return answer;
}

QByteArray signedList(const QByteArray& body)
{
    unsigned char signature[crypto_sign_BYTES];
    // The signature covers exactly the body bytes and nothing after them.
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(body.constData()),
                         (unsigned long long)body.size(), keyPair().sk);
    // The 64 signature bytes become 88 Base64 characters on an S line ending in \r.
    return body + "S " + QByteArray(reinterpret_cast<const char*>(signature), crypto_sign_BYTES).toBase64() + "\r";
}

QByteArray publicKey()
{
    // The raw key bytes, not Base64.
    return QByteArray(reinterpret_cast<const char*>(keyPair().pk), crypto_sign_PUBLICKEYBYTES);
}

QByteArray sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

Certificates::Certificates()
{
    for (const QString name : {"trusted", "stranger"}) {
        const auto r = testutil::run("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                                                 "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                                 "subjectAltName=IP:127.0.0.1", "-keyout", key(name), "-out", cert(name)});
        if (r.exitCode != 0)
            throw std::runtime_error("openssl: " + r.err.toStdString());
    }
}

TestService::TestService(const Certificates& certificates, const QString& name)
{
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    m_process.start(python, {testutil::sourcePath("tests/programs/updateservice/updateservice.py"), certificates.cert(name),
                             certificates.key(name), m_answers.path(), QString::fromLatin1(ScrambleKey)});
    // Waits up to 10 seconds for the process to start, and up to 10 more for its first output.
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(10000))
        throw std::runtime_error("the test service did not start: " + m_process.readAllStandardError().toStdString());
    // The first line the service prints is the port it listens on.
    m_port = m_process.readLine().trimmed().toInt();
}

TestService::~TestService()
{
    m_process.kill();
    m_process.waitForFinished();
}

void TestService::answer(const QString& name, const QByteArray& plain)
{
    rawAnswer(name, encodeAnswer(plain));
}

void TestService::rawAnswer(const QString& name, const QByteArray& raw)
{
    writeFile(m_answers.filePath(name + ".answer"), raw);
}

void TestService::mark(const QString& name, const QString& how)
{
    // The mark is an empty file named <name>.answer.<how>.
    writeFile(m_answers.filePath(name + ".answer." + how), {});
}

QStringList TestService::requests() const
{
    QFile f(m_answers.filePath("requests.log"));
    f.open(QIODevice::ReadOnly);
    // Returns an empty list while no request has been logged.
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace updatefixture
