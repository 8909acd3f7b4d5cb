/*
 * Pins down how the static helpers of CAppCore turn amounts, variants, dates and long strings into
 * text, and how its desktop calls behave with and without a window layer. The formatting cases are
 * tables run in a loop, with a text that already holds something, so that a cleared result can be
 * told from an untouched one. Cases whose text depends on the decimal separator pin a locale first
 * and are skipped where it is not installed. The desktop cases build a RecordingShell, which
 * stands in as the user-interface services while it lives, and then compare its ordered log of
 * calls with the expected one.
 */
#include "core/app/AppCore.h"
#include "platform/ole/LocaleNumbers.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

// Carries a non-zero amount under the invalid status, so a formatter that looks at the status can
// be told from one that reads the raw number. The display formatters must leave their text alone,
// while the SQL one writes 1.23 from the same value.
COleCurrency Invalid() {
    COleCurrency c = COleCurrency::FromRaw(12345);
    c.SetStatus(COleCurrency::invalid);
    return c;
}

struct CurrencyCase {
    // Amounts are given raw, in ten-thousandths: 12345678 stands for 1234.5678, and 50000 for
    // 5.00.
    COleCurrency value;
    int mode;
    const char* expected;
};

// The mode matters for a null amount, which becomes an empty text, dashes or 0.00 for modes 0, 1
// and 2. A real zero is printed as 0.00 in modes 0 and 1. Raw 12345678 is 1234.5678 and rounds to
// 1234.57; raw -5 is -0.0005, which rounds to zero but keeps its minus sign.
TEST(FormatCurrency, NullZeroAndValuesByMode) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    const CurrencyCase cases[] = {
        {COleCurrency::Null(), 0, ""},           {COleCurrency::Null(), 1, "----"},
        {COleCurrency::Null(), 2, "0.00"},       {COleCurrency::FromRaw(0), 0, "0.00"},
        {COleCurrency::FromRaw(0), 1, "0.00"},   {COleCurrency::FromRaw(12345678), 0, "1234.57"},
        {COleCurrency::FromRaw(-5), 2, "-0.00"}, {COleCurrency::FromRaw(-1234500), 1, "-123.45"},
    };
    for (const CurrencyCase& c : cases) {
        // Starts with a text so that the row expecting an empty result proves the formatter
        // cleared it, and did not merely leave it empty.
        wxString text = "previous";
        CAppCore::FormatCurrency(c.value, text, c.mode);
        EXPECT_EQ(text, c.expected) << "raw " << c.value.m_cur << " status " << c.value.m_status << " mode "
                                    << c.mode;
    }
}

// An invalid amount differs from a null one: null replaces the text, invalid must not touch it,
// whichever of the three modes is passed. No number is expected here, so no locale is pinned.
TEST(FormatCurrency, InvalidAmountLeavesTextAlone) {
    for (int mode = 0; mode <= 2; ++mode) {
        wxString text = "kept";
        CAppCore::FormatCurrency(Invalid(), text, mode);
        EXPECT_EQ(text, "kept");
        CAppCore::FormatCurrencyPadded(Invalid(), text, mode);
        EXPECT_EQ(text, "kept");
    }
}

// The padded form departs from FormatCurrency at zero: mode 0 gives an empty text there instead of
// 0.00. Other amounts come out the same, such as 5.00 for raw 50000.
TEST(FormatCurrency, PaddedLeavesNullAndZeroEmpty) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    const CurrencyCase cases[] = {
        {COleCurrency::Null(), 0, ""},
        {COleCurrency::FromRaw(0), 0, ""},
        {COleCurrency::FromRaw(50000), 0, "5.00"},
        {COleCurrency::FromRaw(12345678), 0, "1234.57"},
    };
    for (const CurrencyCase& c : cases) {
        wxString text = "previous";
        CAppCore::FormatCurrencyPadded(c.value, text, c.mode);
        EXPECT_EQ(text, c.expected) << "raw " << c.value.m_cur;
    }
}

