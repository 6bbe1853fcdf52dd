/*
 * Talks to the update service with libcurl on the calling thread. Every request goes through
 * PostForm, which builds a multipart form, restricts protocols and certificates, and streams the
 * answer to a sink. The byte-array overload caps the answer's length, and GetLastBuild,
 * GetUpdateList and GetFile build their pairs on top of it. Progress flows from curl's transfer
 * callback through HttpWorkBegin and HttpWork to OnProgress. m_lastError, m_workBegun and
 * m_lastCount are reset at each PostForm and shared with the callbacks.
 */
#include "core/update/tupdate.h"

#include "core/cipher.h"
#include "core/netinfo.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/sysinfo.h"
#include "core/update/fileanswer.h"
#include "core/xorscramble.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <curl/curl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets unique_ptr free both the easy handle and the form with the matching curl call.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

// The effective user's name from the password database, or the USER variable when there is no
// entry.
QString userName()
{
    if (const passwd* entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// curl reports 64-bit counts; OnProgress takes int, so values are clamped to 0..INT_MAX.
int toInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

// Given to curl as write data, so receive can reach the sink and record that the sink, not the
// network, stopped the transfer.
struct Transfer {
    const TUpdate::TAnswerSink* sink = nullptr;
    bool refused = false;
};

// Returning 0 instead of the size handed in makes curl abort with a write error; the flag lets
// PostForm name the cause.
size_t receive(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (!(*transfer->sink)(QByteArrayView(data, qsizetype(size * count)))) {
        transfer->refused = true;
        return 0;
    }
    return size * count;
}

// The build answer is a number of fourteen digits.
constexpr qint64 MaxBuildAnswer = 1024;

}  // namespace

TUpdate::TUpdate()
{
    // The function-local static makes curl's global setup run once per process, on the first
    // TUpdate made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

TUpdate::~TUpdate() = default;

void TUpdate::SetURL(const QString& url)
{
    if (url == m_url)
        return;
    m_url = url;
    static const QRegularExpression hostPattern(u"^https?://(.*?)/"_s);
    if (const auto match = hostPattern.match(url); match.hasMatch())
        m_host = match.captured(1);
}

bool TUpdate::IsLocalAddress(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// https passes for any host and plain http only for this machine; an invalid address is refused
// too, with the address as detail.
void TUpdate::CheckAddress() const
{
    const QUrl url(m_url);
    if (!url.isValid() || !(url.scheme() == u"https"_s || (url.scheme() == u"http"_s && IsLocalAddress(url))))
        throw TUpdateError(u"SUpdateInsecureAddress"_s, m_url);
}

bool TUpdate::IsOnline() const
{
    return IsLocalAddress(QUrl(m_url)) || core::IsOnline();
}

// Each entry is key=value followed by ";", the caller's pairs first in their order, then the
// machine's identification. Example: one pair sme=A starts the text with "sme=A;hdd=". The
// computer name is cut to 15 characters, and develop=1 appears only while IsIDERunning holds.
QString TUpdate::RequestText(const TAssocArray& pairs) const
{
    QString text;
    const auto add = [&text](const QString& key, const QString& value) { text += key + u'=' + value + u';'; };
    for (int i = 0; i < pairs.Count(); ++i)
        add(pairs.GetKey(i), pairs.GetValueAt(i));
    add(u"hdd"_s, VolumeSerial(Run().ProgramDir));
    add(u"mac"_s, GetMACAddress());
    add(u"ip"_s, GetLocalIP(0));
    add(u"build"_s, GetFileVersionPart(1));
    add(u"version"_s, m_version);
    add(u"version_type"_s, m_versionType);
    add(u"computer_name"_s, QSysInfo::machineHostName().left(15));
    if (IsIDERunning())
        add(u"develop"_s, u"1"_s);
    add(u"username"_s, userName());
    return text;
}

// UTF-8, then XOR with m_key, then Base64; DecodeAnswer undoes these steps in reverse order.
QString TUpdate::PackRequest(const TAssocArray& pairs) const
{
    return EncodeFormatted(XorScramble(RequestText(pairs).toUtf8(), m_key), TCipherManager::FormatBase64);
}

// Base64 text is ASCII, so reading the bytes as Latin-1 loses nothing.
QByteArray TUpdate::DecodeAnswer(QByteArrayView answer) const
{
    return XorScramble(DecodeFormatted(QString::fromLatin1(answer), TCipherManager::FormatBase64), m_key);
}

void TUpdate::HttpWorkBegin(qint64 maximum)
{
    m_progressMax = toInt(maximum);
    if (OnProgress)
        OnProgress(m_progressMax, 0);
    // Paint only: a click now would start a second command in the middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// When the count passes the known maximum, the maximum becomes twice the count. With maximum 0 and
// 5000 bytes received, it becomes 10000 and the bar stands at half.
void TUpdate::HttpWork(qint64 count)
{
    if (count > m_progressMax)
        m_progressMax = toInt(2 * count);
    if (OnProgress)
        OnProgress(m_progressMax, toInt(count));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

struct TUpdate::Callbacks {
    static int transferInfo(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t);
};

// The first call of a transfer reports the total curl knows then. Later calls report only a
// changed count and otherwise just let the window paint. Returning 0 lets the transfer continue.
int TUpdate::Callbacks::transferInfo(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    auto* update = static_cast<TUpdate*>(self);
    if (!update->m_workBegun) {
        update->m_workBegun = true;
        update->HttpWorkBegin(downloadTotal);
    } else if (downloaded != update->m_lastCount) {
        update->m_lastCount = downloaded;
        update->HttpWork(downloaded);
    } else {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return 0;
}

bool TUpdate::PostForm(const TAssocArray& pairs, const TAnswerSink& sink)
{
    // Checked before any state changes, so an unsafe address throws without a request.
    CheckAddress();
    const bool local = IsLocalAddress(QUrl(m_url));

    // Cleared here because the sink may set its own message during the transfer, and that message
    // then takes priority.
    m_lastError.clear();
    m_workBegun = false;
    m_lastCount = 0;
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        m_lastError = u"the transfer library cannot start"_s;
        return false;
    }
    CURL* c = curl.get();
    const std::unique_ptr<curl_mime, CurlDeleter> form(curl_mime_init(c));
    // curl_mime_name and curl_mime_data copy what they are given, so the temporary byte arrays may
    // end with the lambda.
    const auto addField = [&form](const QString& name, const QString& value) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, name.toUtf8().constData());
        const QByteArray data = value.toUtf8();
        curl_mime_data(part, data.constData(), size_t(data.size()));
    };
    // When encoded, the pairs and the machine identification travel packed in one field named
    // code. Otherwise each pair is its own field and no identification is sent.
    if (m_encoded) {
        addField(u"code"_s, PackRequest(pairs));
    } else {
        for (int i = 0; i < pairs.Count(); ++i)
            addField(pairs.GetKey(i), pairs.GetValueAt(i));
    }
    addField(u"x"_s, QString());

    const QByteArray address = m_url.toUtf8();
    const QByteArray caFile = QFile::encodeName(m_caFile);
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
    // Only https unless the service is on this machine; redirects are not followed, so the checked
    // address is the one contacted.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, local ? "http,https" : "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // A local service is reached directly, past any proxy.
    if (local)
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    // HTTP error statuses fail the transfer instead of feeding an error page to the sink.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_timeoutSeconds));
    // A service that stops sending for the time-out ends the transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(m_timeoutSeconds));
    Transfer transfer{&sink};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Turns on progress callbacks so transferInfo runs during the transfer.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Callbacks::transferInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return true;
    // The message is chosen in this order: one the sink set, then the refusal, then curl's error
    // buffer, then the text for the result code.
    if (m_lastError.isEmpty())
        m_lastError = transfer.refused ? u"the answer was refused"_s
                                       : QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(result));
    return false;
}

// The size is checked before appending: with a limit of 1024 and 1000 bytes held, a 100-byte piece
// stops the transfer.
bool TUpdate::PostForm(const TAssocArray& pairs, QByteArray& answer, qint64 maxBytes)
{
    answer.clear();
    return PostForm(pairs, [&](QByteArrayView piece) {
        if (answer.size() + piece.size() > maxBytes) {
            m_lastError = u"the answer is longer than %1 bytes"_s.arg(maxBytes);
            return false;
        }
        answer.append(piece);
        return true;
    });
}

// A failed transfer and an empty answer both give 0, which reads as no update; with encoding off,
// the plain answer is parsed.
qint64 TUpdate::GetLastBuild(const QString& sme)
{
    TAssocArray pairs;
    pairs.SetValue(u"sme"_s, sme);
    pairs.SetValue(u"akce"_s, u"build"_s);
    QByteArray answer;
    if (!PostForm(pairs, answer, MaxBuildAnswer))
        return 0;
    const QByteArray text = m_encoded ? DecodeAnswer(answer) : answer;
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 build = text.toLongLong(&ok);
    if (!ok)
        throw TUpdateError(u"SUpdateBadAnswer"_s, u"the build time is not a number"_s);
    return build;
}

// The answer is always decoded, whatever SetEncoded said, and a failed transfer is thrown with its
// message.
QByteArray TUpdate::GetUpdateList(const QString& sme, qint64 lastBuild)
{
    TAssocArray pairs;
    pairs.SetValue(u"akce"_s, u"updatelist"_s);
    pairs.SetValue(u"timestamp"_s, QString::number(lastBuild));
    pairs.SetValue(u"sme"_s, sme);
    pairs.SetValue(u"build"_s, GetFileVersionPart(1));
    QByteArray answer;
    if (!PostForm(pairs, answer, MaxListAnswer))
        throw TUpdateError(u"SUpdateDownloadFailed"_s, m_lastError);
    return DecodeAnswer(answer);
}

// TFileAnswerWriter takes each piece with the key and the size limit. A refusal copies its message
// into m_lastError so PostForm keeps it. Finish runs after a complete transfer and can still fail
// the file.
void TUpdate::GetFile(const QString& fileName, QFile& target, qint64 maxSize)
{
    TAssocArray pairs;
    pairs.SetValue(u"akce"_s, u"file"_s);
    pairs.SetValue(u"needbuild"_s, QString::number(m_needBuild));
    pairs.SetValue(u"filename"_s, fileName);
    TFileAnswerWriter writer(target, m_key, maxSize);
    const bool received = PostForm(pairs, [&](QByteArrayView piece) {
        if (writer.Write(piece))
            return true;
        m_lastError = QString::fromUtf8(writer.Error());
        return false;
    });
    if (!received)
        throw TUpdateError(u"SUpdateDownloadFailed"_s, fileName + u": "_s + m_lastError);
    if (!writer.Finish())
        throw TUpdateError(u"SUpdateDownloadFailed"_s, fileName + u": "_s + QString::fromUtf8(writer.Error()));
}

}  // namespace core
