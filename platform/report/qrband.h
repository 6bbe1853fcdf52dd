// Bands of a report: horizontal strips printed by kind (page header, title, column header, detail,
// group header and footer, summary, page footer), each with the components it holds.
#pragma once

#include "platform/report/qrcomponents.h"

#include <QObject>
#include <functional>
#include <vector>

namespace platform {

class TQuickRep;
class TQRCanvas;
class TQRChildBand;

enum class TQRBandType {
    rbPageHeader, rbTitle, rbColumnHeader, rbDetail, rbGroupHeader, rbGroupFooter, rbSummary, rbPageFooter, rbChild
};

class TQRBand : public QObject {
    Q_OBJECT
public:
    using TQRBandBeforePrintEvent = std::function<void(TQRBand* sender, bool& printBand)>;

    TQRBand(TQuickRep* report, TQRBandType type, const QString& name, double height);

    TQRBandType BandType;
    double Height;
    bool Enabled = true;
    bool ForceNewPage = false;
    TQRFrame Frame;
    TQRBandBeforePrintEvent BeforePrint;

    TQuickRep* ParentReport() const;
    // The band printed right after this one, when there is one.
    TQRChildBand* ChildBand() const { return m_child; }
    const std::vector<TQRPrintable*>& Components() const { return m_components; }

    template <class T>
    T* Add(const QString& name)
    {
        T* c = new T(this, name);
        m_components.push_back(c);
        return c;
    }
    TQRLabel* AddLabel(const QString& name, double left, double top, const QString& caption);
    TQRShape* AddShape(const QString& name, TQRShapeType shape, double left, double top, double width, double height);

    // Runs the band's components before printing; returns the height the band takes.
    double prepareToPrint();
    void print(TQRCanvas& canvas, double width, double height);

private:
    friend class TQRChildBand;
    TQRChildBand* m_child = nullptr;
    std::vector<TQRPrintable*> m_components;
};

class TQRChildBand : public TQRBand {
    Q_OBJECT
public:
    TQRChildBand(TQRBand* parent, const QString& name, double height);
    TQRBand* ParentBand() const { return m_parent; }

private:
    TQRBand* m_parent;
};

// A detail band printed once per item of its list; a list of one item prints the band once.
class TQRStringsBand : public TQRBand {
    Q_OBJECT
public:
    TQRStringsBand(TQuickRep* report, const QString& name, double height);
    QStringList Items;
    // The item being printed, and its index from 0.
    QString Item() const { return m_index >= 0 && m_index < Items.size() ? Items[m_index] : QString(); }
    int ItemIndex() const { return m_index; }
    void setItemIndex(int index) { m_index = index; }

private:
    int m_index = -1;
};

// A group header: printed before the first row and whenever Expression gives another value;
// its footer band follows the last row of each group.
class TQRGroup : public TQRBand {
    Q_OBJECT
public:
    TQRGroup(TQuickRep* report, const QString& name, double height);
    std::function<QString()> Expression;
    TQRBand* FooterBand = nullptr;
};

}  // namespace platform
