// Opens one table with its tags in a fresh process, as every program start does, and prints how
// long the open took in milliseconds.
#include "platform/dbase/dbftable.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dbfopen <table.dbf>\n");
        return 2;
    }
    try {
        QElapsedTimer clock;
        clock.start();
        auto table = platform::DbfTable::open(QString::fromLocal8Bit(argv[1]));
        const qint64 ns = clock.nsecsElapsed();
        std::printf("%.3f %d\n", ns / 1e6, int(table->tags().size()));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
