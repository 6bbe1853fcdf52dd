// velmar-sampledb <source folder> <database folder>: builds the bundled sample database.
#include "core/datapassphrase.h"
#include "data/generator/sampledatabase.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly two arguments must follow the program name: the source folder and the database
    // folder. Otherwise the usage goes to stderr with exit code 2.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velmar-sampledb <source folder> <database folder>\n");
        return 2;
    }
    // A failed build prints the exception's message and exits with 1, which keeps 2 for wrong
    // usage.
    try {
        sampledata::buildSampleDatabase(args[1], args[2], core::DefaultDataPassPhrase());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmar-sampledb: %s\n", e.what());
        return 1;
    }
    return 0;
}
