// The tree view's data outside the window: node records, the indented text outline that the views
// load, and the binary node stream of stored trees.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace controls {

class ETreeViewError : public std::runtime_error {
public:
    explicit ETreeViewError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

struct TreeNodeData {
    QString text;
    qint32 imageIndex = 0;
    qint32 selectedIndex = 0;
    qint32 stateIndex = -1;
    qint32 overlayIndex = -1;
    quint32 data = 0;
    QList<TreeNodeData> children;
};

// Leading tabs and spaces, one level each.
int outlineLevel(const QString& line);

struct OutlineResult {
    QList<TreeNodeData> roots;  // the nodes read, also those before an error
    QString error;              // empty when every line was read
};

// The first line is a top-level node whatever its indentation; every further line is a sibling, a
// child, or the next sibling of an ancestor of the node read before it, by its level against that
// node's level. A line more than one level deeper stops the reading with an error.
OutlineResult parseOutline(const QStringList& lines);

// The outline text of a stream: UTF-8, or Windows-1250 for older files.
QStringList outlineLines(const QByteArray& bytes);

// Little-endian: the number of top-level nodes, then each node record followed by its descendants.
// A record holds its size, the four image indexes, the data value, the child count and the text as a
// length byte with up to 255 Windows-1250 characters.
QByteArray writeNodeStream(const QList<TreeNodeData>& roots);
// Throws ETreeViewError for data that ends early or does not hold node records.
QList<TreeNodeData> readNodeStream(const QByteArray& bytes);

}  // namespace controls
