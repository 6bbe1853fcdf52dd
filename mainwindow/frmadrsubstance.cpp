// The substance header of the main window: UN number, class, classification code, packing group,
// hazard number and name; the notices of the entry; the synonym, assignment-list, agreement and
// emergency-guide buttons; and the IMDG pane.
#include "mainwindow/frmadr.h"

#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/cachedpicture.h"
#include "mainwindow/pictureglyph.h"
#include "mainwindow/provisionbuttons.h"
#include "mainwindow/substanceheader.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

using TKey = std::initializer_list<std::pair<QString, QString>>;

// Puts the table in key-setting mode and writes each key field as a string, in the order given.
// gotoKey and the nearest-match scans below rely on it.
void setKey(platform::TTable& table, TKey key)
{
    table.SetKey();
    for (const auto& [field, value] : key)
        table.FieldByName(field)->SetAsString(value);
}

// The found flag decides presence for the synonyms, the IMDG pane, the guide and the packing-group
// hint.
bool gotoKey(platform::TTable& table, TKey key)
{
    setKey(table, key);
    return table.GotoKey();
}

// True when every key field of the current record equals its value as a string. An empty key
// matches any record. The scans use this to stop at the first record outside the key.
bool matches(const platform::TTable& table, TKey key)
{
    for (const auto& [field, value] : key)
        if (table.FieldByName(field)->AsString() != value)
            return false;
    return true;
}

// A column of a regime the table may lack reads as empty.
QString column(const platform::TTable& table, const QString& name)
{
    const platform::TField* field = table.FindField(name);
    return field ? field->AsString() : QString();
}

// A missing column reads as false, just as column() reads it as empty.
bool flag(const platform::TTable& table, const QString& name)
{
    const platform::TField* field = table.FindField(name);
    return field && field->AsBoolean();
}

// The number RegVersions holds for the current version index. The assignment-list, synonym and
// IMDG lookups use it as VERSION; the other lookups use the row's own VERSION.
QString shownYear()
{
    return QString::number(core::RegVersions[core::Run().RegVersionIndex]);
}

// Draws the value box, the button's caption and an optional picture from the images folder into
// one pixmap, then sets it as the icon at its own size. An empty picture name passes a null
// pixmap.
void setPictureGlyph(QToolButton* button, const QString& value, int boxWidth, const QString& picture)
{
    const QPixmap block = picture.isEmpty() ? QPixmap() : CachedPicture(core::Run().ProgramDir + u"images/"_s + picture);
    const QPixmap glyph = PictureGlyph(value, boxWidth, button->size(), button->font(),
                                       button->palette().color(QPalette::Button), block, button->text());
    button->setIcon(glyph);
    button->setIconSize(glyph.size());
}

}  // namespace