// With a comma as the locale's decimal separator, text for the screen uses the comma, but SQL text
// must keep the point or the statement would read the number differently. The double -0.125e3 is
// -125 and is written in fixed notation with two decimals.
TEST(FormatCurrency, DisplayFollowsLocaleWhileSqlKeepsThePoint) {
    PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
    const COleCurrency amount = COleCurrency::FromRaw(12345678);
    wxString display, padded, sql, number;
    CAppCore::FormatCurrency(amount, display, 0);
    CAppCore::FormatCurrencyPadded(amount, padded, 0);
    CAppCore::FormatCurrencyForSQL(amount, sql);
    CAppCore::FormatDoubleForSQL(-0.125e3, number);
    EXPECT_EQ(display, "1234,57");
    EXPECT_EQ(padded, "1234,57");
    EXPECT_EQ(sql, "1234.57");
    EXPECT_EQ(number, "-125.00");
}

TEST(FormatCurrency, SqlTextIgnoresStatusAndKeepsLargeNumbersWhole) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    wxString text;
    // Raw 12345 is 1.2345, so 1.23 shows that the amount was written although its status is
    // invalid.
    CAppCore::FormatCurrencyForSQL(Invalid(), text);
    EXPECT_EQ(text, "1.23");
    // Longer than any column needs, but cutting it would store another number.
    CAppCore::FormatDoubleForSQL(1e250, text);
    // In fixed notation 1e250 has 251 digits before the point, so a result of 200 characters or
    // fewer would have been cut.
    EXPECT_GT(text.length(), 200u);
    double back = 0;
    // Parsing the text back and comparing for equality shows that the digits still name the same
    // double. The parse is asserted first, as the comparison means nothing if it fails.
    ASSERT_TRUE(ole::ParseInvariant(text, back));
    EXPECT_EQ(back, 1e250);
}

struct VariantCase {
    COleVariant value;
    const char* expected;
};

// Sets the type tag and the matching union member by hand; the two must agree, because readers
// pick the member by the tag. The value 200 is above 127, so treating the byte as signed would
// show -56.
COleVariant ByteVariant(uint8_t value) {
    COleVariant v;
    v.vt = VT_UI1;
    v.bVal = value;
    return v;
}

// Floating-point values get six decimals and currency keeps its four, so raw 12345678 reads
// 1234.5678 here and not 1234.57. An error variant gives the fixed word and not its code 5. Empty,
// null, 64-bit and byte-array variants have no text, and they clear the buffer instead of leaving
// the old content.
TEST(VariantToDisplayText, TextOfEachKind) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    const VariantCase cases[] = {
        {COleVariant(static_cast<short>(-12)), "-12"},
        {COleVariant(123456L), "123456"},
        {COleVariant(2.5f), "2.500000"},
        {COleVariant(1234.5678), "1234.567800"},
        {COleVariant(COleCurrency::FromRaw(12345678)), "1234.5678"},
        {COleVariant(COleDateTime(2024, 3, 7, 15, 30, 0)), "Mar 07 2024"},
        {COleVariant("Lamp"), "Lamp"},
        {COleVariant(5L, VT_ERROR), "Error"},
        {COleVariant::MakeBool(true), "TRUE"},
        {COleVariant::MakeBool(false), "FALSE"},
        {ByteVariant(200), "200"},
        {COleVariant(), ""},
        {COleVariant::MakeNull(), ""},
        {COleVariant::MakeInt64(7), ""},
        {COleVariant(std::vector<uint8_t>{1, 2}), ""},
    };
    for (const VariantCase& c : cases) {
        wxString buffer = "previous";
        CAppCore::VariantToDisplayText(buffer, 260, c.value);
        EXPECT_EQ(buffer, c.expected) << "type " << c.value.vt;
    }
}

TEST(VariantToDisplayText, GermanLocaleNumbers) {
    PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
    wxString buffer;
    CAppCore::VariantToDisplayText(buffer, 260, COleVariant(1234.5678));
    EXPECT_EQ(buffer, "1234,567800");
    CAppCore::VariantToDisplayText(buffer, 260, COleVariant(COleCurrency::FromRaw(12345678)));
    EXPECT_EQ(buffer, "1234,5678");
}

