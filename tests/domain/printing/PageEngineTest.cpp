// The page-layout engine on the recording device: conversions and the centring on wide paper,
// the text operations and their returned positions, the drawing primitives, printed tables and
// regions, each checked by what lands on the page.
#include "platform/pagedevice/RecordingPageDevice.h"
#include "domain/printing/Page.h"
#include "domain/printing/PrintRegion.h"
#include "domain/printing/PrintTable.h"
#include "domain/printing/PrinterDefaults.h"

#include <gtest/gtest.h>

namespace {

using pagedevice::Color;
using pagedevice::LineDash;
using pagedevice::RecordedOp;
using pagedevice::RecordingPageDevice;

// Prints through CPage onto a device that records its operations, then reads back what was drawn.
// Positions go in as device units, 600 to the inch, or as inches, and are recorded in millimetres,
// so expected places pass through Mm. The page keeps a state of size, flags, margins and last text
// box that carries over from one call to the next, and several tests check that state beside the
// drawing. Table tests add a description that PrintTable fills in and the cell calls then rely on.
constexpr int kDpi = 600;

// One inch is 600 units or 25.4 mm, so Mm(600) is 25.4. It takes a double so that halves such as a
// centre between two edges are not cut off.
double Mm(double units) {
    return units * 25.4 / kDpi;
}

// A letter page at 600 dots per inch on the recording device.
struct PageFixture : ::testing::Test {
    // The defaults give a page of 4800 by 6600 units. At 8 inches wide the centring shift stays 0,
    // so text lands at the units it was printed at; a wider default would move the expected
    // positions in these tests.
    explicit PageFixture(double widthInches = 8.0, double heightInches = 11.0)
        : dc(device, kDpi, kDpi), widthUnits(int(widthInches * kDpi)), heightUnits(int(heightInches * kDpi)) {
        // The device takes millimetres, the page units. The page must be begun before anything is
        // drawn or read, because Ops looks at the last page of the device.
        device.BeginPage(widthInches * 25.4, heightInches * 25.4);
        page = std::make_unique<CPage>(0, 0, widthUnits, heightUnits, &dc, 1);
    }
    const std::vector<RecordedOp>& Ops() const { return device.Pages().back().ops; }
    // The pointers lead into the device's own list of operations. Further drawing can make that
    // list grow and move, so fetch them again after each print instead of keeping them.
    std::vector<const RecordedOp*> OpsOf(RecordedOp::Kind kind) const {
        std::vector<const RecordedOp*> found;
        for (const RecordedOp& op : Ops())
            if (op.kind == kind)
                found.push_back(&op);
        return found;
    }
    // Finds the first text operation with exactly this text and gives null if there is none. Of
    // two equal texts on a page the later one is not reached, so tests that look at a position use
    // different words.
    const RecordedOp* TextOp(const wxString& text) const {
        for (const RecordedOp& op : Ops())
            if (op.kind == RecordedOp::Text && op.text == text)
                return &op;
        return nullptr;
    }

