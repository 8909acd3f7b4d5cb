// Where a multi-page list report puts every word of its PDF: the page, and the word's box as a
// reader of the file finds it. The expected places were taken from a print of the same report,
// so any change to how cells are measured, wrapped, aligned, clipped or broken over pages shows
// here as the first word that moved.
#include "platform/reportlib/ReportLib.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

#ifndef STOWLY_REPORT_FIXTURES
#error STOWLY_REPORT_FIXTURES names the folder of the expected report outputs
#endif

namespace {

using namespace reportlib;
using namespace report_test;
using testing_support::PdfPageCount;
using testing_support::TempDir;

// One line per word: "page xMin yMin xMax yMax word", points rounded to hundredths.
std::string WordPlaces(const wxString& pdf) {
    // The shell runs this line, so the path stands in single quotes and must not hold one itself.
    // Error output is dropped: if the tool cannot run, the result is simply empty text.
    const std::string command = "pdftotext -bbox -enc UTF-8 '" + pdf.utf8_string() + "' - 2>/dev/null";
    std::string html;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        size_t n;
        // The buffer has no terminating zero and the last read is usually short, so exactly n
        // bytes are appended.
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            html.append(buffer.data(), n);
        pclose(pipe);
    }
    // One pattern finds both page starts and words. Its groups take part only in the word
    // alternative, which is how the loop below tells the two apart.
    static const std::regex tag(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::ostringstream places;
    int page = 0;
    // Matches come in the order of the output, so counting page starts gives each word the number
    // of the page it follows, beginning at 1.
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++page;
            continue;
        }
        char line[96];
        // Both std::stod and snprintf use the decimal sign of the current C locale, so the places
        // only come out right where that is a point.
        std::snprintf(line, sizeof line, "%d %.2f %.2f %.2f %.2f ", page, std::stod(m[1]), std::stod(m[2]),
                      std::stod(m[3]), std::stod(m[4]));
        // The word is added outside the fixed buffer because its length has no limit. It stays as
        // the markup spells it, with entities left undecoded.
        places << line << m[5] << "\n";
    }
    return places.str();
}

// The seven texts take turns, and every third row also gets its number. Row 9 gives 9 % 7 = 2, the
// ramekins, plus " #9"; row 4 is wholly empty; row 18 picks the empty text too but prints " #18".
// Short, wrapping, accented, unbreakable and empty cells thus all occur, with the mix repeating
// after 21 rows.
wxString Description(int i) {
    static const char* const kTexts[] = {
        "Desk lamp",
        "Oak dining table with six matching chairs, extending leaf and a felt protector for the top",
        "Crème brûlée ramekins (set of 4), Ärmel & Söhne",
        "Supercalifragilisticexpialidociousandthensomemorewithoutanyspaces",
        "",
        "Ladder",
        "Television, 55 inch, wall bracket, remote and the original box kept in the loft"};
    return wxString::FromUTF8(kTexts[i % 7]) + (i % 3 == 0 ? wxString::Format(" #%d", i) : wxString());
}

