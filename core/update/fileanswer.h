// A file answer of the update service, decoded as it arrives: twelve characters of declared size,
// then Base64 in chunks of 87,380 characters, each chunk scrambled by itself (65,535 bytes when full).
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QFile;

namespace core {

class TFileAnswerWriter {
public:
    static constexpr int SizeDigits = 12;
    static constexpr int ChunkChars = 87380;
    static constexpr int ChunkBytes = 65535;

    // The target is open for writing and empty.
    TFileAnswerWriter(QFile& target, const QByteArray& key, qint64 maxSize);

    // Takes the next piece of the answer; false when the answer declares or carries more than it
    // may, or the target cannot be written (Error says which).
    bool Write(QByteArrayView piece);
    // Decodes what is left and sets the file's size to the declared size; false as for Write.
    bool Finish();
    const QByteArray& Error() const { return m_error; }

private:
    bool writeChunk(QByteArrayView chunk);
    bool fail(const QByteArray& error);

    QFile& m_target;
    QByteArray m_key;
    qint64 m_maxSize;
    qint64 m_declared = -1;  // -1 until the size has arrived
    qint64 m_maxChars = 0;   // what the declared size may take
    qint64 m_received = 0;
    QByteArray m_pending;
    QByteArray m_error;
};

}  // namespace core