    // The order of these members matters: the device context is built on the device and the page
    // on the context, and they are destroyed in reverse, so nothing outlives what it points to.
    RecordingPageDevice device;
    CPrintDC dc;
    int widthUnits, heightUnits;
    std::unique_ptr<CPage> page;
};

TEST_F(PageFixture, ConvertsInchesAtTheDevicesResolution) {
    EXPECT_EQ(page->InchesToUnits(0, AXIS_HORZ), 0);
    EXPECT_EQ(page->InchesToUnits(-1, AXIS_VERT), 0);
    EXPECT_EQ(page->InchesToUnits(0.1, AXIS_HORZ), 60);
    EXPECT_DOUBLE_EQ(page->UnitsToInches(60, AXIS_VERT), 0.1);
    EXPECT_DOUBLE_EQ(page->UnitsToInches(-5, AXIS_VERT), 0.0);
    double top = 1, left = 0.5, bottom = 2, right = 8;
    // The four doubles are overwritten in place. They hold inches before the call and units after
    // it: a left edge of 0.5 becomes 300 and a right edge of 8 becomes 4800.
    page->ConvertRectToUnits(top, left, bottom, right);
    EXPECT_EQ(top, 600);
    EXPECT_EQ(left, 300);
    EXPECT_EQ(right, 4800);
    EXPECT_DOUBLE_EQ(page->GetWidthInches(), 8.0);

    CPage other(0, 0, 100, 100, &dc, 5);
    EXPECT_EQ(dc.GetMapMode(), CPrintDC::MM_TEXT) << "any mode but 8 is device pixels";
}

// With orientation 1 or without settings, the shift is half of what exceeds 8 inches: 8.5 gives
// 0.5 * 600 / 2 = 150 and 11.0 gives 900. With orientation 2, 11.0 inches gives 150 but 10.9 gives
// 0, so there the shift sets in at a threshold and does not grow from zero.
TEST(PageCentring, ShiftsWidePaperByHalfTheExcess) {
    struct Case {
        double widthInches;
        int orientation; // 0: no printer settings
        int offset;
    };
    const Case cases[] = {{8.5, 1, 150},  {8.0, 1, 0},  {8.5, 0, 150},
                          {11.0, 2, 150}, {10.9, 2, 0}, {11.0, 1, 900}};
    for (const Case& c : cases) {
        // The settings a print published; none before the first print.
        CPrinterDefaultsSource source;
        if (c.orientation) {
            PrinterDefaults defaults;
            defaults.orientation = c.orientation;
            source.Publish(defaults);
        }
        // The installed pointer leads to a local object, so the previous one has to be put back
        // before the loop body ends. The page is built after the installation because its offset
        // is read straight after construction.
        CPrinterDefaultsSource* previous = InstallPrinterDefaults(&source);
        RecordingPageDevice device;
        CPrintDC dc(device, kDpi, kDpi);
        CPage page(0, 0, int(c.widthInches * kDpi), 6000, &dc, 1);
        EXPECT_EQ(page.State().OffsetX, c.offset)
            << c.widthInches << " inches, orientation " << c.orientation;
        EXPECT_EQ(page.GetOrientation(), c.orientation);
        InstallPrinterDefaults(previous);
    }
}

TEST_F(PageFixture, PrintsATitleCentredAndKeepsItsSizeAndFlags) {
    // The centre lies between 120 and 4800 units, at 2460 or 104.14 mm. The returned bottom is in
    // inches like the top passed in, and the bounds of 20 and 40 points leave room for the font's
    // own line height at 24 points.
    const double bottom = page->PrintFormattedInches(0.1, 0.2, TEXT_CENTER, 24, "Title");
    const RecordedOp* title = TextOp("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->style.font.sizePt, 24);
    // Centred between 0.2 inch and the right margin (8 inches).
    EXPECT_NEAR(title->box.left + title->box.width / 2, Mm((120 + 4800) / 2.0), 0.5);
    EXPECT_GT(bottom, 0.1 + 20 / 72.0);
    EXPECT_LT(bottom, 0.1 + 40 / 72.0);
    EXPECT_EQ(page->State().PointSize, 24);
    EXPECT_EQ(page->State().Flags, TEXT_CENTER);
    page->PrintFormattedCurrentInches(1.0, 0.2, "Next");
    EXPECT_DOUBLE_EQ(TextOp("Next")->style.font.sizePt, 24) << "the current forms keep the size";
}

TEST_F(PageFixture, ContinuesTextOnTheSameLineAfterMinusOne) {
    page->PrintFormatted(100, 100, TEXT_SINGLELINE, 10, "First");
    // Copied before the second print, which replaces LastRight with its own right edge. The -1
    // makes the second text start at this value.
    const int firstRight = page->State().LastRight;
    page->PrintText("Second", -1, UNCHANGED, 0);
    EXPECT_NEAR(TextOp("Second")->box.left, Mm(firstRight), 0.05);
    EXPECT_EQ(page->GetNextColumn(false, false), page->State().LastRight);
}

// The addition is the part of the factor above 1: ten points are about 83 units, half of that is
// 41 after cutting. SetLineSpacing returns the factor it replaces, which is how the last line sees
// that 1.5 is still set after a 0.
TEST_F(PageFixture, AddsExtraLineSpacingToReturnedPositions) {
    const int plain = page->PrintFormatted(1000, 100, 0, 10, "Line");
    page->SetLineSpacing(1.5);
    const int spaced = page->PrintFormatted(1000, 100, 0, 10, "Line");
    EXPECT_EQ(spaced - plain, int(page->InchesToUnits(10 / 72.0, AXIS_VERT) * 0.5));
    EXPECT_DOUBLE_EQ(page->SetLineSpacing(0), 1.5) << "a factor of 0 is ignored";
}

// The setters return the previous margin, in units or in inches to match the form called, so 3000
// units come back as 5.0. Text that starts beyond a margin is not drawn and its top is returned
// unchanged, so a caller's position does not move. A margin of -1 goes back to the page edge and
// leaves the other margin alone.
TEST_F(PageFixture, MarginsRefuseTextBeyondThemAndRestore) {
    EXPECT_EQ(page->SetRightMargin(3000), widthUnits);
    EXPECT_EQ(page->SetBottomMargin(2000), heightUnits);
    EXPECT_EQ(page->PrintFormatted(2500, 100, 0, 10, "Below"), 2500) << "beyond the bottom: the top back";
    EXPECT_EQ(page->PrintFormatted(100, 3100, 0, 10, "Right"), 100);
    EXPECT_TRUE(OpsOf(RecordedOp::Text).empty());
    EXPECT_EQ(page->SetBottomMargin(-1), 2000);
    EXPECT_EQ(page->State().Bottom, heightUnits);
    EXPECT_EQ(page->State().Right, 3000) << "the right margin stays";
    EXPECT_NEAR(page->SetRightMarginInches(-1), 5.0, 1e-9);
}

// A percent sign in a text without arguments is printed as it stands; formatting sets in once
// there is an argument. The last check shows a text of 2000 characters cut to 999.
TEST_F(PageFixture, PrintsFormatsWithoutArgumentsVerbatimAndCutsLongTexts) {
    page->PrintFormatted(100, 100, 0, 10, "50% Off & more");
    EXPECT_NE(TextOp("50% Off & more"), nullptr);
    page->PrintFormatted(400, 100, 0, 10, "%d items", 3);
    EXPECT_NE(TextOp("3 items"), nullptr);
    EXPECT_EQ(CPage::Format(CPage::kCellBufferChars, wxString('x', 2000)).length(), 999u);
}

TEST_F(PageFixture, EmptyTextDrawsNothingAndKeepsTheLastBox) {
    PrintState& state = page->State();
    state.LastBox = {1, 2, 3, 4};
    state.Text.clear();
    state.PointSize = 12;
    // The 24 is twice the point size of 12 and not a height in units, since 12 points would be 100
    // units at this resolution. LastBox still holds the values put in by hand.
    EXPECT_EQ(page->Printer().DrawText(state, 1.0), 24);
    EXPECT_EQ(state.LastBox.right, 3);
    EXPECT_TRUE(Ops().empty());
}

TEST_F(PageFixture, DrawsTextInABoxThatFitsItWhenNoneIsGiven) {
    PrintState& state = page->State();
    state.Text = "Fit";
    state.Left = 600;
    state.Top = 600;
    // A right and bottom of 0 mean that no box is given. The size is then taken from the text and
    // found in LastBox, LastRight and LastHeight afterwards.
    state.Right = state.Bottom = 0;
    state.Flags = TEXT_SINGLELINE;
    page->Printer().DrawText(state, 1.0);
    EXPECT_EQ(state.LastBox.left, 600);
    EXPECT_EQ(state.LastBox.top, 600);
    EXPECT_GT(state.LastRight, 600);
    EXPECT_GT(state.LastHeight, 50);
    EXPECT_LT(state.LastHeight, 150);
    EXPECT_NEAR(TextOp("Fit")->box.left, Mm(600), 0.05);
}

TEST_F(PageFixture, ClampsTheRightEdgeToThePageForDrawingOnly) {
    PrintState& state = page->State();
    state.Text = "Clamped";
    state.Left = 100;
    state.Top = 100;
    // The right edge lies at 6800 units on a page of 4800. Right alignment is what makes the
    // clamping visible: the text must end close to 203.2 mm, while text aligned to the left would
    // look the same either way.
    state.Right = widthUnits + 2000;
    state.Bottom = 400;
    state.Flags = TEXT_RIGHT | TEXT_SINGLELINE;
    page->Printer().DrawText(state, 1.0);
    const RecordedOp* text = TextOp("Clamped");
    EXPECT_LE(text->box.Right(), Mm(widthUnits) + 0.5) << "right-aligned to the page's edge";
    EXPECT_GT(text->box.Right(), Mm(widthUnits) - 1.0);
}

TEST_F(PageFixture, ShadesTextWhiteOnBlackAndKeepsAnOpaqueBackgroundOnGray) {
    PrintState& state = page->State();
    state.Text = "Dark";
    state.Left = 100;
    state.Top = 100;
    state.Right = 2000;
    state.Bottom = 300;
    state.Flags = TEXT_SHADED | TEXT_SINGLELINE;
    state.Fill = FILL_BLACK;
    page->Printer().DrawText(state, 1.0);
    auto boxes = OpsOf(RecordedOp::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0]->filled && boxes[0]->fill == Color::FromRgb(0, 0, 0));
    EXPECT_TRUE(boxes[0]->stroked) << "framed";
    EXPECT_TRUE(TextOp("Dark")->style.color == Color::FromRgb(255, 255, 255));

    state.Text = "Gray";
    state.Fill = FILL_GRAY;
    page->Printer().DrawText(state, 1.0);
    // Operations add up over the test, so the count includes the black box from before: one and
    // then two more make three, and boxes[2] is the last drawn. The list is fetched anew because
    // the second DrawText may have moved the operations.
    boxes = OpsOf(RecordedOp::Rectangle);
    ASSERT_EQ(boxes.size(), 3u) << "the framed gray box and the text's opaque white background";
    EXPECT_TRUE(boxes[2]->fill == Color::FromRgb(255, 255, 255));
    EXPECT_TRUE(TextOp("Gray")->style.color == Color::FromRgb(0, 0, 0));
}

TEST_F(PageFixture, TurnsOneTextOnlyAndDrawsLineStyles) {
    // The angle is given in tenths of a degree, so 900 is 90 degrees. It holds for this one text,
    // and the next print is level again.
    page->PrintRotated(1000, 1000, 0, 0, TEXT_SINGLELINE, 12, "Turned", 900);
    page->PrintFormatted(2000, 100, 0, 10, "Level");
    EXPECT_DOUBLE_EQ(TextOp("Turned")->style.angleDegrees, 90);
    EXPECT_DOUBLE_EQ(TextOp("Level")->style.angleDegrees, 0);

    page->Line(100, 100, 100, 1000, 3, LINE_DASHDOT);
    // The dash-dot box adds no line operation, being drawn as one solid rectangle. That is why
    // lines[1] already belongs to the dotted box, which is drawn as four separate sides and adds
    // no rectangle.
    page->Box(200, 100, 400, 1000, 1, 0, LINE_DASHDOT);
    page->Box(500, 100, 700, 1000, 1, 0, LINE_DOT);
    const auto lines = OpsOf(RecordedOp::Line);
    ASSERT_EQ(lines.size(), 5u) << "the dash-dot line and the four sides of the dotted box";
    EXPECT_EQ(lines[0]->dash, LineDash::DashDot);
    EXPECT_NEAR(lines[0]->width, Mm(3), 1e-9);
    EXPECT_EQ(lines[1]->dash, LineDash::Dot);
    const auto boxes = OpsOf(RecordedOp::Rectangle);
    ASSERT_EQ(boxes.size(), 1u) << "a box knows no dash-dot: solid";
    EXPECT_TRUE(boxes[0]->stroked);
    EXPECT_FALSE(boxes[0]->filled);
}

TEST_F(PageFixture, SavedOperationsLeaveTheStateAsItWas) {
    page->SetFontSize(14);
    page->PrintInBox(100, 100, 500, 2000, TEXT_BOLD, 30, "Boxed");
    page->BoxInches(1, 1, 2, 2, 1, FILL_LTGRAY, LINE_DASH);
    EXPECT_EQ(page->State().PointSize, 14);
    EXPECT_EQ(page->State().Fill, 0);
    EXPECT_EQ(page->State().LineStyle, 0);
    // Both loops go past balance: 15 saves, then 20 restores. The saves hold the same state, so
    // whichever slot a restore reads, the size must come out as 14.
    for (int i = 0; i < 15; ++i)
        page->SaveState(); // more saves than slots stay inside the stack
    for (int i = 0; i < 20; ++i)
        page->RestoreState();
    EXPECT_EQ(page->State().PointSize, 14);
}

TEST_F(PageFixture, CallbackFormsIdleWithoutACallback) {
    // Without a callback the result is 0 and not the top passed in, so a caller can tell that
    // nothing was printed.
    EXPECT_EQ(page->PrintCallbackInches(1, 1, 0, 10, nullptr), 0);
    page->SetTextCallback([](void* data) { return wxString(static_cast<const char*>(data)); });
    // A char array and not a literal, because the data travels as a plain void pointer, to which a
    // constant string does not convert. The callback has to know what the pointer really leads to.
    char text[] = "From data";
    EXPECT_GT(page->PrintCallbackInches(1, 1, 0, 10, text), 1.0);
    EXPECT_NE(TextOp("From data"), nullptr);
}

TEST_F(PageFixture, MarksACheckBoxWithAnX) {
    // The box is one rectangle and the mark two crossing lines. The label starts two point sizes
    // to the right of the box's left edge: ten points are 83 units, so at about 1166.
    page->CheckBox("Insured", true, 1000, 1000, 10, false, 1, 0, 0);
    EXPECT_EQ(OpsOf(RecordedOp::Rectangle).size(), 1u);
    EXPECT_EQ(OpsOf(RecordedOp::Line).size(), 2u);
    const RecordedOp* label = TextOp("Insured");
    EXPECT_NEAR(label->box.left, Mm(1000 + 2 * page->InchesToUnits(10 / 72.0, AXIS_HORZ)), 0.05);
}

// ---- Tables ----

struct TableFixture : PageFixture {
    // A table in inches over 0 to 8 inches at the given top.
    void Describe(PrintTableDesc& desc, int columns, int rows) {
        desc.InInches = 1;
        desc.Columns = columns;
        desc.Rows = rows;
        desc.Top = 1.0;
        desc.Left = 0;
        desc.Right = 8.0;
    }
    // Keeps lines whose recorded box has no height, which are the horizontal ones, and gives their
    // positions in millimetres in the order drawn. Column lines drop out here.
    std::vector<double> LineHeights() const {
        std::vector<double> ys;
        for (const RecordedOp* op : OpsOf(RecordedOp::Line))
            if (op->box.height == 0)
                ys.push_back(op->box.top);
        return ys;
    }
};

// A row is one and a half times the size of ten points: 83.3 * 1.5 = 125 units. A header of two
// lines is twice the size, 166 after cutting, and not two rows. The bottom is 600 + 125 + 250 =
// 975 units, or 1.625 inches.
TEST_F(TableFixture, LaysOutEqualColumnsAndRowsFromThePointSize) {
    PrintTableDesc desc;
    Describe(desc, 2, 2);
    page->PrintTable(&desc);
    ASSERT_TRUE(desc.Table);
    EXPECT_EQ(desc.Column[0].Width, 2400);
    EXPECT_EQ(desc.Column[1].Width, 2400);
    EXPECT_EQ(desc.Table->RowHeight(1), 125);
    EXPECT_EQ(desc.Table->HeaderHeight(), 125);
    EXPECT_NEAR(desc.Bottom, (600 + 125 + 2 * 125) / 600.0, 1e-9) << "the bottom back in inches";
    EXPECT_NE(TextOp("Col 1"), nullptr) << "an empty caption";
    EXPECT_NE(TextOp("Col 2"), nullptr);

    PrintTableDesc two;
    Describe(two, 2, 1);
    two.HeaderLines = 2;
    page->PrintTable(&two);
    EXPECT_EQ(two.Table->HeaderHeight(), 166);
}

TEST_F(TableFixture, TheLastColumnAbsorbsTheDifference) {
    PrintTableDesc desc;
    Describe(desc, 3, 1);
    // Without this the widths below would give way to equal ones. The columns ask for 600, 1200
    // and 600 units, and the last one is stretched to 3000 to reach the right edge, so its caption
    // is centred at 3300 units.
    desc.EqualWidths = 0;
    desc.Column[0].SetText(1.0, "A", 0);
    desc.Column[1].SetText(2.0, "B", 0);
    desc.Column[2].SetText(1.0, "C", 0);
    page->PrintTable(&desc);
    EXPECT_EQ(desc.Column[2].Width, 4800 - 600 - 1200);
    const RecordedOp* last = TextOp("C");
    EXPECT_NEAR(last->box.left + last->box.width / 2, Mm(1800 + 4800) / 2, 0.5) << "centred up to the edge";
}

TEST_F(TableFixture, RowLineStepsDrawOnlyEveryNthLineAndNoCells) {
    PrintTableDesc bare;
    Describe(bare, 2, 7);
    bare.NoHeader = 1;
    bare.RowLineStep = 3;
    bare.ColumnLines = 0;
    page->PrintTable(&bare);
    const double r = 125;
    // Lines follow rows 3 and 6, at 975 and 1350 units. The seventh row ends at the border, which
    // is a rectangle and so not in this list.
    std::vector<double> expected{Mm(600 + 3 * r), Mm(600 + 6 * r)};
    EXPECT_EQ(LineHeights(), expected);
    EXPECT_EQ(OpsOf(RecordedOp::Rectangle).size(), 1u) << "the border only";
}

TEST_F(TableFixture, WithAHeaderTheFirstLineIsUnderTheHeader) {
    PrintTableDesc desc;
    Describe(desc, 2, 7);
    desc.RowLineStep = 3;
    desc.ColumnLines = 0;
    page->PrintTable(&desc);
    const double r = 125, h = 125;
    // The header counts as the first row of the step: header and two rows make three, header and
    // five rows make six. The lines therefore fall at 975 and 1350 units, the same places as in
    // the table without a header.
    std::vector<double> expected{Mm(600 + h + 2 * r), Mm(600 + h + 5 * r)};
    EXPECT_EQ(LineHeights(), expected);
}

TEST_F(TableFixture, NoGridKeepsTheHeaderBoxAndTheCellFrames) {
    PrintTableDesc desc;
    Describe(desc, 2, 2);
    desc.NoGrid = 1;
    page->PrintTable(&desc);
    EXPECT_TRUE(LineHeights().empty());
    // The header box, two framed header captions and four cell frames; no border.
    EXPECT_EQ(OpsOf(RecordedOp::Rectangle).size(), 7u);
}

TEST_F(TableFixture, CellsTakeTheTablesSizeAndIgnoreRowsBeyondTheLast) {
    PrintTableDesc desc;
    Describe(desc, 2, 1);
    page->PrintTable(&desc);
    // PrintTable has to run first, as it builds desc.Table for the cells. The 14 gives way to the
    // table's 10 points. Rows and columns count from 0, so this is the second column, centred at
    // 3600 units, and row 1 in the next call is already past the single row.
    page->PrintTableCell(&desc, 0, 1, 14, TEXT_CENTER, "Big");
    page->PrintTableCell(&desc, 1, 0, 10, 0, "Beyond");
    const RecordedOp* cell = TextOp("Big");
    ASSERT_NE(cell, nullptr);
    EXPECT_DOUBLE_EQ(cell->style.font.sizePt, 10);
    EXPECT_FALSE(cell->style.wrap) << "single line";
    EXPECT_NEAR(cell->box.left + cell->box.width / 2, Mm(2400 + 2400 + 2400) / 2 - Mm(0) / 2, 1.0);
    EXPECT_EQ(TextOp("Beyond"), nullptr);
    EXPECT_EQ(page->State().PointSize, 10) << "cells leave the page's state";
}

TEST_F(TableFixture, ATableBeyondTheRightMarginPrintsNothing) {
    PrintTableDesc desc;
    Describe(desc, 2, 1);
    // The table reaches to 8 inches and is refused as a whole, not narrowed to the margin. The
    // description is then left without a Table, and a later cell call on it draws nothing.
    page->SetRightMarginInches(7.0);
    page->PrintTable(&desc);
    EXPECT_FALSE(desc.Table);
    page->PrintTableCell(&desc, 0, 0, 10, 0, "Nothing");
    EXPECT_TRUE(Ops().empty());
}

// ---- Regions ----

TEST_F(PageFixture, RefusesRegionsOutsideThePageAndCutsThemAtTheMargin) {
    // One unit beyond the page's edge is enough to be refused with null. A region that fits the
    // page but crosses the right margin is shortened instead, here from 4000 to 3000, so callers
    // should read Right back. The contents start one unit inside the corner.
    EXPECT_EQ(page->AddRegion(0, 0, 1000, widthUnits + 1, 0), nullptr);
    EXPECT_EQ(page->AddRegion(-1, 0, 1000, 1000, 0), nullptr);
    page->SetRightMargin(3000);
    CPrintRegion* region = page->AddRegion(0, 0, 1000, 4000, 0);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->Right, 3000);
    EXPECT_EQ(region->InnerLeft, 1);
    EXPECT_EQ(region->InnerTop, 1);
}

