// What the substance page shows of the danger labels: the water-hazard pane (class, hint, whether
// the mark applies) and the row of up to five label pictures with captions, hints, the paragraphs
// their captions open and the class-1 text printed on the picture. Plain data; the window draws it.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace mainwindow {

struct TWaterHazard {
    bool environmentHazard = false;  // hazardous to the environment
    bool markApplies = false;        // the water-hazard mark (label item "77") is shown
    QString caption;                 // "WGK" + class, or empty
    QString hintKey;                 // LANG key of the pane's hint, section main
    bool operator==(const TWaterHazard&) const = default;
};

// chemSymbols: the four words of CHEM; rPhrases: the entry's R phrases; imdgP4: column 4 of the
// entry's IMDG row, with imdgFound false when it has none.
TWaterHazard WaterHazardState(const QStringList& chemSymbols, const QString& rPhrases, const QString& un,
                              const QString& wgk, bool imdgFound, const QString& imdgP4);

// Text printed on a class-1 label: the classification code under the bomb of label 1, the
// compatibility group under the figure of labels 1.4 to 1.6.
struct TLabelOverlay {
    QString text;
    int left = 0;    // rectangle the text is clipped to
    int right = 0;
    int centre = 0;  // x = centre - text width div 2
    bool operator==(const TLabelOverlay&) const = default;
};

struct TLabelSlot {
    QString code;       // as other views read it (LabelCodes)
    QString caption;
    QString hint;
    QString paragraph;  // opened by a click on the caption
    bool captionVisible = false;
    bool warningCaption = false;  // red, bottom-aligned, hand cursor: the water-hazard notice
    QString picture;    // file in images/, empty when the slot shows none
    bool shunting = false;        // rail and inland-waterway shunting labels, drawn without the mask
    TLabelOverlay overlay;
};

struct TLabelRow {
    std::array<TLabelSlot, 5> places;
    // The pictures kept for the vehicle marking, in drawing order, and their shown flags.
    std::array<QString, 5> pictures;
    std::array<bool, 5> shown{};
};

// The label file of a label: "6.1" gives z61.gif, on rail and inland waterways "13" gives z13+.gif.
QString LabelPictureName(const QString& label, int regime);

struct TLabelRowInput {
    QStringList labelList;  // items of the labels text (with "77" when the mark applies)
    QString labelsText;     // column P5 + regime suffix, without "+77"
    QString substanceClass;
    QString firstClassCode;
    int regime = 0;
    int yearIndex = 4;
    bool environmentHazard = false;
};

// text(key): LANG text of section main. pictureExists(file): the file is in images/.
TLabelRow BuildLabelRow(const TLabelRowInput& input, const std::function<QString(const QString&)>& text,
                        const std::function<bool(const QString&)>& pictureExists);

}  // namespace mainwindow