void TfrmADR::createSubstanceHeader()
{
    // Icon-only buttons show nothing but the glyph that setPictureGlyph draws.
    const auto button = [](QToolButton* b, int x, int y, int w, int h) {
        b->setGeometry(x, y, w, h);
        // The caption is drawn into the glyph, beside the value box.
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return b;
    };
    btnSynonyma = CreateComponent<QToolButton>(u"btnSynonyma"_s, TabSheet4);
    btnSynonyma->setGeometry(702, 8, 70, 26);
    lblVykricnik = CreateComponent<QLabel>(u"lblVykricnik"_s, TabSheet4);
    lblVykricnik->setGeometry(154, 36, 16, 20);
    lblVykricnik->setText(u"!"_s);
    lblVykricnik->setStyleSheet(u"color: red; font-weight: bold; font-size: 14pt"_s);
    // The notices start hidden; fillSubstanceDetails shows them for each row.
    lblVykricnik->hide();
    lblPrepZak = CreateComponent<QLabel>(u"lblPrepZak"_s, TabSheet4);
    lblPrepZak->setGeometry(176, 36, 150, 16);
    lblNoADR = CreateComponent<QLabel>(u"lblNoADR"_s, TabSheet4);
    lblNoADR->setGeometry(330, 36, 150, 16);
    for (QLabel* notice : {lblPrepZak, lblNoADR}) {
        notice->setStyleSheet(u"color: red; font-weight: bold"_s);
        notice->hide();
    }

    lbl7X = CreateComponent<QLabel>(u"lbl7X"_s, GroupBox2);
    lbl7X->setTextFormat(Qt::RichText);
    lbl7X->setAlignment(Qt::AlignCenter);
    lbl7X->setWordWrap(true);
    lbl7X->hide();
    // A click on the link opens the regulation at the paragraph named in the href.
    connect(lbl7X, &QLabel::linkActivated, this, [this](const QString& paragraph) { guarded([&] { openRegulation(paragraph); }); });

    btnMD2 = button(CreateComponent<QToolButton>(u"btnMD2"_s, TabSheet4), 554, 120, 218, 30);
    btnErg2 = button(CreateComponent<QToolButton>(u"btnErg2"_s, TabSheet4), 554, 152, 218, 30);
    // btnAssList keeps the default style, so its text shows as plain text.
    btnAssList = CreateComponent<QToolButton>(u"btnAssList"_s, TabSheet4);
    btnAssList->setGeometry(608, 44, 164, 32);

    GroupBox1 = CreateComponent<QGroupBox>(u"GroupBox1"_s, TabSheet4);
    GroupBox1->setGeometry(554, 186, 218, 108);
    QFont small = GroupBox1->font();
    small.setPointSize(8);
    QFont bold = small;
    bold.setBold(true);
    // Caption and value bind by reference to the members, so the loop's assignments set the
    // members themselves.
    struct TImdgPlace {
        QLabel*& caption;
        const char16_t* captionName;
        QLabel*& value;
        const char16_t* valueName;
        int x, y, captionWidth, valueWidth;
    };
    // Each value sits one pixel right of its caption. Example: Label12 at x 110 with width 60 puts
    // lblIMDGObalSkup at x 171 with width 44.
    const TImdgPlace places[] = {
        {Label9, u"Label9", lblIMDGTrida, u"lblIMDGTrida", 4, 18, 50, 50},
        {Label12, u"Label12", lblIMDGObalSkup, u"lblIMDGObalSkup", 110, 18, 60, 44},
        {Label10, u"Label10", lblIMDGVedlNebe, u"lblIMDGVedlNebe", 4, 36, 110, 96},
        {Label13, u"Label13", lblIMDGOmez, u"lblIMDGOmez", 4, 54, 70, 30},
        {Label14, u"Label14", lblEMS, u"lblEMS", 110, 54, 34, 70},
    };
    for (const TImdgPlace& place : places) {
        place.caption = CreateComponent<QLabel>(QString::fromUtf16(place.captionName), GroupBox1);
        place.caption->setGeometry(place.x, place.y, place.captionWidth, 16);
        place.caption->setFont(small);
        place.value = CreateComponent<QLabel>(QString::fromUtf16(place.valueName), GroupBox1);
        place.value->setGeometry(place.x + place.captionWidth + 1, place.y, place.valueWidth, 16);
        place.value->setFont(bold);
    }
    // Read-only line edit. The fill code puts its cursor at 0 so a long remark shows from its
    // start.
    lblPopis = CreateComponent<QLineEdit>(u"lblPopis"_s, GroupBox1);
    lblPopis->setGeometry(4, 76, 210, 24);
    lblPopis->setFont(small);
    lblPopis->setReadOnly(true);
}

// Takes its texts straight from taLang in the given language. Hints get a CRLF line break.
void TfrmADR::localizeSubstanceHeader(const QString& language)
{
    const auto lang = [&](const QString& key, const QString& lineBreak = {}) {
        return core::LangText(m_dm.taLang, key, u"main"_s, language, lineBreak);
    };
    btnSynonyma->setText(lang(u"SSynonyms"_s));
    btnSynonyma->setToolTip(lang(u"SSynonymsHint"_s));
    btnMD2->setText(lang(u"SMD"_s, u"\r\n"_s));
    btnMD2->setToolTip(lang(u"SMDHint"_s, u"\r\n"_s));
    btnAssList->setText(lang(u"SAssList"_s));
    btnAssList->setToolTip(lang(u"SAssListHint"_s));
    GroupBox1->setTitle(lang(u"SIMDGCode"_s));
    // Label12 gets a caption but no hint, so it stands outside the pair loop.
    Label12->setText(lang(u"SIMDGCaseClass"_s));
    const std::pair<QLabel*, const char16_t*> captions[] = {
        {Label9, u"SIMDGClass"}, {Label10, u"SIMDGSecDanger"}, {Label13, u"SIMDGStint"}, {Label14, u"SIMDGEmS"}};
    // The hints match the captions by index; both arrays hold four entries.
    const char16_t* hints[] = {u"SIMDGClassHing", u"SIMDGSecDangerHint", u"SIMDGStintHint", u"SIMDGEmSHint"};
    for (size_t i = 0; i < std::size(captions); ++i) {
        captions[i].first->setText(lang(QString::fromUtf16(captions[i].second)));
        captions[i].first->setToolTip(lang(QString::fromUtf16(hints[i]), u"\r\n"_s));
    }
    lblPopis->setToolTip(lang(u"SIMDG17Hint"_s));
    // The regime's own notices, so that a new language does not wait for the next regime switch.
    lblNoADR->setText(lang(u"SNo"_s + core::RegulationSetNames[m_run.RegulationSetIndex]));
    lblPrepZak->setText(lang(u"STransportDeny"_s + core::RegulationSetLetters[m_run.RegulationSetIndex]));
}