TEST_F(PageFixture, PlacesChildRegionsAtTheParentsInnerCornerWithItsFill) {
    CPrintRegion* parent = page->AddRegionInches(1.0, 1.0, 3.0, 3.5, FILL_BLACK);
    ASSERT_NE(parent, nullptr);
    // The inner corner is held in page units, not relative to the region. The child's 0, 0, 1 and
    // 2 inches are added to it, which gives 600 to 1200 downwards and 600 to 1800 across.
    parent->InnerTop = 600; // the inner corner one inch from the top and the left
    parent->InnerLeft = 600;
    CPrintRegion* child = page->AddRegionInches(parent, 0, 0, 1.0, 2.0, 0);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Top, 600);
    EXPECT_EQ(child->Left, 600);
    EXPECT_EQ(child->Bottom, 1200);
    EXPECT_EQ(child->Right, 1800);
    EXPECT_EQ(child->Fill, FILL_BLACK) << "a fill of 0 takes the parent's";
    page->PrintFormattedInRegion(child, 0, 0, 0, 10, "White");
    EXPECT_TRUE(TextOp("White")->style.color == Color::FromRgb(255, 255, 255));
    EXPECT_EQ(dc.GetTextColor(), MakePrintColour(0, 0, 0)) << "the colour is restored";
}

