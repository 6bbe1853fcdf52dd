// The pictures that panes and pages name exist under those names and load.
#include "tests/support/testutil.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

TEST(Pictures, EveryNamedPictureLoads)
{
    // Pictures referred to by their exact names. The loops below add families of names built from
    // a pattern.
    QStringList names{"3.4.7.gif", "3.4.8.gif", "kus_2011.jpg", "kuskont_2011.jpg", "vag_kusovka_lq.jpg",
                      "vag_kuskont_lq.jpg", "p99105.gif", "v99104.gif", "ocni_sprcha.jpg", "v99103.jpg", "o99014.jpg",
                      "o99021.jpg", "o99030.jpg", "o99018.jpg", "p99015.jpg", "p99017.jpg", "p99016.jpg",
                      "tunnel.bmp", "erg3.bmp", "z52_new.gif", "z13+.gif", "z15+.gif", "z77.gif", "un.gif",
                      "cl17image1.png", "cl17image1_2011.png"};
    // Each label becomes z plus the label, e.g. "7a" gives z7a.gif.
    for (const char* label : {"1", "14", "15", "16", "21", "22", "23", "3", "41", "42", "43", "51", "52", "61", "62",
                              "7a", "7b", "7c", "7e", "7x", "8", "9"})
        names << QStringLiteral("z%1.gif").arg(QString::fromLatin1(label));
    for (const char* symbol : {"c", "e", "f", "fi", "n", "o", "t", "ti", "x", "xn", "xi"})
        names << QString::fromLatin1(symbol) + QStringLiteral("2009.gif");
    // Gives GHS01.gif to GHS09.gif. The literal 0 keeps two digits only while n stays a single
    // digit.
    for (int n = 1; n <= 9; ++n)
        names << QStringLiteral("GHS0%1.gif").arg(n);
    // bv3.gif plus one variant for each suffix, e.g. bv3_en.gif.
    for (const char* suffix : {"", "_en", "_de", "_sk", "_pl"})
        names << QStringLiteral("bv3%1.gif").arg(QString::fromLatin1(suffix));

    const QDir folder(testutil::sourcePath(QStringLiteral("data/images")));
    for (const QString& name : names) {
        // The whole image is read, not only its header, so a damaged file fails and reports the
        // reader's error text.
        QImageReader reader(folder.filePath(name));
        EXPECT_FALSE(reader.read().isNull()) << name.toStdString() << ": " << reader.errorString().toStdString();
    }
    // Label pictures are drawn at the size of the label row.
    EXPECT_EQ(QImageReader(folder.filePath(QStringLiteral("z3.gif"))).size(), QSize(115, 115));
}
