// The main window of Velmar. It is made on what the start-up (mainwindow/startup.h) prepared, its
// first activation lays it out for the screen and shows the last substance, and its destruction
// writes the user's settings back.
#pragma once

#include "mainwindow/commandline.h"
#include "mainwindow/provisionpages.h"
#include "mainwindow/startup.h"
#include "platform/form.h"

#include <QBitmap>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolButton;

namespace controls {
class TAComboBox;
class THtmlHelp;
class TLittleCheckBox;
class TScaleForm;
}

namespace consignment {
class TdmNL;
}

namespace core {
class Tdm;
struct TRunState;
}

namespace platform {
class BrowserView;
}

namespace mainwindow {

class TStatusBar;
class TSubstanceNavigator;
struct TSafeDistances;

class TfrmADR : public platform::TMainForm {
    Q_OBJECT
public:
    // `run` is the program's run state (the one Run() gives), `dm` holds the texts and tables the
    // start-up opened; the window takes over taAdr's scrolling.
    TfrmADR(core::TRunState& run, core::Tdm& dm, const TStartResult& start, QWidget* parent = nullptr);
    ~TfrmADR() override;

    // 0 until the first activation has laid out the window, then 1: the answer to WM_QUERYREADY.
    qint32 Ready() const { return m_ready; }

    void ApplyAvailability();
    void LocalizeCaptions(const QString& language);
    // Shared handler of the regime buttons, the year-menu items and the year list.
    void cbVersionChange(QObject* sender);
    void MarkRegimeButtons();
    void LayoutDangerLabels();
    // Rebuilds the indexes of the user tables, or of every table; false when it failed.
    bool RunReindex(bool allTables);
    // The window answers for the current row of taAdr.
    void taAdrAfterScroll();
    // The key (CISLO + NR) of the current substance; in a year without entries, the one shown before.
    QString CurrentMatter() const;
    // Font size of the classification code after scaling; the panes shrink the code from it.
    int ClassCodeFontSize() const { return m_classCodeFontSize; }
    // The class of the class filter; empty when it is off.
    const QString& ClassFilter() const { return m_classFilter; }

    void UpdateProgress(int maximum, int position);
    // The records data module that the note commands work with; the program block makes it later.
    void SetRecords(consignment::TdmNL& dmNL) { m_dmNL = &dmNL; }
    void btnPDNLClick();
    void Sezamnkladnchlist1Click();
    void miProtKontrVozClick();
    void miSeznamProtokoluClick();
    void miZalohaClick();
    void miObnovaClick();
    void Reindextabuleknkladnchlist1Click();
    void miZONListClick();
    void miZONNewClick();
    void Seznam1Click();  // a new check list
    void Nov1Click();     // the list of check lists
    // The note editor, the address book, the under-limit calculator and the import of notes.
    void Zaloitnovnkladnlist1Click();
    void Zobrazitseznamzkaznk1Click();
    void btnPodlimitClick();
    void miImportClick();

