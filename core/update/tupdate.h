// The client of the update service. Each operation posts one multipart form over HTTPS and decodes
// the answer: Base64, then the XOR scrambling with the shared key. The transfer runs on the calling
// thread; its progress callback reports through OnProgress and lets the window paint meanwhile.
#pragma once

#include "core/assocarray.h"
#include "core/update/updateerror.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;
class QUrl;

namespace core {

class TUpdate {
public:
    using TProgress = std::function<void(int maximum, int position)>;
    // What a caller does with each piece of an answer as it arrives; false stops the transfer.
    using TAnswerSink = std::function<bool(QByteArrayView piece)>;

    TUpdate();
    ~TUpdate();
    TUpdate(const TUpdate&) = delete;
    TUpdate& operator=(const TUpdate&) = delete;

    // The host is the part between "//" and the next "/"; an address without that shape keeps it.
    void SetURL(const QString& url);
    const QString& URL() const { return m_url; }
    const QString& Host() const { return m_host; }
    void SetVersion(const QString& version) { m_version = version; }
    void SetVersionType(const QString& versionType) { m_versionType = versionType; }
    void SetEncoded(bool encoded) { m_encoded = encoded; }
    void SetKey(const QByteArray& key) { m_key = key; }
    void SetCAFile(const QString& caFile) { m_caFile = caFile; }
    void SetTimeout(int seconds) { m_timeoutSeconds = seconds; }

    TProgress OnProgress;
    int NeedBuild() const { return m_needBuild; }
    int ProgressMax() const { return m_progressMax; }

    // Whether the service can be reached: a service on this machine always, else a system route out.
    bool IsOnline() const;
    // The pairs and the machine's identification, scrambled and in Base64.
    QString PackRequest(const TAssocArray& pairs) const;
    // The text the packing scrambles.
    QString RequestText(const TAssocArray& pairs) const;

    // Posts one form and hands the answer to the sink piece by piece. False when the transfer failed
    // (LastError says why). An address that is neither https nor on this machine throws
    // TUpdateError before anything is sent.
    bool PostForm(const TAssocArray& pairs, const TAnswerSink& sink);
    // The whole answer, at most maxBytes long; a longer one fails the transfer.
    bool PostForm(const TAssocArray& pairs, QByteArray& answer, qint64 maxBytes);
    const QString& LastError() const { return m_lastError; }

    // The build time of the newest update; 0 when there is none or the service cannot be reached.
    // An answer that is not a number throws TUpdateError.
    qint64 GetLastBuild(const QString& sme);
    // The update list, decoded; a failed transfer throws TUpdateError.
    QByteArray GetUpdateList(const QString& sme, qint64 lastBuild);
    // Writes the file the service sends into target (open for writing, emptied), at most maxSize
    // bytes; a failed transfer or a larger file throws TUpdateError.
    void GetFile(const QString& fileName, QFile& target, qint64 maxSize);

    // Decodes one answer: Base64, then the scrambling, the key starting at its first byte.
    QByteArray DecodeAnswer(QByteArrayView answer) const;

    // Throws TUpdateError when the address is neither https nor on this machine.
    void CheckAddress() const;
    // Whether an address names this machine (loopback addresses and "localhost").
    static bool IsLocalAddress(const QUrl& url);

    // The largest update list accepted, encoded.
    static constexpr qint64 MaxListAnswer = 16 * 1024 * 1024;

private:
    void HttpWorkBegin(qint64 maximum);
    void HttpWork(qint64 count);
    struct Callbacks;
    friend struct Callbacks;

    QString m_url;
    QString m_host;
    int m_progressMax = 0;
    QString m_version;
    QString m_versionType;
    int m_needBuild = -1;
    bool m_encoded = false;
    QByteArray m_key;
    QString m_caFile;
    int m_timeoutSeconds = 30;
    QString m_lastError;
    bool m_workBegun = false;
    qint64 m_lastCount = 0;
};

}  // namespace core
