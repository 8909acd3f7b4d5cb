/*
 * Reads a typed count digit by digit and stops before a step could overflow.
 */
#include "document/reports/runs/LabelCount.h"

#include <climits>

long ReadLabelCount(const wxString& text) {
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = int(text[i].GetValue() - '0');
        // With a 32-bit long, 214748364 followed by 8 is cut: (2147483647 - 8) / 10 is 214748363,
        // which is smaller.
        if (value > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}
