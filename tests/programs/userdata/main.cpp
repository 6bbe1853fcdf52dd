// A second program on the user tables, for the backup and restore tests:
//   userdata hold <table>                       opens the table as the programs do, prints "ready" and
//                                               keeps it open until its input ends;
//   userdata backup|restore <folder> <archive> <bytes>
//                                               backs up or restores with files limited to that many
//                                               bytes and prints the key of the reason when it stops.
#include "mainwindow/userbackup.h"
#include "platform/dbase/dbftable.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("hold")) {
        const auto table = platform::DbfTable::open(args[2]);
        std::cout << "ready" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    if (args.size() == 5 && (args[1] == QLatin1String("backup") || args[1] == QLatin1String("restore"))) {
        // A full disk as the restore meets it: writes beyond the limit fail instead of ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(args[4].toLongLong()), rlim_t(args[4].toLongLong())};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            if (args[1] == QLatin1String("backup"))
                mainwindow::BackupUserTables(args[2], args[3]);
            else
                mainwindow::RestoreUserTables(args[2], args[3], {});
        } catch (const mainwindow::TUserDataError& error) {
            std::cout << error.key().toStdString() << std::endl;
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: userdata hold <table> | backup|restore <folder> <archive> <bytes>\n";
    return 2;
}