// Goes to the first taMDStaty record for the version and id, then walks the records that share
// that key, looking for a STAT equal to the language. Returns false when the key is absent or no
// record in the run matches.
bool TfrmADR::isMDInLang(const QString& version, const QString& id, const QString& language)
{
    platform::TTable& staty = m_dm.taMDStaty;
    const TKey key = {{u"VERSION"_s, version}, {u"ID"_s, id}};
    if (!gotoKey(staty, key))
        return false;
    for (; !staty.Eof() && matches(staty, key); staty.Next())
        if (staty.FieldByName(u"STAT"_s)->AsString() == language)
            return true;
    return false;
}

// Reads the current taAdr row into the header and into SubstanceClass, ClassCodes, PackingGroup,
// AgreementIds and InAssignmentList. fillSubstanceDetails reads these members, so it must run
// after this.
void TfrmADR::fillSubstanceHeader()
{
    platform::TTable& adr = m_dm.taAdr;
    const int regime = m_run.RegulationSetIndex;
    const QString year = shownYear();
    const QString un = adr.FieldByName(u"CISLO"_s)->AsString();
    const QString nr = adr.FieldByName(u"NR"_s)->AsString();
    const QString rowVersion = adr.FieldByName(u"VERSION"_s)->AsString();

    lblCislo->setText(un);
    SubstanceClass = adr.FieldByName(u"P3A"_s)->AsString();
    // Takes the space-separated words of P3B, at most the first 20. Example: " F1  T " gives F1
    // and T.
    ClassCodes = adr.FieldByName(u"P3B"_s)->AsString().trimmed().split(u' ', Qt::SkipEmptyParts).mid(0, 20);
    PackingGroup = adr.FieldByName(u"P4"_s)->AsString();

    // The column is P20 plus the regime's prefix; a table without it yields an empty hazard
    // number.
    const QString hazardNumber = column(adr, u"P20"_s + core::RegulationSetPrefixes[size_t(regime)]);
    lblKemKod->setText(
        HazardNumberCaption(SubstanceClass, regime, ClassCodes, hazardNumber, IsCarriageProhibited(adr, regime)));

    const auto name = [&](const QString& language) {
        // The name columns are named by language and hold encoded text, decoded through cm1.
        return m_dm.cm1.DecodeString(adr.FieldByName(language)->AsString()).trimmed();
    };
    QString shownName = name(m_run.NameLanguage);
    // The rail list names only what differs from the Czech name.
    if (m_run.NameLanguage == u"RID"_s && shownName.isEmpty())
        shownName = name(u"CZ"_s);
    edNazev->setText(shownName);
    edNazev->setCursorPosition(0);

    bool assignmentListed = false;
    platform::TTable& assignment = m_dm.ta411196;
    const TKey assignmentKey = {
        {u"VERSION"_s, year}, {u"CISLO"_s, un}, {u"TRIDA"_s, SubstanceClass}, {u"KLAS_KOD"_s, ClassCodes.value(0)}};
    setKey(assignment, assignmentKey);
    // Reading goes on only while the record matches all four key fields. It stops at the first
    // record whose OBAL_SKUP AssignmentListHasGroup accepts for the packing group.
    assignment.GotoNearest();
    for (; !assignment.Eof() && matches(assignment, assignmentKey) && !assignmentListed; assignment.Next())
        assignmentListed = AssignmentListHasGroup(assignment.FieldByName(u"OBAL_SKUP"_s)->AsString(), PackingGroup);
    InAssignmentList = assignmentListed;

    // The agreement version is the row's VERSION followed by the regime letter.
    const QString mdVersion = rowVersion + core::RegulationSetLetters[size_t(regime)];
    platform::TTable& latky = m_dm.taMDLatky;
    QList<TAgreementRow> agreements;
    const TKey agreementKey = {{u"VERSION"_s, mdVersion}, {u"CISLO"_s, un}};
    setKey(latky, agreementKey);
    latky.GotoNearest();
    for (; !latky.Eof() && matches(latky, agreementKey); latky.Next())
        agreements.append({latky.FieldByName(u"NR"_s)->AsString(), latky.FieldByName(u"ID"_s)->AsString()});
    // TakeAgreements receives every agreement row for the UN number, the row's NR, and a test of
    // whether an agreement exists in the interface language.
    AgreementIds = TakeAgreements(agreements, nr,
                                  [&](const QString& id) { return isMDInLang(mdVersion, id, m_run.UILanguage); });
    btnMD2->setText(text(u"SMD"_s, u"\r\n"_s));
    // Draws the first agreement id, or an empty value when none, in a 70-pixel box with no
    // picture.
    setPictureGlyph(btnMD2, AgreementIds.value(0), 70, {});
}

