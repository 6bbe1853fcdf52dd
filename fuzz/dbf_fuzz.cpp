// libFuzzer entry over the dBase readers: header, records, memo file and production index.
#include "dbffuzzinput.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    dbftest::runFuzzInput(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), folder.path());
    return 0;
}
