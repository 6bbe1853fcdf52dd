// The components a report band holds: labels, data texts, memos, system data, shapes and images.
// Geometry is in design pixels relative to the band.
#pragma once

#include "platform/report/qrtypes.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <functional>

namespace platform {

class TQRBand;
class TQRCanvas;
class TQuickRep;

// What a report reads of a table or query: a cursor and the text of a field of its current row.
// FieldText is asked only while the cursor is not at its end.
class TQRDataSet {
public:
    virtual ~TQRDataSet() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual QString FieldText(const QString& field) const = 0;
};

// Tag and Hint are properties too, so the routines that walk a form's components by property read
// report components alike.
class TQRPrintable : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Hint MEMBER Hint)
public:
    TQRPrintable(TQRBand* band, const QString& name);

    double Left = 0;
    double Top = 0;
    double Width = 65;
    double Height = 17;
    bool Enabled = true;
    int Tag = 0;
    QString Hint;
    TQRFrame Frame;

    void SetBounds(double left, double top, double width, double height);
    TQRBand* ParentBand() const;
    TQuickRep* ParentReport() const;

    // Called by the band before it prints: settles the content and returns the height the
    // component needs beyond its own (a growing memo stretches its band).
    virtual double prepareToPrint() { return 0; }
    virtual void print(TQRCanvas& canvas, double stretch) = 0;
};

// Text components share alignment, sizing, wrapping and the print event that may change the value.
class TQRCustomLabel : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintEvent = std::function<void(TQRPrintable* sender, QString& value)>;

    TQRCustomLabel(TQRBand* band, const QString& name);

    TQRFont Font;
    TAlignment Alignment = taLeftJustify;
    bool AutoSize = true;
    bool WordWrap = false;
    bool AutoStretch = false;
    bool Transparent = false;
    QColor Color = Qt::white;
    int Rotation = 0;  // 0, or 90 for text reading upwards
    TQRPrintEvent OnPrint;

    // The lines of the text as last printed, after the print event.
    const QStringList& PrintedLines() const { return m_lines; }
    // Design width of the widest line of the current text, before any print event: what an
    // auto-sized label takes, for placing a neighbour after it.
    double TextWidth() const;

    double prepareToPrint() override;
    void print(TQRCanvas& canvas, double stretch) override;

protected:
    virtual QString value() const = 0;
    // Lets system data replace its text once the whole report is known.
    virtual void printed(TQRCanvas& canvas, int command) {}

private:
    QString m_value;
    QStringList m_lines;
    double m_left = 0;
    double m_width = 0;
};

class TQRLabel : public TQRCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
public:
    using TQRCustomLabel::TQRCustomLabel;
    QString Caption;

protected:
    QString value() const override { return Caption; }
};

// The text of a field of the data set's current row.
class TQRDBText : public TQRCustomLabel {
    Q_OBJECT
public:
    using TQRCustomLabel::TQRCustomLabel;
    TQRDataSet* DataSet = nullptr;
    QString DataField;

protected:
    QString value() const override;
};

class TQRMemo : public TQRCustomLabel {
    Q_OBJECT
public:
    TQRMemo(TQRBand* band, const QString& name);
    QStringList Lines;

protected:
    QString value() const override { return Lines.join(QLatin1Char('\n')); }
};

enum class TQRSysDataType { qrsPageNumber, qrsPageCount, qrsReportTitle };

class TQRSysData : public TQRCustomLabel {
    Q_OBJECT
public:
    using TQRCustomLabel::TQRCustomLabel;
    TQRSysDataType Data = TQRSysDataType::qrsPageNumber;
    QString Text;  // printed before the value

protected:
    QString value() const override;
    void printed(TQRCanvas& canvas, int command) override;
};

enum class TQRShapeType { qrsRectangle, qrsCircle, qrsHorLine, qrsVertLine, qrsTopAndBottom, qrsRightAndLeft };

class TQRShape : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintable::TQRPrintable;
    TQRShapeType Shape = TQRShapeType::qrsRectangle;
    TQRPen Pen;
    TQRBrush Brush;
    void print(TQRCanvas& canvas, double stretch) override;
};

class TQRImage : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintable::TQRPrintable;
    bool Stretch = false;
    bool Center = false;

    // The picture keeps its encoding: a JPEG file goes into the prepared report as it is.
    void SetPicture(const QByteArray& encoded);
    // Throws EReportError when the file cannot be read or holds no picture.
    void LoadFromFile(const QString& path);
    void SetImage(const QImage& image);
    bool HasPicture() const { return !m_picture.isEmpty(); }
    void print(TQRCanvas& canvas, double stretch) override;

private:
    QByteArray m_picture;
    QSize m_pixels;
};

}  // namespace platform
