// A prepared report: pages of drawing commands in millimetres, with the pictures they show kept
// once per document in their original encoding (a JPEG stays the JPEG it was).
#pragma once

#include "platform/report/qrtypes.h"

#include <QByteArray>
#include <QImage>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace platform {

struct TQRPrintCommand {
    enum Kind : quint8 { Text, Rectangle, Ellipse, Line, Image };
    Kind kind = Text;
    // Text: the box of one line; Rectangle, Ellipse, Image: the shape; Line: from topLeft to bottomRight.
    QRectF rect;
    QColor penColor = Qt::black;
    double penWidth = 0;  // mm; 0 draws no outline
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brushColor;    // invalid: not filled
    QString text;
    TQRFont font;
    TAlignment alignment = taLeftJustify;
    int rotation = 0;     // degrees counter-clockwise: 0 or 90
    int image = -1;       // index into the document's pictures
};

struct TQRPreparedPage {
    QSizeF size{210, 297};  // mm, as the sheet lies
    TPrinterOrientation orientation = TPrinterOrientation::poPortrait;
    std::vector<TQRPrintCommand> commands;
};

class TQRPreparedDocument {
public:
    std::vector<TQRPreparedPage> pages;

    int PageCount() const { return int(pages.size()); }
    // Stores the encoded bytes of a picture once and returns its index.
    int addPicture(const QByteArray& encoded);
    int PictureCount() const { return int(m_pictures.size()); }
    const QByteArray& pictureData(int index) const { return m_pictures.at(index).data; }
    // Decoded once, on first use.
    const QImage& picture(int index) const;
    void clear();

private:
    struct Picture {
        QByteArray data;
        mutable QImage decoded;
        mutable bool tried = false;
    };
    std::vector<Picture> m_pictures;
    QHash<QByteArray, int> m_byData;  // finds an equal picture without comparing each stored one
};

}  // namespace platform
