/*
 * Reads and writes the program's own browser page setup in the current user's registry store, with
 * one string value per field. Reading first resets the setup, so a missing key gives the default
 * setup. A missing value gives empty text or a 0 margin. Writing creates the key when needed and
 * stores margins as locale-independent text, which readMargin reads back.
 */
#include "core/pagesetup.h"

#include "platform/registry.h"

namespace core {

namespace {

// Our own browser's key: no other program reads or writes these values here.
const QString PageSetupKey = QStringLiteral("Software\\Velmar\\PageSetup");

double readMargin(const platform::TRegistry& reg, const QString& name)
{
    QString text = reg.ReadString(name).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();  // 0 when it is no number
}

QString marginText(double value)
{
    // QString::number ignores the locale, and the shortest form keeps the value exact without
    // padding: 19.05 stays "19.05" and 20.0 becomes "20".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

void ReadIEPageSetup(TIEPrintSetup& setup)
{
    platform::TRegistry reg(platform::RootKey::CurrentUser);
    // The reset comes before the key is opened, so values from an earlier read never survive a
    // missing key.
    setup = TIEPrintSetup();
    if (!reg.OpenKeyReadOnly(PageSetupKey))
        return;
    setup.footer = reg.ReadString(QStringLiteral("footer"));
    setup.header = reg.ReadString(QStringLiteral("header"));
    setup.left = readMargin(reg, QStringLiteral("margin_left"));
    setup.right = readMargin(reg, QStringLiteral("margin_right"));
    setup.top = readMargin(reg, QStringLiteral("margin_top"));
    setup.bottom = readMargin(reg, QStringLiteral("margin_bottom"));
}

void WriteIEPageSetup(const TIEPrintSetup& setup)
{
    platform::TRegistry reg(platform::RootKey::CurrentUser);
    reg.OpenKey(PageSetupKey, true);
    reg.WriteString(QStringLiteral("footer"), setup.footer);
    reg.WriteString(QStringLiteral("header"), setup.header);
    reg.WriteString(QStringLiteral("margin_left"), marginText(setup.left));
    reg.WriteString(QStringLiteral("margin_right"), marginText(setup.right));
    reg.WriteString(QStringLiteral("margin_top"), marginText(setup.top));
    reg.WriteString(QStringLiteral("margin_bottom"), marginText(setup.bottom));
}

}  // namespace core
