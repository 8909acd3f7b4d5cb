/*
 * Measures a sheet's grid, finds sheets by name and turns cells into text. The used sizes are
 * found by scanning back from the ends, so trailing empty cells and rows do not count. CellText
 * chooses by kind; a date is a day number whose fraction is the time of day, which DateText splits
 * before CivilFromSerial works out the calendar date.
 */
#include "data/worksheet/Workbook.h"

#include <charconv>
#include <cmath>

namespace worksheet {

const WorkbookCell* WorkbookSheet::At(size_t row, size_t column) const {
    // Rows differ in length, so the column is checked against its own row. The pointer returned
    // goes into the grid and holds only until the rows change.
    if (row >= rows.size() || column >= rows[row].size())
        return nullptr;
    return &rows[row][column];
}

size_t WorkbookSheet::UsedColumnCount() const {
    size_t used = 0;
    for (const std::vector<WorkbookCell>& row : rows)
        for (size_t c = row.size(); c > used; --c)
            if (!row[c - 1].IsEmpty()) {
                used = c;
                break;
            }
    return used;
}

size_t WorkbookSheet::UsedRowCount() const {
    for (size_t r = rows.size(); r > 0; --r)
        for (const WorkbookCell& cell : rows[r - 1])
            if (!cell.IsEmpty())
                return r;
    return 0;
}

WorkbookSheet* Workbook::Find(const wxString& name) {
    for (WorkbookSheet& sheet : sheets)
        if (sheet.name.CmpNoCase(name) == 0)
            return &sheet;
    return nullptr;
}

namespace {

wxString NumberText(double value) {
    // Whole numbers print without a point or exponent, 12.0 as "12". The finite check and the
    // bound keep the cast within the range of long long; other values get the shortest text that
    // reads back the same.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return wxString::Format("%lld", static_cast<long long>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return wxString(buffer, result.ptr);
}

// Days since 30 December 1899 to a civil date (the proleptic Gregorian calendar).
void CivilFromSerial(long long serial, int& year, int& month, int& day) {
    // 30 December 1899 is day -25509 of the 1970 epoch.
    long long z = serial - 25569 + 719468;
    // An era is 400 years, or 146097 days; the shift by 146096 makes the division round down for
    // days before the first era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, which puts the leap day at the year's end; January and
    // February come out as 10 and 11 and belong to the next calendar year. Serial 25569 gives day
    // 306 of such a year, mp 10, so 1 January 1970.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

wxString DateText(double serial) {
    long long days = static_cast<long long>(std::floor(serial));
    long long seconds = std::llround((serial - double(days)) * 86400.0);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes midnight of day 2
    // instead of 24:00:00.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const wxString time =
        wxString::Format("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // Day 0 with a time is a time alone: 0.5 gives "12:00:00", while 0 gives "1899-12-30".
    if (days == 0 && serial < 1 && seconds != 0)
        return time;
    int year = 0, month = 0, day = 0;
    CivilFromSerial(days, year, month, day);
    const wxString date = wxString::Format("%04d-%02d-%02d", year, month, day);
    return seconds == 0 ? date : date + " " + time;
}

} // namespace

wxString CellText(const WorkbookCell& cell) {
    switch (cell.kind) {
    case WorkbookCell::Kind::Empty:
        return wxString();
    case WorkbookCell::Kind::Text:
        return cell.text;
    case WorkbookCell::Kind::Number:
        return NumberText(cell.number);
    case WorkbookCell::Kind::Date:
        return DateText(cell.number);
    case WorkbookCell::Kind::Boolean:
        return cell.number != 0 ? "1" : "0";
    }
    return wxString();
}

} // namespace worksheet