TEST(PrintedPlaces, AMultiPageListReportPutsEveryWordWhereItDid) {
    // Number formatting and parsing depend on the locale, so the expected places hold for this one
    // only.
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    TempDir dir;
    ProjectJob p(dir, "Places.lst",
                 {"Asset.Description", "Asset.AssetNum", "Asset.Location", "Asset.TotalCost", "Asset.Note"});
    Dom& dom = p.dom;
    // Without inner quotes the content names a field, whose value is supplied by DefineField
    // below; 'Page ' in the next object is a literal.
    dom.TextObject("Trovella_Report_Title", 10000, 5000, 120000, 10000);
    dom.TextObject("'Page ' + Atrim$(str$(Page(),20))", 150000, 5000, 50000, 10000);
    const int table = dom.Table("Asset");
    const int header = dom.Line(table, "Header");
    // The five widths of the header, 62000, 24000, 30000, 30000 and 44000, add up to 190000. The
    // data line repeats them so that columns line up, and the single footer cell spans the whole
    // sum.
    const int caption = dom.Cell(header, "'Description'", 62000);
    dom.Set(caption, "Font.Bold", "True");
    dom.Set(caption, "Filling.Style", "1");
    dom.Set(caption, "Filling.Color", "RGB(204,204,255)");
    dom.Set(dom.Cell(header, "'Number'", 24000), "Align", "Center");
    dom.Cell(header, "'Where'", 30000);
    dom.Set(dom.Cell(header, "'Cost'", 30000), "Align", "Right");
    dom.Cell(header, "'Note'", 44000);
    const int data = dom.Line(table, "Data", "Data Line 1");
    dom.Cell(data, "Asset.Description", 62000);
    dom.Set(dom.Cell(data, "Asset.AssetNum", 24000), "Align", "Center");
    const int where = dom.Cell(data, "Asset.Location", 30000);
    // This cell uses size 8 and the note size 13, so cells of different text heights share a row.
    dom.Set(where, "Font.Size", "8");
    dom.Set(dom.Cell(data, "Asset.TotalCost", 30000), "OutputFormatter", "CURRENCY");
    const int note = dom.Cell(data, "Asset.Note", 44000);
    dom.Set(note, "Font.Size", "13");
    dom.Set(note, "Align", "Right");
    const int footer = dom.Line(table, "Footer", "Footer Line 1");
    dom.Set(footer, "Condition", "LastPage()");
    dom.Set(dom.Cell(footer, "'Total ' + FStr$(Sum(Asset.TotalCost),\"#####.##\")", 190000), "Font.Bold",
            "True");
    const wxString pdf = dir.File("places.pdf");
    p.Start("PDF", pdf);
    // The title's value has to be set before Print is called.
    DefineField(p.job, "Trovella_Report_Title", "Everything in the house");
    ASSERT_EQ(Print(p.job), kOk);
    static const char* const kRooms[] = {"Kitchen", "Living room", "Loft", "Garage and garden shed"};
    std::vector<Row> rows;
    // Each row follows from i alone, so every run prints the same data. Row 15 gets PC-100555,
    // "Garage and garden shed", a cost of 195.05 (15 * 7 % 100 = 5, padded to two digits) and
    // "Insured".
    for (int i = 1; i <= 90; ++i)
        rows.push_back({{"Asset.Description", Description(i)},
                        {"Asset.AssetNum", wxString::Format("PC-%06d", 100000 + i * 37)},
                        {"Asset.Location", kRooms[i % 4]},
                        {"Asset.TotalCost", wxString::Format("%d.%02d", i * 13 % 2000, i * 7 % 100)},
                        {"Asset.Note", i % 5 == 0   ? wxString("Insured")
                                       : i % 5 == 1 ? wxString("Bought used")
                                                    : ""}});
    ASSERT_EQ(PrintTableRows(p.job, rows), kOk);
    ASSERT_EQ(EndPrint(p.job, 0), kOk);
    // With fewer than three pages the places would say little about page breaks, so the test stops
    // here.
    ASSERT_GE(PdfPageCount(pdf), 3);

    const std::string actual = WordPlaces(pdf);
    const std::string expectedFile = STOWLY_REPORT_FIXTURES "/printed-places.txt";
    // A file that cannot be opened reads as empty text, which then differs from any printed words.
    std::ifstream in(expectedFile);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (actual != expected) {
        // Kept in the test's working folder, to be compared with the expected file.
        const std::string written = "printed-places.actual.txt";
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before the failure is reported.
        std::ofstream(written) << actual;
        // The first line that differs says which word moved.
        std::istringstream a(actual), e(expected);
        std::string lineA, lineE;
        int number = 1;
        // The number starts at 1 and grows with each equal pair: after two equal lines it is 3,
        // the first line that differs.
        while (std::getline(a, lineA) && std::getline(e, lineE) && lineA == lineE)
            ++number;
        ADD_FAILURE() << "line " << number << ": printed \"" << lineA << "\", expected \"" << lineE
                      << "\" (all places printed: " << written << ")";
    }
}

} // namespace