// Fills the rest of the header from the same row and members as fillSubstanceHeader. It also reads
// LabelCodes and dangerLabels, so the label row must be filled first.
void TfrmADR::fillSubstanceDetails()
{
    platform::TTable& adr = m_dm.taAdr;
    const int regime = m_run.RegulationSetIndex;
    const QString year = shownYear();
    const QString un = adr.FieldByName(u"CISLO"_s)->AsString();
    const QString rowVersion = adr.FieldByName(u"VERSION"_s)->AsString();
    const QString language = m_run.UILanguage;

    // The row counts as radioactive when the first label code is 7X. Then lbl7X takes the first
    // label's place with a link to 5.1.5.3.4, and that picture hides. Otherwise the picture shows
    // only when the regime has label slots.
    const bool radioactive = LabelCodes.value(0) == u"7X"_s;
    lbl7X->setGeometry(dangerLabels[0]->geometry());
    lbl7X->setText(text(u"SSee"_s) + u" <a href=\"5.1.5.3.4\">5.1.5.3.4</a>"_s);
    lbl7X->setVisible(radioactive);
    dangerLabels[0]->setVisible(!radioactive && core::LabelSlotCounts[size_t(regime)] > 0);

    const TSubstanceFlags flags{flag(adr, u"CHYBA"_s), flag(adr, u"ADRDENY"_s), flag(adr, u"ADRNO"_s),
                                flag(adr, u"RIDDENY"_s), flag(adr, u"RIDNO"_s)};
    // The notices come from five flag columns, the regime, the language index, and whether the
    // shown version is the product year.
    const TSubstanceNotices notices =
        SubstanceNotices(flags, regime, m_run.LanguageIndex, m_run.RegVersionIndex == core::ProductYearIndex);
    lblVykricnik->setVisible(notices.wrongName);
    lblVykricnik->setToolTip(notices.wrongName ? text(u"SRightName"_s) : QString());
    lblPrepZak->setVisible(notices.prohibited);
    lblNoADR->setVisible(notices.notSubject);

    lblTridy->setText(SubstanceClass);
    lblTridy->setToolTip(core::FieldByVersionId(m_dm.taP3A, SubstanceClass, language, rowVersion));
    const TClassCodeText classCode = ClassCodeText(
        ClassCodes, [&](const QString& item) { return core::ExpandLangTags(m_dm.taLang, item, u"main"_s, language); },
        [&](const QString& item) {
            return core::FormatClassCodeLine(m_dm.taP3B, SubstanceClass, item, language, rowVersion, true);
        });
    lblKlasKod->setText(classCode.caption);
    lblKlasKod->setToolTip(classCode.hint);
    QFont classFont = lblKlasKod->font();
    // The size comes from the caption and m_classCodeFontSize, kept at least 1.
    classFont.setPointSize(std::max(1, ClassCodePointSize(classCode.caption, m_classCodeFontSize)));
    lblKlasKod->setFont(classFont);
    lblObalSkup->setText(PackingGroup);
    // The hint is the language column of the taP04 record for the row version, class and packing
    // group, or empty without one.
    lblObalSkup->setToolTip(gotoKey(m_dm.taP04, {{u"VERSION"_s, rowVersion}, {u"TRIDA"_s, SubstanceClass},
                                                 {u"OBAL_SKUP"_s, PackingGroup}})
                                ? column(m_dm.taP04, language)
                                : QString());
    lblKemKod->setToolTip(core::FieldByVersionId(
        m_dm.taP20, column(adr, u"P20"_s + core::RegulationSetPrefixes[size_t(regime)]), language, rowVersion));

    // Only presence matters here: a synonym record for the shown year and UN number.
    HasSynonyms = gotoKey(m_dm.taSynonym, {{u"VERSION"_s, year}, {u"ID"_s, un}});

    // Cleared first, so a UN number missing from the IMDG table leaves the pane empty instead of
    // showing the previous row.
    for (QLabel* value : {lblIMDGTrida, lblIMDGVedlNebe, lblIMDGObalSkup, lblIMDGOmez, lblEMS})
        value->clear();
    lblPopis->clear();
    platform::TTable& imdg = m_dm.taIMDG;
    if (gotoKey(imdg, {{u"VERSION"_s, year}, {u"CISLO"_s, un}})) {
        lblIMDGTrida->setText(imdg.FieldByName(u"P3"_s)->AsString());
        lblIMDGVedlNebe->setText(imdg.FieldByName(u"P4"_s)->AsString());
        lblIMDGObalSkup->setText(imdg.FieldByName(u"P5"_s)->AsString());
        const QString limitedQuantity = imdg.FieldByName(u"P7"_s)->AsString();
        lblIMDGOmez->setText(core::ExpandLangTags(m_dm.taLang, limitedQuantity, u"IMDG"_s, language));
        lblEMS->setText(imdg.FieldByName(u"P15"_s)->AsString());
        // The remarks column depends on the language. A missing column reads as empty; the text is
        // decoded through cm1.
        lblPopis->setText(m_dm.cm1.DecodeString(column(imdg, ImdgRemarksColumn(language))).trimmed());
        lblPopis->setCursorPosition(0);
    }

    // Matches on row version, UN number and NR. Without a match, GuideId and the hint are empty,
    // yet the glyph is still drawn with its picture.
    const bool guide = gotoKey(m_dm.taERGLatky, {{u"VERSION"_s, rowVersion}, {u"CISLO"_s, un},
                                                 {u"NR"_s, adr.FieldByName(u"NR"_s)->AsString()}});
    GuideId = guide ? m_dm.taERGLatky.FieldByName(u"ID"_s)->AsString() : QString();
    btnErg2->setToolTip(guide ? text(u"SERGHint"_s, u"\r\n"_s) + u" - "_s + GuideId : QString());
    setPictureGlyph(btnErg2, GuideId, 60, u"erg3.bmp"_s);

    // Adding to a note is allowed only when the notices permit it.
    btnPDNL->setEnabled(notices.addToNote);

    QFont nameFont = edNazev->font();
    // Sized from the name that fillSubstanceHeader put in the edit and from the edit's width.
    nameFont.setPointSize(NameFontSize(edNazev->text(), edNazev->width()));
    edNazev->setFont(nameFont);
}

