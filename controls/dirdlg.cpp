/*
 * Offers a tool dialog with a directory list, a drive combo box tied to it, and Select and Back
 * buttons. The constructor builds the widgets, starts at the current directory and then, in
 * FormCreate, restores the stored position and size. The destructor writes them back under the
 * same key. TDirectoryDialog owns one form: SetDirectory shortens a path to a folder that exists
 * and shows it, and Execute copies the list's directory only when the dialog is accepted.
 */
#include "controls/dirdlg.h"

#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace controls {

namespace {

const QString kKey = QStringLiteral("Software\\DirDlg");
constexpr int kDesignWidth = 291;
constexpr int kDesignHeight = 312;

// An absent, empty or non-numeric entry gives the default.
int readInteger(const platform::TRegistry& reg, const QString& name, int defaultValue)
{
    bool ok = false;
    const int value = reg.ReadString(name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

// Relative paths are resolved against the program's folder, not the current directory.
QString inProgramFolder(const QString& path)
{
    return QDir::isAbsolutePath(path) ? path : QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

}  // namespace

// Drops trailing components until a folder exists. With "a/b/c" and only "a" present, it tries
// "a/b/" and then returns "a/". An empty path, or one with no separator left, gives the current
// directory.
QString existingFolder(const QString& path)
{
    QString value = path;
    while (value.isEmpty() || !QFileInfo(inProgramFolder(value)).isDir()) {
        // Cut after the last separator that stands before the final character.
        const qsizetype cut = value.left(value.size() - 1).lastIndexOf(u'/');
        if (value.isEmpty() || cut < 0)
            return QDir::currentPath();
        value = value.left(cut + 1);
    }
    return value;
}

TDirectoryForm::TDirectoryForm(QWidget* parent) : platform::TDialogForm(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TDirectoryForm"));
    platform::SetHelpKeyword(this, QStringLiteral("SDirectoryDialog"));
    setWindowTitle(QStringLiteral("Directory dialog"));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(8);
    setFont(f);
    resize(kDesignWidth, kDesignHeight);

    DirectoryListBox1 = CreateComponent<TDirectoryListBox>(QStringLiteral("DirectoryListBox1"), this);
    Panel2 = CreateComponent<QFrame>(QStringLiteral("Panel2"), this);
    DriveComboBox1 = CreateComponent<TDriveComboBox>(QStringLiteral("DriveComboBox1"), Panel2);
    DriveComboBox1->SetDirList(DirectoryListBox1);
    Panel1 = CreateComponent<QFrame>(QStringLiteral("Panel1"), this);
    BitBtn1 = CreateComponent<QPushButton>(QStringLiteral("BitBtn1"), QStringLiteral("&Vybrat"), Panel1);
    BitBtn2 = CreateComponent<QPushButton>(QStringLiteral("BitBtn2"), QStringLiteral("&Zpět"), Panel1);
    platform::SetHelpKeyword(BitBtn1, QStringLiteral("SSelect"));
    platform::SetHelpKeyword(BitBtn2, QStringLiteral("SBack"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn1->setDefault(true);
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setGeometry(0, 9, 92, 24);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    DirectoryListBox1->SetDirectory(QDir::currentPath());
    DriveComboBox1->SetDriveOf(QDir::currentPath());
    // Runs after the widgets exist, so the move and resize here reach resizeEvent with every panel
    // in place.
    FormCreate();
}

TDirectoryForm::~TDirectoryForm()
{
    FormDestroy();
}

void TDirectoryForm::FormCreate()
{
    platform::TRegistry reg(platform::RootKey::CurrentUser);
    reg.OpenKeyReadOnly(kKey);  // a missing key gives the defaults
    // Without a primary screen, an 800 by 600 screen is assumed for centring.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(800, 600);
    const int left = readInteger(reg, QStringLiteral("Left"), screen.width() / 2 - kDesignWidth / 2);
    const int top = readInteger(reg, QStringLiteral("Top"), screen.height() / 2 - kDesignHeight / 2);
    move(left, top);
    resize(readInteger(reg, QStringLiteral("Width"), 200), readInteger(reg, QStringLiteral("Height"), 220));
}

void TDirectoryForm::FormDestroy()
{
    platform::TRegistry reg(platform::RootKey::CurrentUser);
    // The place is a convenience: a store that cannot be written must not stop the program.
    try {
        reg.OpenKey(kKey, true);
        reg.WriteString(QStringLiteral("Left"), QString::number(x()));
        reg.WriteString(QStringLiteral("Top"), QString::number(y()));
        reg.WriteString(QStringLiteral("Width"), QString::number(width()));
        reg.WriteString(QStringLiteral("Height"), QString::number(height()));
    } catch (const std::runtime_error& e) {
        qWarning("%s", e.what());
    }
}

void TDirectoryForm::resizeEvent(QResizeEvent* event)
{
    platform::TDialogForm::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The 41-pixel button panel sits at the bottom with the 20-pixel drive panel above it, and the
    // list takes the rest, never below 0. The buttons are centred with a 6-pixel gap: at a width
    // of 291 and 92 each, the first starts at x 50.
    Panel1->setGeometry(0, h - 41, w, 41);
    Panel2->setGeometry(0, h - 41 - 20, w, 20);
    DirectoryListBox1->setGeometry(0, 0, w, std::max(0, h - 61));
    DriveComboBox1->setGeometry(0, 0, Panel2->width(), 19);
    const int left = w / 2 - (BitBtn1->width() + BitBtn2->width() + 6) / 2;
    BitBtn1->move(left, BitBtn1->y());
    BitBtn2->move(left + BitBtn1->width() + 6, BitBtn2->y());
}

// The form has no parent; the destructor deletes it, and that runs FormDestroy, which saves its
// place.
TDirectoryDialog::TDirectoryDialog(QObject* parent) : QObject(parent), m_form(new TDirectoryForm) {}

TDirectoryDialog::~TDirectoryDialog()
{
    delete m_form;
}

void TDirectoryDialog::SetDirectory(const QString& directory)
{
    // Compared as text, before any shortening.
    if (directory == m_directory)
        return;
    const QString value = existingFolder(directory);
    m_form->DriveComboBox1->SetDriveOf(inProgramFolder(value));
    m_form->DirectoryListBox1->SetDirectory(inProgramFolder(value));
    // Keeps the shortened, possibly relative form, while the widgets get the resolved path.
    m_directory = value;
}

void TDirectoryDialog::SetTitle(const QString& title)
{
    m_title = title;
    m_form->setWindowTitle(title);
}

bool TDirectoryDialog::Execute()
{
    // A cancelled dialog leaves m_directory unchanged.
    if (m_form->exec() != QDialog::Accepted)
        return false;
    m_directory = m_form->DirectoryListBox1->Directory();
    return true;
}

}  // namespace controls
