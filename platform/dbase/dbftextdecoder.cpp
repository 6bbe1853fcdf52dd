#include "platform/dbase/dbftextdecoder.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Widens the ASCII bytes at the start of `in` into `out`; returns how many there were. May write
// up to fifteen units past them, within the n that `out` has room for.
[[gnu::always_inline]] inline qsizetype widenAsciiRun(const uchar* in, qsizetype n, char16_t* out)
{
    qsizetype i = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time, then eight and four: names and short columns end in such tails.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
        if (const int high = _mm_movemask_epi8(chunk))
            return i + __builtin_ctz(unsigned(high));
    }
    if (i + 8 <= n) {
        const __m128i chunk = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        if (const int high = _mm_movemask_epi8(chunk))
            return i + __builtin_ctz(unsigned(high));
        i += 8;
    }
    if (i + 4 <= n) {
        quint32 word;
        memcpy(&word, in + i, 4);
        const __m128i chunk = _mm_cvtsi32_si128(int(word));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        if (const int high = _mm_movemask_epi8(chunk))
            return i + __builtin_ctz(unsigned(high));
        i += 4;
    }
#endif
    for (; i < n && in[i] < 0x80; ++i)
        out[i] = in[i];
    return i;
}

bool isContinuation(uchar c)
{
    return (c & 0xC0) == 0x80;
}

// Well-formed UTF-8 of one- to three-byte sequences into `out` (room for n units); -1 for
// anything else: four-byte sequences, malformed bytes, a byte-order mark.
qsizetype decodeUtf8(const uchar* in, qsizetype n, char16_t* out)
{
    qsizetype i = 0, o = 0;
    while (i < n) {
        const qsizetype ascii = widenAsciiRun(in + i, n - i, out + o);
        i += ascii;
        o += ascii;
        if (i == n)
            break;
        const uchar c = in[i];
        if (c >= 0xC2 && c <= 0xDF) {
            if (i + 1 >= n || !isContinuation(in[i + 1]))
                return -1;
            out[o++] = char16_t(((c & 0x1F) << 6) | (in[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= n || !isContinuation(in[i + 1]) || !isContinuation(in[i + 2]))
                return -1;
            const char16_t u = char16_t(((c & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
            // Overlong forms and surrogates are malformed; the converter drops a byte-order mark.
            if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFEFF)
                return -1;
            out[o++] = u;
            i += 3;
        } else {
            return -1;
        }
    }
    return o;
}

}  // namespace

DbfTextDecoder::DbfTextDecoder(CodePage page) : m_page(page), m_multiByte(isMultiByte(page))
{
    if (m_multiByte)
        return;
    char bytes[256];
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    const QString chars = decode(page, QByteArrayView(bytes, 256));
    for (int b = 0; b < 256; ++b)
        m_table[size_t(b)] = chars[b].unicode();
}

void DbfTextDecoder::decodeInto(QByteArrayView bytes, QString& s)
{
    const auto* in = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    // A text never takes more characters than bytes: decode into the string as it stands when it
    // has room, then cut it to length, so most rows resize it once at most.
    qsizetype written = 0;
    if (n > 0) {
        if (s.size() < n)
            s.resize(n);
        auto* out = reinterpret_cast<char16_t*>(s.data());
        if (!m_multiByte) {
            for (qsizetype i = widenAsciiRun(in, n, out); i < n; ++i)
                out[i] = m_table[in[i]];
            written = n;
        } else if (m_page != CodePage::Utf8 || (written = decodeUtf8(in, n, out)) < 0) {
            s = decode(m_page, bytes);
            return;
        }
    }
    if (s.size() != written)
        s.resize(written);
}

}  // namespace platform