// Resets the controls and members that the fill methods set. The glyph buttons are redrawn with
// empty values rather than cleared, so their captions and the erg picture remain.
void TfrmADR::clearSubstanceHeader()
{
    for (QLabel* value : {lblCislo, lblTridy, lblKlasKod, lblObalSkup, lblKemKod, lblIMDGTrida, lblIMDGVedlNebe,
                          lblIMDGObalSkup, lblIMDGOmez, lblEMS}) {
        value->clear();
        value->setToolTip({});
    }
    edNazev->clear();
    lblPopis->clear();
    SubstanceClass.clear();
    ClassCodes.clear();
    PackingGroup.clear();
    AgreementIds.clear();
    GuideId.clear();
    HasSynonyms = false;
    InAssignmentList = false;
    LabelCodes.clear();
    for (QWidget* notice : {static_cast<QWidget*>(lblVykricnik), static_cast<QWidget*>(lblPrepZak),
                            static_cast<QWidget*>(lblNoADR), static_cast<QWidget*>(lbl7X)})
        notice->hide();
    btnPDNL->setEnabled(false);
    btnErg2->setToolTip({});
    setPictureGlyph(btnMD2, {}, 70, {});
    setPictureGlyph(btnErg2, {}, 60, u"erg3.bmp"_s);
}

}  // namespace mainwindow
