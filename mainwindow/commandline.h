// The command line of the main program: "reindex" alone rebuilds the indexes at start; the
// regulations viewer starts it with a language code, a UN number and a year (the first is not read).
#pragma once

#include <QString>
#include <QStringList>

namespace mainwindow {

struct TStartCommand {
    bool reindex = false;
    // A substance key and a year were given: lastMatter and versionIndex hold them.
    bool substanceGiven = false;
    QString lastMatter;
    int versionIndex = 0;
};

// The parameters without the program name.
TStartCommand ParseStartCommand(const QStringList& parameters);

}  // namespace mainwindow
