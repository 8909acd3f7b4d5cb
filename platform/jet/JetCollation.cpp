#include "platform/jet/JetCollation.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <sqlite3.h>

namespace jet {

namespace {

// The fold must not depend on the locale the program happens to run in: an index sorted under
// one fold and searched under another finds nothing. A fixed UTF-8 locale gives the same fold in
// every process.
locale_t FoldLocale() {
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr)))
                return l;
        return static_cast<locale_t>(nullptr);
    }();
    return locale;
}

int CollateNoCase(void*, int aLength, const void* a, int bLength, const void* b) {
    return CompareNoCase(static_cast<const char*>(a), static_cast<size_t>(aLength),
                         static_cast<const char*>(b), static_cast<size_t>(bLength));
}

} // namespace

char32_t NextCodePoint(const unsigned char* s, size_t n, size_t& i) {
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + static_cast<size_t>(extra) >= n) {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = s[i + k];
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

char32_t FoldCase(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (const locale_t l = FoldLocale())
        return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l));
    return static_cast<char32_t>(towlower(static_cast<wint_t>(c)));
}

int CompareNoCase(const char* a, size_t an, const char* b, size_t bn) {
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    // Most texts are ASCII, and sorted texts share long beginnings: identical ASCII runs are
    // passed eight bytes at a time, then ASCII bytes are folded and compared without decoding.
    // The first byte that is not ASCII, at the same place in both texts and at the start of a
    // character in each, hands the rest to the decoding loop below.
    const size_t shorter = an < bn ? an : bn;
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    size_t i = 0;
    while (i + 8 <= shorter) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, ua + i, 8);
        std::memcpy(&y, ub + i, 8);
        if (x != y || ((x | y) & kHighBits) != 0)
            break;
        i += 8;
    }
    for (; i < shorter; ++i) {
        const unsigned char a0 = ua[i], b0 = ub[i];
        if ((a0 | b0) >= 0x80)
            break;
        if (a0 == b0)
            continue;
        const unsigned char fa = (a0 >= 'A' && a0 <= 'Z') ? a0 + 32 : a0;
        const unsigned char fb = (b0 >= 'A' && b0 <= 'Z') ? b0 + 32 : b0;
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    size_t j = i;
    while (i < an && j < bn) {
        const unsigned char a0 = ua[i], b0 = ub[j];
        if ((a0 | b0) < 0x80) {
            const unsigned char fa = (a0 >= 'A' && a0 <= 'Z') ? a0 + 32 : a0;
            const unsigned char fb = (b0 >= 'A' && b0 <= 'Z') ? b0 + 32 : b0;
            if (fa != fb)
                return fa < fb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const char32_t ca = FoldCase(NextCodePoint(ua, an, i));
        const char32_t cb = FoldCase(NextCodePoint(ub, bn, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < an)
        return 1;
    if (j < bn)
        return -1;
    return 0;
}

void InstallNoCaseCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, CollateNoCase, nullptr);
}

} // namespace jet