// The size counts room for a terminator, as a C buffer would: 5 leaves four characters, so
// "Bookshelf" becomes "Book" while "Bed" fits whole.
TEST(VariantToDisplayText, CutsToBufferAndSkipsReferences) {
    wxString buffer;
    CAppCore::VariantToDisplayText(buffer, 5, COleVariant("Bookshelf"));
    EXPECT_EQ(buffer, "Book");
    CAppCore::VariantToDisplayText(buffer, 5, COleVariant("Bed"));
    EXPECT_EQ(buffer, "Bed");

    COleVariant reference(42L);
    // Adds the reference flag to a variant that still holds the number 42 and no address. The
    // formatter has to turn back at the flag; following the payload as a pointer would read from
    // address 42.
    reference.vt |= VT_BYREF;
    buffer = "kept";
    CAppCore::VariantToDisplayText(buffer, 260, reference);
    EXPECT_EQ(buffer, "kept");
    // A size of zero has no room even for the terminator, so the buffer must stay as it was
    // instead of being cleared.
    CAppCore::VariantToDisplayText(buffer, 0, COleVariant("x"));
    EXPECT_EQ(buffer, "kept");
}

// One pixel per character, so a width of w + 2 holds w characters.
int CharWidth(const wxString& text) {
    return static_cast<int>(text.length());
}

struct EllipsisCase {
    const char* text;
    int width;
    const char* expected;
};

// Width 9 holds seven characters, enough for four letters and three dots. Width 8 holds six, so
// "Dining table" shrinks to "Din", and a text that short gets no dots. The rows with width 0 and
// -5 show that the loop ends even when no text could fit.
TEST(ShortenTextWithEllipsis, LosesOneCharacterPerPassBeforeTheDots) {
    const EllipsisCase cases[] = {
        {"Chair", 7, "Chair"}, // fits as it is
        {"Dining table", 12, "Dining ..."},
        {"Dining table", 9, "Dini..."},
        {"Dining table", 8, "Din"}, // shorter than four: no dots
        {"abc", 0, "ab"},           // never fits: cut once, drawn without dots
        {"", -5, ""},
    };
    for (const EllipsisCase& c : cases) {
        wxString text = c.text;
        CAppCore::ShortenTextWithEllipsis(text, c.width, CharWidth);
        EXPECT_EQ(text, c.expected) << c.text << " in " << c.width;
    }
}

TEST(MonthsAndDigits, MonthNames) {
    wxString text = "x";
    CAppCore::GetMonthName(text, 1);
    EXPECT_EQ(text, "January");
    CAppCore::GetMonthName(text, 12);
    EXPECT_EQ(text, "December");
    // Months outside 1 to 12 give an empty name; the "x" set before the call shows that the old
    // text is removed.
    for (int month : {0, 13, -1}) {
        text = "x";
        CAppCore::GetMonthName(text, month);
        EXPECT_EQ(text, "") << month;
    }
}

