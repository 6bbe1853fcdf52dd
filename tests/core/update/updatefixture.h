// The update service of the tests: answers encoded as the service encodes them, lists signed with the
// test key, and the stand-in service (tests/programs/updateservice) running over HTTPS on 127.0.0.1
// with a certificate made for the run.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace updatefixture {

inline const QByteArray ScrambleKey = "k3y0ft3st5ervic3abcdefghijklmnopqrstuvwxyz0123456789ab";

// Base64 of the scrambled bytes.
QByteArray encodeAnswer(const QByteArray& plain);
// A file answer: the declared size (the data's own when negative) and the data in chunks.
QByteArray fileAnswer(const QByteArray& data, qint64 declared = -1);
// The body followed by its signature line, signed with the key of the test service.
QByteArray signedList(const QByteArray& body);
// The public half of that key.
QByteArray publicKey();
QByteArray sha256Hex(const QByteArray& data);

// Certificates made with the openssl program: one the client trusts, one it does not know.
struct Certificates {
    Certificates();
    QTemporaryDir dir;
    QString cert(const QString& name) const { return dir.filePath(name + ".pem"); }
    QString key(const QString& name) const { return dir.filePath(name + ".key"); }
};

class TestService {
public:
    // Serves with the certificate of that name.
    TestService(const Certificates& certificates, const QString& name);
    ~TestService();
    QString url() const { return QString("https://127.0.0.1:%1/version.php").arg(m_port); }
    // The plain answer to an action ("build", "updatelist", "file-<name>"), encoded as the service does.
    void answer(const QString& name, const QByteArray& plain);
    void rawAnswer(const QString& name, const QByteArray& raw);
    // Marks an answer to stall or to be 100 MB long.
    void mark(const QString& name, const QString& how);
    // The decoded requests, one per line.
    QStringList requests() const;

private:
    QTemporaryDir m_answers;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace updatefixture
