// The texts of the installer and the uninstaller: section [lang] of the language file "<code>.ini"
// in their folder, chosen by the system's language. The build writes these files from the
// interface texts of section "install".
#pragma once

#include <QHash>
#include <QString>

namespace installer {

class TInstallTexts {
public:
    // A missing file or key gives the empty text.
    static TInstallTexts Load(const QString& folder, const QString& languageCode);

    // The text with each line-break marker turned into a line break.
    QString Text(const QString& key) const;
    // The text with its one "%s" replaced by the value, taken as it stands.
    QString Text(const QString& key, const QString& value) const;

private:
    QHash<QString, QString> m_texts;
};

}  // namespace installer