    // Components.
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    controls::TAComboBox* cbTyp = nullptr;
    controls::TAComboBox* cbText = nullptr;
    QToolButton* btnADR = nullptr;
    QToolButton* btnRID = nullptr;
    QButtonGroup* regimeButtons = nullptr;
    QToolButton* btnPredpisy = nullptr;
    QToolButton* btnObaly = nullptr;
    QLabel* lbVersion = nullptr;
    controls::TAComboBox* cbVersion = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel6 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QLineEdit* edNazev = nullptr;
    QList<QToolButton*> flagButtons;  // by Tag: CZ, EN, FR, DE, SK, RID, PL
    QButtonGroup* flagGroup = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* lblTridy = nullptr;
    QLabel* lblKlasKod = nullptr;
    QLabel* lblObalSkup = nullptr;
    QLabel* lblKemKod = nullptr;
    QLabel* lblCislo = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QList<QLabel*> dangerLabels;  // Image1 ... Image5
    QList<QLabel*> labelCaptions;  // lblBZText1 ... lblBZText5
    QStringList LabelCodes;  // of the five places of the label row
    QGroupBox* gbB19 = nullptr;
    QLabel* lblWGK = nullptr;
    QLabel* imgWGK = nullptr;
    QLabel* Label2 = nullptr;
    controls::TAComboBox* cbOznaceni = nullptr;
    // Provision buttons; frmadrprovisions.cpp.
    QToolButton* btnZvlUst = nullptr;
    QToolButton* btnUOSB = nullptr;
    QToolButton* btnZUPPC = nullptr;
    QToolButton* btnZUPPK = nullptr;
    QToolButton* btnZUPLVL = nullptr;
    QToolButton* btnZUPP = nullptr;
    QToolButton* btnDNV = nullptr;
    QToolButton* btnNVMZU = nullptr;
    QToolButton* btnZUPC = nullptr;
    QToolButton* btnZUPB = nullptr;
    // The code lists of the current row that the provision buttons open.
    TProvisionCodes ProvisionCodes;
    bool CarriageProhibited = false;
    // Carriage panes; frmadrcarriage.cpp.
    QList<controls::TLittleCheckBox*> carriageForms;  // cbKus, cbVolne, cbCist, cbPremCist, cbBat
    QToolButton* btnVybava = nullptr;
    QToolButton* btnEXII = nullptr;
    QToolButton* btnEXIII = nullptr;
    QToolButton* btnPodMno = nullptr;
    QToolButton* btnOmezMnoz = nullptr;
    QToolButton* btnVynMno = nullptr;
    QToolButton* btnTunnel = nullptr;
    QToolButton* btnNVMVU = nullptr;
    QToolButton* btnNVMZSN = nullptr;
    QList<QToolButton*> packingButtons;  // btnPPB, btnPPB1, btnPPB2, btnPPB3
    QToolButton* btnTPCV = nullptr;
    QLabel* Label4 = nullptr;
    QToolButton* btnKC1 = nullptr;
    QToolButton* btnKC2 = nullptr;
    QToolButton* btnZkusTlak = nullptr;
    QToolButton* btnPPPC = nullptr;
    // Items of the entry's labels, the water-hazard mark included.
    QStringList LabelList;
    // Pictures of the vehicle marking, made on the first fill and kept.
    QImage HazardPlateBitmap;
    QImage BlankPlateBitmap;
    std::array<QImage, 5> LabelBitmaps;
    QBitmap LabelMask;
    // Substance header, notices, look-up buttons and IMDG pane; frmadrsubstance.cpp.
    QToolButton* btnSynonyma = nullptr;
    QLabel* lblVykricnik = nullptr;
    QLabel* lblPrepZak = nullptr;
    QLabel* lblNoADR = nullptr;
    QLabel* lbl7X = nullptr;
    QToolButton* btnMD2 = nullptr;
    QToolButton* btnErg2 = nullptr;
    QToolButton* btnAssList = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* lblIMDGTrida = nullptr;
    QLabel* lblIMDGVedlNebe = nullptr;
    QLabel* lblIMDGObalSkup = nullptr;
    QLabel* lblIMDGOmez = nullptr;
    QLabel* lblEMS = nullptr;
    QLineEdit* lblPopis = nullptr;
    QString SubstanceClass;
    QStringList ClassCodes;
    QString PackingGroup;
    // The multilateral agreements of the entry that a state of the interface language signed.
    QStringList AgreementIds;
    // The entry of the emergency response guide, or empty.
    QString GuideId;
    // The synonym table, and the assignment list of the standard liquids, hold the entry.
    bool HasSynonyms = false;
    bool InAssignmentList = false;
    // Whether a state of the language signed the agreement (version with the regime letter).
    bool isMDInLang(const QString& version, const QString& id, const QString& language);
    // Chemical-law pane and safe distances; frmadrchem.cpp.
    QGroupBox* GroupBox9 = nullptr;
    QList<QLabel*> chemImages;    // imgChem1 ... imgChem4
    QList<QLabel*> chemCaptions;  // lblChem1 ... lblChem4
    QLabel* Label8 = nullptr;
    QLabel* lblCAS = nullptr;
    QLabel* lblCasNo = nullptr;
    QLabel* LinkLabel1 = nullptr;
    QLabel* lblRVety = nullptr;
    QLabel* lblRVetyNo = nullptr;
    QLabel* LinkLabel2 = nullptr;
    QLabel* lblSVety = nullptr;
    QLabel* lblSVetyNo = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* lblKarc = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblMuta = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* lblRepr = nullptr;
    platform::BrowserView* WebBrowser1 = nullptr;
    QLabel* lblSmallSpills = nullptr;
    QLabel* lblSmallSpillsInfo = nullptr;
    QLabel* lblLargeSpills = nullptr;
    QLabel* lblLargeSpillsInfo = nullptr;
    QLabel* lblFirst = nullptr;
    QLabel* lblThenDay = nullptr;
    QLabel* lblThenNight = nullptr;
    QLabel* lblFirstSmall = nullptr;
    QLabel* lblThenSmallDay = nullptr;
    QLabel* lblThenSmallNight = nullptr;
    QLabel* lblFirstLarge = nullptr;
    QLabel* lblThenLargeDay = nullptr;
    QLabel* lblThenLargeNight = nullptr;
    platform::BrowserView* WebBrowser2 = nullptr;
    // R and S phrases of the row: those of vety.dbf, replaced by chem.dbf's where it has the entry.
    QString RPhrases;
    QString SPhrases;
    // Words 1 to 4 of the row's CHEM column.
    std::array<QString, 4> ChemSymbols;
    // The symbols the R phrases of vety.dbf imply, strongest first.
    std::array<QString, 4> PhraseDerivedSymbols;
    // Hints and symbols of the current vety.dbf row.
    void taVetyAfterScroll();
    TStatusBar* StatusBar1 = nullptr;
    // The search box, history, bookmarks and WM_GOTOSUBSTANCE; null when the start-up ended early.
    TSubstanceNavigator* Navigator = nullptr;
    // Navigation commands, bookmark menus and mark; frmadrnavigation.cpp.
    QToolButton* btnZpet = nullptr;
    QToolButton* btnVpred = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;
    QMenu* PopupMenu1 = nullptr;  // the menu of the substance page
    QAction* Prvnltka1 = nullptr;
    QAction* Dalltka1 = nullptr;
    QAction* Pedchozltka1 = nullptr;
    QAction* Poslednltka1 = nullptr;
    QAction* Najdidal1 = nullptr;
    QMenu* miZal = nullptr;
    QMenu* miZalGo = nullptr;
    QList<QAction*> miZalItems;    // miZal0 ... miZal9: set bookmark n
    QList<QAction*> miZalGoItems;  // miZalGo0 ... miZalGo9: go to bookmark n
    QLabel* imgBook = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QMenu* miLang = nullptr;
    QList<QAction*> languageItems;  // miCzech, miEnglish, miDeutsch, miSlovak, miPoland
    QMenu* miHelp = nullptr;
    QList<QAction*> helpItems;
    QToolButton* btnPDNL = nullptr;
    QMenu* miNL = nullptr;
    QAction* Sezamnkladnchlist1 = nullptr;
    QAction* miZaloha = nullptr;
    QAction* miObnova = nullptr;
    QAction* Reindextabuleknkladnchlist1 = nullptr;
    QMenu* miOtherDocuments = nullptr;
    QAction* miZONList = nullptr;
    QAction* miZONNew = nullptr;
    QMenu* miKontrola = nullptr;
    QAction* Nov1 = nullptr;
    QAction* Seznam1 = nullptr;
    QAction* miProtKontrVoz = nullptr;
    QAction* miSeznamProtokolu = nullptr;
    QAction* Zaloitnovnkladnlist1 = nullptr;
    QAction* Zobrazitseznamzkaznk1 = nullptr;
    QAction* btnPodlimit = nullptr;
    QAction* miImport = nullptr;
    controls::TScaleForm* ScaleForm1 = nullptr;
    controls::THtmlHelp* HtmlHelp1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createComponents();
    void createTopPanel(QWidget* central);
    void createSubstancePage();
    void createLowerPages();
    void createMenus();
    void createAccidentMenu();
    void localizeAccidentMenu(const QString& language);
    void FormCreate(const TStartCommand& command);
    void createCheckMenu();
    void localizeCheckMenu(const QString& language);
    void createProtocolItems();
    void createNoteEditorCommands();
    void translateNoteEditorCommands();
    // Whether a UN number and suffix is hazardous to the environment, for the note reports.
    std::function<bool(const QString&, const QString&)> noteEnvironmentTest();
    void FormActivate();
    void FormResize();
    void PageControl2Change();
    void applyStartRegime(const TStartCommand& command);
    void applyRegimeCaptions();
    void applyYearAndRegimeRules();
    void applyHelp();
    void applyColours();
    void setFlagDown(const QString& nameLanguage);
    void showLastMatter();
    void createNavigation();
    void wireNavigator();
    void localizeNavigation(const QString& language);
    void miZal0Click(int n);
    void markBookmarkItems(int n);
    void updateHistoryButtons();
    void fillBookmarkMark();
    void showBookmarkMark(int n);
    void focusSearchBox();
    void createLabelPanes();
    void fillLabelRow();
    void layoutLabelCaptions();
    void createProvisionButtons();
    void fillProvisionButtons();
    QToolButton*& provisionButton(TProvisionButton button);
    void provisionButtonClick(TProvisionButton button);
    void createCarriagePanes();
    void localizeCarriagePanes(const QString& language);
    void fillCarriagePanes();
    void drawMarkingPlates();
    // Substance header, notices, look-up buttons and IMDG pane; frmadrsubstance.cpp.
    void createSubstanceHeader();
    void localizeSubstanceHeader(const QString& language);
    void fillSubstanceHeader();
    void fillSubstanceDetails();
    void clearSubstanceHeader();
    void createChemPanes();
    void localizeChemCaptions(const QString& language);
    void localizeHelpWindow(const QString& language);
    void localizeProtocolItems(const QString& language);
    void fillChemLaw();
    void LoadChemRecord(const QString& year, const QString& un);
    QString ShowChemSymbol(const QString& symbol, QLabel* image);
    void fillChemPages();
    void fillSafeDistances();
    void clearChemPanes();
    void WebBrowser1BeforeNavigate2(const QString& target);
    void WebBrowser2BeforeNavigate2(const QString& target);
    QString distancePictureUrl(const QString& languageColumn, int languageIndex, const TSafeDistances& distances);
    void StatusBar1DrawPanel(QPainter& painter, int panel, const QRect& rect);
    void btnADRMouseUp(QToolButton* button);
    void miCzechClick(QAction* item);
    void btnLangCZ1Click(int tag);
    // The commands that start the viewers, and which of them the installation offers; frmadrcommands.cpp.
    void createCommands();
    void applyCommandAvailability();
    // Captions too long for their place in the language shown shrink until they fit.
    void fitCaptions();
    void openRegulation(const QString& paragraph);
    void openPackaging(const QString& code);
    void log(const QString& text) const;
    // Runs a handler's work at the edge of the event loop (core/handleredge.h).
    void guarded(const std::function<void()>& handler);
    QString text(const QString& key, const QString& lineBreak = {}) const;

    core::TRunState& m_run;
    core::Tdm& m_dm;
    consignment::TdmNL* m_dmNL = nullptr;
    qint32 m_ready = 0;
    bool m_firstActivationDone = false;
    QString m_classFilter;
    int m_classCodeFontSize = 0;
    // The key (CISLO + NR) of the last entry the panes showed.
    QString m_shownMatter;
    // Design places of the label row (GroupBox2) and the water-hazard group (gbB19) beside it.
    static constexpr int LabelGroupDesignLeft = 8;
    static constexpr int LabelGroupDesignWidth = 410;
    static constexpr int WaterGroupDesignLeft = 426;
    // The classification block sits on the leak page's column; where each of its controls stands on
    // the substance page.
    bool m_blockShifted = false;
    struct TDesignPlace {
        QWidget* parent;
        QRect geometry;
    };
    QList<TDesignPlace> m_blockDesign;
    // The last distance picture drawn and what it shows: most entries show the same empty one.
    QString m_distancePictureKey;
    QString m_distancePictureUrl;
};

}  // namespace mainwindow