TEST_F(PageFixture, HeadingLinesMoveTheRegionsContentsBelowThem) {
    CPrintRegion* region = page->AddRegionInches(1.0, 0, 3.0, 4.0, 0);
    ASSERT_NE(region, nullptr);
    // Twelve points are 100 units, so an unshaded heading takes 200 and the contents begin one
    // unit below it, at 801.
    region->PrintLine("Plain", 12, TEXT_BOLD, 0);
    EXPECT_EQ(region->InnerTop, 600 + 200 + 1) << "two lines of 12 points";
    // A second heading sets the inner top anew from the region's top and does not add to the
    // first: its bottom lies between 650 and 800 units, above where the first one ended. Text
    // printed at 0 in the region then starts at the new inner top.
    region->PrintLine("Shaded", 12, TEXT_BOLD | TEXT_SHADED | TEXT_CENTER, FILL_LTGRAY);
    const int headingBottom = region->InnerTop - 1;
    EXPECT_GT(headingBottom, 600 + 50);
    EXPECT_LT(headingBottom, 600 + 200);
    page->PrintFormattedInRegion(region, 0, 0, 0, 10, "Contents");
    EXPECT_NEAR(TextOp("Contents")->box.top, Mm(headingBottom + 1), 0.01);
}

} // namespace