// Covers the edges of the calendar: 1900 is divisible by 100 but not by 400, so its February has
// 28 days. December 9999 is the last month the date type can hold, so its length cannot be found
// by stepping to the month after it. A null date gives 0.
TEST(MonthsAndDigits, DaysInMonth) {
    struct Case {
        COleDateTime date;
        int days;
    } const cases[] = {
        {COleDateTime(2024, 2, 1, 0, 0, 0), 29},    {COleDateTime(2024, 2, 29, 23, 59, 0), 29},
        {COleDateTime(2023, 2, 14, 0, 0, 0), 28},   {COleDateTime(1900, 2, 10, 0, 0, 0), 28},
        {COleDateTime(2023, 12, 31, 12, 0, 0), 31}, {COleDateTime(2023, 4, 15, 0, 0, 0), 30},
        {COleDateTime(1899, 12, 1, 0, 0, 0), 31},   {COleDateTime(9999, 12, 31, 0, 0, 0), 31},
        {COleDateTime(9999, 11, 3, 0, 0, 0), 30},   {COleDateTime::Null(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAppCore::GetDaysInMonth(c.date), c.days) << c.date.Format(wxString("%Y-%m-%d"));
}

// The sign is not counted and zero has one digit. INT64_MIN has no positive counterpart in 64
// bits, so negating it first would overflow; its 19 digits must be counted another way.
TEST(MonthsAndDigits, CountDigits) {
    const std::pair<int64_t, int> cases[] = {{1, 1},
                                             {9, 1},
                                             {10, 2},
                                             {999, 3},
                                             {1000, 4},
                                             {0, 1},
                                             {-4711, 4},
                                             {999999999999999, 15},
                                             {4006381333931LL, 13},
                                             {INT64_MIN, 19}};
    for (const auto& [n, digits] : cases)
        EXPECT_EQ(CAppCore::CountDigits(n), digits) << n;
}

TEST(SmallHelpers, ProductTitle) {
    wxString text;
    EXPECT_TRUE(CAppCore::GetProductTitle(text));
    EXPECT_EQ(text, "Stowly Home Inventory");
}

// Sections are split at semicolons and compared without regard to case, against entries present
// before the call as well as those just added. Here "office" blocks "Office", "Sales" blocks
// "SALES", and the empty piece between two semicolons is dropped, which leaves three entries with
// the first one's spelling intact.
TEST(SmallHelpers, SplitCompanyListAddsMissingSectionsOnce) {
    CAppCore app;
    app.SetCompanySectionStrings("Sales;;Warehouse;SALES;Office;");
    wxArrayString list;
    list.Add("office");
    EXPECT_TRUE(app.SplitCompanyList(list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "office");
    EXPECT_EQ(list[1], "Sales");
    EXPECT_EQ(list[2], "Warehouse");

    CAppCore empty;
    wxArrayString none;
    EXPECT_TRUE(empty.SplitCompanyList(none));
    EXPECT_TRUE(none.empty());
}

// Records what the application asks of the desktop and the main window; installed as the
// user-interface services for its lifetime.
class RecordingShell : public testing_support::RecordingPrompts {
public:
    bool statusBar = true;
    bool launchSucceeds = true;
    int screenWidth = 1920, screenHeight = 1080;
    bool hasScreen = true;
    // Holds the requests in the order they came, with their arguments in the text, so one
    // comparison checks order, count and values together.
    std::vector<wxString> calls;

    // Fills in the size even when it reports no screen, so a caller has to go by the return value.
    bool GetScreenResolution(int& width, int& height) override {
        width = screenWidth;
        height = screenHeight;
        return hasScreen;
    }
    bool HasStatusBar() override { return statusBar; }
    void ShowPaneProgress(int paneId, int range, bool showPercentText) override {
        calls.push_back(wxString::Format("show %d %d %d", paneId, range, showPercentText ? 1 : 0));
    }
    void SetPaneProgress(int paneId, int position) override {
        calls.push_back(wxString::Format("set %d %d", paneId, position));
    }
    void HidePaneProgress(int paneId) override { calls.push_back(wxString::Format("hide %d", paneId)); }
    bool LaunchDefaultApplication(const wxString& path) override {
        calls.push_back("open " + path);
        return launchSucceeds;
    }
    bool LaunchDefaultBrowser(const wxString& address) override {
        calls.push_back("browse " + address);
        return launchSucceeds;
    }
};

using Calls = std::vector<wxString>;

// Zero shows the pane with a range of 100 before setting its position, and 100 sets the last
// position before hiding it. A value between them only moves the bar, so a run has to begin with 0
// and end with 100.
TEST(AppShellHelpers, StatusBarProgressSwitchesThePaneOnAndOff) {
    CAppCore app;
    RecordingShell shell;
    for (int percent : {0, 40, 100})
        app.SetStatusBarProgress(percent);
    EXPECT_EQ(shell.calls,
              (Calls{"show 33206 100 1", "set 33206 0", "set 33206 40", "set 33206 100", "hide 33206"}));
}

TEST(AppShellHelpers, StatusBarProgressIsQuietWithoutBarOrAtShutDown) {
    CAppCore app;
    RecordingShell shell;
    app.SetShuttingDown(true);
    for (int percent : {0, 50, 100})
        app.SetStatusBarProgress(percent);
    EXPECT_TRUE(shell.calls.empty());

    app.SetShuttingDown(false);
    // Checks the second reason for silence by itself: shutdown is switched off again, and a
    // missing status bar alone must stop the call before the pane is shown.
    shell.statusBar = false;
    app.SetStatusBarProgress(0);
    EXPECT_TRUE(shell.calls.empty());
}

TEST(AppShellHelpers, WithoutWindowLayerNothingIsTouched) {
    CAppCore withoutWindow;
    withoutWindow.SetStatusBarProgress(0); // the console services: nothing to touch, no crash
}

// The first check must run before the shell exists, since it covers the case of no display. The
// limit is inclusive and both sides must meet it: 640 by 480 is small, but one more pixel in
// either direction is not.
TEST(AppShellHelpers, SmallScreen) {
    CAppCore app;
    EXPECT_FALSE(app.IsSmallScreen()); // no display at all
    RecordingShell shell;
    const struct {
        int width, height;
        bool small;
    } cases[] = {
        {640, 480, true}, {320, 240, true}, {641, 480, false}, {640, 481, false}, {1920, 1080, false}};
    for (const auto& c : cases) {
        shell.screenWidth = c.width;
        shell.screenHeight = c.height;
        EXPECT_EQ(app.IsSmallScreen(), c.small) << c.width << "x" << c.height;
    }
}

TEST(ShellOpen, WebAddressesAndFiles) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/item?id=5", true},
        {"HTTPS://example.com", true},
        {"www.example.com", true},
        {"mailto:someone@example.com", true},
        {"ftp://files.example.com/a.zip", true},
        {"/home/user/Manual.pdf", false},
        {"relative/file://x", false},
        {"C:\\Scans\\a.jpg", false},
        {"", false},
    };
    for (const auto& [target, web] : cases)
        EXPECT_EQ(CAppCore::IsWebAddress(target), web) << target;
}

// The file name holds spaces, a semicolon and a tilde, which a command line would split or expand,
// so the log must show it in one piece. Results above 32 mean success, as with ShellExecute on
// Windows.
TEST(ShellOpen, HandsTargetsToTheDesktopAsOneArgument) {
    testing_support::TempDir dir;
    const wxString file = dir.File("Receipt; rm -rf ~.pdf");
    {
        // The inner block closes the file before it is opened through the shell. It has to exist
        // on disk, because ShellOpen answers SE_ERR_FNF for a missing file without asking the
        // desktop.
        wxFFile out(file, "w");
        ASSERT_TRUE(out.IsOpened());
    }
    CAppCore app;
    RecordingShell shell;
    EXPECT_GT(app.ShellOpen(file, 1), 32);
    EXPECT_GT(app.ShellOpen("https://example.com/a b", 1), 32);
    EXPECT_EQ(shell.calls, (Calls{"open " + file, "browse https://example.com/a b"}));

    shell.calls.clear();
    EXPECT_EQ(app.ShellOpen(file + ".missing", 1), SE_ERR_FNF);
    EXPECT_TRUE(shell.calls.empty());

    shell.launchSucceeds = false;
    EXPECT_EQ(app.ShellOpen(file, 1), SE_ERR_NOASSOC);
    EXPECT_EQ(app.ShellOpen("http://example.com", 1), SE_ERR_NOASSOC);
}

TEST(ShellOpen, WithoutWindowLayerNothingOpens) {
    testing_support::TempDir dir;
    const wxString file = dir.File("Manual.pdf");
    {
        wxFFile out(file, "w");
        ASSERT_TRUE(out.IsOpened());
    }
    CAppCore withoutWindow;
    // The file exists, so the answer must be that nothing can open it, not that it was not found.
    EXPECT_EQ(withoutWindow.ShellOpen(file, 1), SE_ERR_NOASSOC);
    EXPECT_EQ(withoutWindow.ShellOpen("https://example.com", 1), SE_ERR_NOASSOC);
}

} // namespace
