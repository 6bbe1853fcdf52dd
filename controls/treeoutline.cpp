/*
 * Converts tree node records to and from two outside forms. One is an indented text outline:
 * outlineLines decodes and splits the bytes, and parseOutline builds records from the lines. The
 * other is the binary node stream, written by writeNodeStream and read back by readNodeStream.
 * Both stream functions set little-endian order and recurse through writeNode and readNode, which
 * handle one record and then its children in order.
 */
#include "controls/treeoutline.h"

#include "platform/codepage.h"

#include <QDataStream>
#include <QStringDecoder>

namespace controls {

namespace {

constexpr int kMaxStreamText = 255;

const QString kDamagedStream = QStringLiteral("Invalid tree node data");

void writeNode(QDataStream& out, const TreeNodeData& node)
{
    // The text is cut to 255 characters before encoding, at one byte each in this code page, so
    // its length fits the length byte.
    QByteArray text = platform::encode(platform::CodePage::Windows1250, QStringView(node.text).left(kMaxStreamText));
    // The size counts the fixed fields after it, plus the text bytes. Those are four 4-byte
    // indexes, the 4-byte data value, the 4-byte child count and the 1-byte length, 25 bytes in
    // all, so a 10-character text gives 35.
    out << qint32(25 + text.size()) << node.imageIndex << node.selectedIndex << node.stateIndex << node.overlayIndex
        << node.data << qint32(node.children.size()) << quint8(text.size());
    out.writeRawData(text.constData(), int(text.size()));
    for (const TreeNodeData& child : node.children)
        writeNode(out, child);
}

TreeNodeData readNode(QDataStream& in, int depth)
{
    qint32 size = 0;
    in >> size;
    // Sizes outside 25 to 280, or nesting deeper than 10000, are refused before anything is
    // allocated or recursed.
    if (in.status() != QDataStream::Ok || size < 25 || size > 25 + kMaxStreamText || depth > 10000)
        throw ETreeViewError(kDamagedStream);
    // The whole record is read first and its fields are parsed from that copy, so damaged fields
    // cannot read past the record. The children follow it in the outer stream.
    QByteArray record(size, Qt::Uninitialized);
    if (in.readRawData(record.data(), size) != size)
        throw ETreeViewError(kDamagedStream);
    QDataStream fields(record);
    fields.setByteOrder(QDataStream::LittleEndian);
    TreeNodeData node;
    qint32 childCount = 0;
    quint8 length = 0;
    fields >> node.imageIndex >> node.selectedIndex >> node.stateIndex >> node.overlayIndex >> node.data >> childCount >>
        length;
    if (length != size - 25 || childCount < 0)
        throw ETreeViewError(kDamagedStream);
    node.text = platform::decode(platform::CodePage::Windows1250, QByteArrayView(record).sliced(25, length));
    for (qint32 i = 0; i < childCount; ++i)
        node.children.append(readNode(in, depth + 1));
    return node;
}

TreeNodeData leaf(const QString& text)
{
    TreeNodeData node;
    node.text = text;
    return node;
}

}  // namespace

int outlineLevel(const QString& line)
{
    int level = 0;
    while (level < line.size() && (line[level] == u'\t' || line[level] == u' '))
        ++level;
    return level;
}

OutlineResult parseOutline(const QStringList& lines)
{
    OutlineResult result;
    // The path from a root to the node read last; its length less one is that node's level.
    QList<TreeNodeData*> path;
    for (const QString& line : lines) {
        const int level = outlineLevel(line);
        const QString text = line.mid(level);
        if (path.isEmpty()) {
            result.roots.append(leaf(text));
            path = {&result.roots.last()};
            continue;
        }
        const int lastLevel = int(path.size()) - 1;
        if (level > lastLevel + 1) {
            result.error = QStringLiteral("Invalid level (%1) for item \"%2\"").arg(level).arg(text);
            return result;
        }
        if (level == lastLevel + 1) {
            path.last()->children.append(leaf(text));
            path.append(&path.last()->children.last());
            continue;
        }
        // Same level or shallower: a sibling of the ancestor at that level.
        path.resize(level);
        // The path was cut first, so it no longer points into the list appended to here, and a
        // reallocation of that list leaves no dangling pointer. For the lines a, tab b, two tabs
        // c, tab d: at d the path a, b, c is cut to a, and d joins a's children.
        QList<TreeNodeData>& siblings = path.isEmpty() ? result.roots : path.last()->children;
        siblings.append(leaf(text));
        path.append(&siblings.last());
    }
    return result;
}

QStringList outlineLines(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole text be read again as Windows-1250.
    if (utf8.hasError())
        text = platform::decode(platform::CodePage::Windows1250, bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // A lone end-of-file character is no line.
    lines.removeAll(QString(QChar(26)));
    return lines;
}

QByteArray writeNodeStream(const QList<TreeNodeData>& roots)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(roots.size());
    for (const TreeNodeData& root : roots)
        writeNode(out, root);
    return bytes;
}

QList<TreeNodeData> readNodeStream(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0)
        throw ETreeViewError(kDamagedStream);
    QList<TreeNodeData> roots;
    for (qint32 i = 0; i < count; ++i)
        roots.append(readNode(in, 0));
    return roots;
}

}  // namespace controls
