// A table's text bytes into strings refilled in place, for scans. A single-byte page is looked up
// once per table; plain ASCII (the same in every page the engine reads) and well-formed UTF-8 are
// decoded here, and anything else goes to the general converter, so that every text reads exactly
// as platform::decode reads it.
#pragma once

#include "platform/codepage.h"

#include <QByteArrayView>
#include <QString>

#include <array>

namespace platform {

class DbfTextDecoder {
public:
    explicit DbfTextDecoder(CodePage page = CodePage::Utf8);

    // Decodes `bytes` into `s`, reusing its buffer when `s` holds it alone.
    void decodeInto(QByteArrayView bytes, QString& s);

private:
    CodePage m_page;
    bool m_multiByte;
    std::array<char16_t, 256> m_table{};  // the characters of a single-byte page
};

}  // namespace platform
