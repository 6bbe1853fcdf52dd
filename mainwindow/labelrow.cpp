/*
 * Turns the looked-up substance data into plain descriptions of the water-hazard pane and of the
 * danger-label row. The window then draws these descriptions. Text lookups and picture-file checks
 * come in as callbacks, so none of the code here reads a table or the disk itself.
 */
#include "mainwindow/labelrow.h"

#include "core/config.h"
#include "core/regulationlookup.h"

#include <algorithm>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

template <size_t N>
bool listed(const std::array<QString, N>& list, const QString& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Drops every parenthesis and the surrounding spaces, so "(6.1) " becomes "6.1".
QString bareLabel(const QString& label)
{
    return QString(label).remove(u'(').remove(u')').trimmed();
}

bool isShunting(const QString& label)
{
    return label == u"13"_s || label == u"15"_s;
}

}  // namespace

// A non-zero WGK class decides on its own: wgk "2" gives caption "WGK2", hint SB19WGK and an
// applying mark. Otherwise the mark applies when the UN number is listed, when there is an
// environmental hazard ("N" among the first four symbols, an environmental R phrase or a listed UN
// number), or when an IMDG row marks a marine pollutant. When the mark does not apply and wgk is
// "0", the pane shows "WGK0" with hint SB19No. In every other case it keeps SB19Unknown and an
// empty caption.
TWaterHazard WaterHazardState(const QStringList& chemSymbols, const QString& rPhrases, const QString& un,
                              const QString& wgk, bool imdgFound, const QString& imdgP4)
{
    TWaterHazard state;
    state.hintKey = u"SB19Unknown"_s;
    state.environmentHazard = chemSymbols.mid(0, 4).contains(u"N"_s) || core::HasEnvironmentPhrase(rPhrases) ||
                              listed(core::EnvironmentHazardUN, un);
    if (!wgk.isEmpty() && wgk != u"0"_s) {
        state.caption = u"WGK"_s + wgk;
        state.hintKey = u"SB19WGK"_s;
        state.markApplies = true;
        return state;
    }
    state.markApplies = listed(core::WaterHazardUN, un) || state.environmentHazard ||
                        (imdgFound && core::IsMarinePollutant(imdgP4));
    if (state.markApplies) {
        state.hintKey = u"SB19SpecLit"_s;
    } else if (wgk == u"0"_s) {
        state.hintKey = u"SB19No"_s;
        state.caption = u"WGK0"_s;
    }
    return state;
}

// The parentheses and dots are removed, and shunting labels get "+" off road. On rail, "(13)"
// becomes "z13+.gif". In any regime, "6.1" becomes "z61.gif".
QString LabelPictureName(const QString& label, int regime)
{
    QString bare = bareLabel(label);
    if (isShunting(bare) && regime != 0)
        bare += u'+';
    return u"z"_s + bare.remove(u'.') + u".gif"_s;
}

// Works in two passes. The first copies at most five label items into slots and sets their
// captions. It expands "5.2" into the old and new pictures, and gives item "77" its paragraph. The
// second sets each slot's code and picture, plus the class-1 overlay. It also collects the kept
// pictures in drawing order.
TLabelRow BuildLabelRow(const TLabelRowInput& input, const std::function<QString(const QString&)>& text,
                        const std::function<bool(const QString&)>& pictureExists)
{
    TLabelRow row;
    auto& places = row.places;
    std::array<QString, 5> labels;
    int i = -1;
    for (const QString& item : input.labelList) {
        // i starts at -1 and is the index of the last filled slot. Stopping once it reaches 4 caps
        // the row at five slots.
        if (i >= 4)
            break;
        labels[size_t(++i)] = item;
        if (item == u"5.2"_s) {
            // For yearIndex 4, "5.2" shows only the new picture, without a caption. For any other
            // year the old label takes this slot with its caption, and the new one takes the next
            // slot if one is left.
            if (input.yearIndex == 4) {
                labels[size_t(i)] = u"52_new"_s;
                places[size_t(i)].caption.clear();
            } else {
                places[size_t(i)].caption = text(u"SBZ52old"_s);
                // The old label's caption is shown too: it is what tells the two pictures apart.
                places[size_t(i)].captionVisible = true;
                if (i < 4) {
                    labels[size_t(++i)] = u"52_new"_s;
                    places[size_t(i)].caption = text(u"SBZ52new"_s);
                }
            }
        }
        TLabelSlot& slot = places[size_t(i)];
        slot.captionVisible = true;
        if (item == u"77"_s) {
            if (input.environmentHazard) {
                slot.paragraph = u"2.2.9.1.10"_s;
            } else {
                slot.warningCaption = true;
                slot.caption = slot.hint = text(u"S77ADRHint"_s + core::RegulationSetPrefixes[size_t(input.regime)]);
                slot.paragraph = u"2.2.9.1.10.1.2"_s;
            }
        }
    }

    // For the combined texts "4.1+1" and "5.2+1", slot 0 carries the whole text as its code and
    // slot 1 gets an empty code. All other slots use their own label.
    const bool wholeText = input.labelsText == u"4.1+1"_s || input.labelsText == u"5.2+1"_s;
    int j = 0;
    for (int p = 0; p <= i; ++p) {
        TLabelSlot& slot = places[size_t(p)];
        slot.code = !wholeText ? labels[size_t(p)] : p == 0 ? input.labelsText : p == 1 ? QString() : labels[size_t(p)];
        const QString label = bareLabel(labels[size_t(p)]);
        // On road, shunting labels get a code but no picture. A label whose file is missing gets
        // no picture either.
        if (isShunting(label) && input.regime == 0)
            continue;
        const QString file = LabelPictureName(label, input.regime);
        if (!pictureExists(file))
            continue;
        slot.picture = file;
        slot.shunting = isShunting(label);
        if (label.startsWith(u'1') && input.substanceClass == u"1"_s && !slot.shunting) {
            if (label == u"1"_s)
                slot.overlay = {input.firstClassCode, 40, 76, 58};
            else if (label == u"1.4"_s || label == u"1.5"_s || label == u"1.6"_s)
                slot.overlay = {input.firstClassCode.mid(3, 1), 50, 65, 57};
        }
        // The new 5.2 picture sets the shown flag at the current drawing position only in year
        // index 4. It is not stored in pictures and j does not advance, so the next kept picture
        // takes that position.
        if (file == u"z52_new.gif"_s) {
            row.shown[size_t(j)] = input.yearIndex == 4;
            continue;
        }
        row.pictures[size_t(j)] = file;
        row.shown[size_t(j)] = true;
        ++j;
    }
    return row;
}

}  // namespace mainwindow
