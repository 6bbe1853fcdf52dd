// Scales its owner form, with the controls on it, by a percentage: positions, sizes and the fonts of
// labels, price edits and buttons; the form's font carries the rest. A control whose Tag is -9999 is
// left alone, with everything inside it.
#pragma once

#include <QObject>
#include <QWidget>

namespace controls {

constexpr int kNoScaleTag = -9999;

// Products are cut to whole numbers, as the stored layouts were made with.
int scaleValue(int value, double factor);

// Scales the controls placed on parent (not parent itself).
void scaleControls(QWidget* parent, double factor);
// Scales the controls of a form, then its font.
void scaleForm(QWidget* form, double factor);

class TScaleForm : public QObject {
    Q_OBJECT
public:
    explicit TScaleForm(QWidget* owner);

    bool AutoScale() const { return m_autoScale; }
    // A change resets ScaleFactor to 100 without rescaling.
    void SetAutoScale(bool autoScale);
    bool AutoFormScale() const { return m_autoFormScale; }
    void SetAutoFormScale(bool autoFormScale);
    int ScaleFactor() const { return m_scaleFactor; }
    // With AutoScale, takes the form back to its design size, then to the new percentage.
    void SetScaleFactor(int percent);

private:
    QWidget* m_owner;
    int m_scaleFactor = 100;
    bool m_autoScale = false;
    bool m_autoFormScale = false;
};

}  // namespace controls
