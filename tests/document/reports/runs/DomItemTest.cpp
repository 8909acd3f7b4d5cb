// Projects built through CDomItem the way the new-report wizard and the quick report build theirs,
// saved, closed and opened again: every object and property comes back.
#include "domain/reports/jobs/DomItem.h"
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace reportlib;
using testing_support::TempDir;

// Binary mode keeps the line ends as they are on disk, which the byte-for-byte comparison of two
// project files needs. A file that cannot be opened gives an empty string and no failure here.
std::string FileText(const wxString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The status of GetProperty is dropped. Since GetProperty leaves the caller's text alone when the
// value is empty, an empty property reads as "<unset>" here and never as "".
wxString Property(const CDomItem& item, const wxString& name) {
    wxString value = "<unset>";
    item.GetProperty(name, value);
    return value;
}

// Each test starts with an open job and a declared data model but no open project, so it has to
// open one itself or through Build.
class DomItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // New projects start on A4 here, whatever the machine's paper locale.
        SetDefaultPaperProvider([] { return wxString("A4"); });
        job = OpenJob(-1);
        ASSERT_GT(job, 0);
        // The table must be declared before a project names it: SourceTablePath takes "Asset"
        // because of this line, while the undeclared "Customer" is refused with kErrUnknownTable.
        DeclareTableEx(job, "Asset", {}, 1);
        DefineVariable(job, "Asset.Value", "0");
        DefineVariable(job, "Asset.Location", "");
        path = dir.File("Quick Report.lst");
    }
    void TearDown() override {
        // A test may end with its project still open, as ObjectsOfTwoJobsStayApart does; closing
        // the job ends that project too.
        CloseJob(job);
        // The provider belongs to no job, so closing the job does not take it back. Without this
        // reset it would stay set for the tests that run later.
        SetDefaultPaperProvider(nullptr);
    }

    // The project of a grouped quick report in landscape, with a title that holds a quote.
    void Build() {
        // A failed ASSERT in this method leaves Build only, and the calling test goes on. A
        // project opened with these flags can be saved under its own name; one opened with 0
        // cannot, as the reopening test shows.
        ASSERT_EQ(ProjectOpen(job, 2, path, 0x50000000), kOk);
        int rootHandle = 0;
        ASSERT_EQ(ProjectGetRoot(job, rootHandle), kOk);
        const CDomItem root(rootHandle);
        EXPECT_EQ(root.SetProperty("ProjectParameters.LL.ProjectDescription.Contents", "User Created Report"),
                  kOk);
        EXPECT_EQ(root.SetProperty("Filter", "Asset.Location != \"\""), kOk);
        CDomItem toc = root.GetMember("ReportSections").GetMember("TableOfContents");
        EXPECT_EQ(toc.SetProperty("Condition", "True"), kOk);
        EXPECT_EQ(toc.SetProperty("FileName", "ProjectPath$() + \"Table of contents4.toc\""), kOk);
        const CDomItem sums = root.GetMember("SumVars");
        // The position counts up with the names, so "@TotalValue" becomes entry 0 and
        // "@GroupTotalValue" entry 1, the order the reopening test relies on.
        int position = 0;
        for (const char* name : {"@TotalValue", "@GroupTotalValue"}) {
            CDomItem sum = sums.InsertItem(position++, name);
            sum.SetProperty("Contents", "Asset.Value");
            sum.SetProperty("IsPageSum", "False");
            sum.SetProperty("Name", name);
        }
        const CDomItem objects = root.GetMember("Objects");
        const CDomItem title = objects.InsertItem(0, "Text");
        title.SetProperty("Name", "Report Title");
        // A new project already has its first region, so it is fetched and not inserted.
        CDomItem region = root.GetMember("Regions").GetItem(0);
        // The orientation has to be set before the printable area is read. Turning the paper turns
        // its extents, and a width read earlier would be that of upright paper.
        EXPECT_EQ(region.SetProperty("Paper.Orientation", "2"), kOk);
        wxString width, offset;
        region.GetProperty("Paper.PrintableArea.Extent.Horizontal", width);
        region.GetProperty("Paper.PrintableArea.Offset.Vertical", offset);
        long w = 0, y0 = 0;
        width.ToLong(&w);
        offset.ToLong(&y0);
        title.SetProperty("Position.Left", "5000");
        title.SetProperty("Position.Top", wxString::Format("%ld", y0));
        // Multiplying before dividing keeps the precision: with w = 287000 this is 1148000 / 6 =
        // 191333, whereas 287000 / 6 * 4 would give 191332. The reopening test computes its
        // expected width in the same order.
        title.SetProperty("Position.Width", wxString::Format("%ld", 4 * w / 6));
        title.SetProperty("Position.Height", "10000");
        title.SetProperty("LayerID", "1");
        const CDomItem paragraph = title.GetMember("Paragraphs").InsertItem(0, "Paragraph");
        paragraph.SetProperty("Contents", "'Bob's items'"); // written unchanged between the quotes
        paragraph.SetProperty("Font.Bold", "True");
        paragraph.SetProperty("Font.Size", "16.0");
        // The list holds only the title at this point, so index 4 lies past its end. The container
        // is added all the same and comes back as entry 1 of 2.
        const CDomItem container = objects.InsertItem(4, "ReportContainer");
        container.SetProperty("Position.Width", wxString::Format("%ld", w));
        const CDomItem table = container.GetMember("SubItems").InsertItem(0, "Table");
        EXPECT_EQ(table.SetProperty("SourceTablePath", "Asset"), kOk);
        // The inner quotes are part of the value and must survive the round trip, unlike the bare
        // table name in TableID.
        table.SetProperty("SortOrderID", "\"Asset.Location\"");
        table.SetProperty("TableID", "Asset");
        const CDomItem lines = table.GetMember("Lines");
        const CDomItem header = lines.GetMember("GroupHeader").InsertItem(0, "Line");
        header.SetProperty("Name", "Group Header Line 1");
        header.SetProperty("GroupBy", "Asset.Location");
        header.GetMember("Bookmark").SetProperty("Level", "1");
        const CDomItem cell = header.GetMember("Fields").InsertItem(0, "Text");
        cell.SetProperty("Contents", "Asset.Location");
        cell.SetProperty("Filling.Style", "1");
        cell.SetProperty("Filling.Color", "RGB(204,204,255)");
        const CDomItem data = lines.GetMember("Data").InsertItem(0, "Line");
        EXPECT_EQ(data.SetProperty("Name", "Data Line 1"), kOk);
        const CDomItem picture = data.GetMember("Fields").InsertItem(0, "Drawing");
        picture.SetProperty("Contents", "Asset.Image1");
        picture.SetProperty("Width", "20000");
        picture.SetProperty("Height", "20000");
        const CDomItem money = data.GetMember("Fields").InsertItem(1, "Text");
        money.SetProperty("OutputFormatter", "CURRENCY");
        money.SetProperty("Contents", "Asset.Value");
        // A property this engine does not know is kept as it is.
        money.SetProperty("Frame.Custom.Thing", "42");
        // With no name given, the project goes to the path it was opened with, where FileText
        // later reads it. The save must come before the close, because a closed job has no project
        // left.
        ASSERT_EQ(ProjectSave(job, nullptr), kOk);
        ASSERT_EQ(ProjectClose(job), kOk);
    }

    TempDir dir;
    int job = 0;
    wxString path;
};

// Build has closed its project, so all its handles are dead. Everything below is reached from a
// new root handle and therefore comes from the file, not from objects left in memory.
TEST_F(DomItemTest, SaveCloseAndReopenGivesEveryPropertyBack) {
    Build();
    // The bytes are read before the file is opened again, so the copy made at the end is compared
    // with exactly what Build wrote.
    const std::string saved = FileText(path);
    ASSERT_EQ(ProjectOpen(job, 2, path, 0), kOk);
    int rootHandle = 0;
    ASSERT_EQ(ProjectGetRoot(job, rootHandle), kOk);
    const CDomItem root(rootHandle);
    EXPECT_EQ(Property(root, "ProjectParameters.LL.ProjectDescription.Contents"), "User Created Report");
    EXPECT_EQ(Property(root, "Filter"), "Asset.Location != \"\"");
    EXPECT_EQ(Property(root.GetMember("ReportSections").GetMember("TableOfContents"), "FileName"),
              "ProjectPath$() + \"Table of contents4.toc\"");
    int count = 0;
    EXPECT_EQ(root.GetMember("SumVars").GetItemCount(count), kOk);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Property(root.GetMember("SumVars").GetItem(1), "Name"), "@GroupTotalValue");

    const CDomItem region = root.GetMember("Regions").GetItem(0);
    // Landscape A4: the extents turned with the paper.
    EXPECT_EQ(Property(region, "Paper.Orientation"), "2");
    // Lengths are in thousandths of a millimetre: A4 is 210 x 297 mm, so its landscape width reads
    // 297000. The printable width checked below is 10 mm less.
    EXPECT_EQ(Property(region, "Paper.Extent.Horizontal"), "297000");
    EXPECT_EQ(Property(region, "Paper.Extent.Vertical"), "210000");
    EXPECT_EQ(Property(region, "Paper.PrintableArea.Extent.Horizontal"), "287000");

    const CDomItem objects = root.GetMember("Objects");
    EXPECT_EQ(objects.GetItemCount(count), kOk);
    // This is an ASSERT because the lines below fetch entries 0 and 1, which would be null items
    // in a shorter list.
    ASSERT_EQ(count, 2);
    const CDomItem title = objects.GetItem(0);
    EXPECT_EQ(Property(title, "Name"), "Report Title");
    // This comes to 191333, the value Build worked out from the printable width it had read back.
    EXPECT_EQ(Property(title, "Position.Width"), wxString::Format("%d", 4 * 287000 / 6));
    const CDomItem paragraph = title.GetMember("Paragraphs").GetItem(0);
    EXPECT_EQ(Property(paragraph, "Contents"), "'Bob's items'");
    EXPECT_EQ(Property(paragraph, "Font.Size"), "16.0");

    const CDomItem table = objects.GetItem(1).GetMember("SubItems").GetItem(0);
    EXPECT_EQ(Property(table, "SourceTablePath"), "Asset");
    EXPECT_EQ(Property(table, "SortOrderID"), "\"Asset.Location\"");
    const CDomItem header = table.GetMember("Lines").GetMember("GroupHeader").GetItem(0);
    EXPECT_EQ(Property(header.GetMember("Bookmark"), "Level"), "1");
    EXPECT_EQ(Property(header.GetMember("Fields").GetItem(0), "Filling.Color"), "RGB(204,204,255)");
    const CDomItem fields = table.GetMember("Lines").GetMember("Data").GetItem(0).GetMember("Fields");
    EXPECT_EQ(Property(fields.GetItem(0), "Height"), "20000");
    EXPECT_EQ(Property(fields.GetItem(1), "OutputFormatter"), "CURRENCY");
    EXPECT_EQ(Property(fields.GetItem(1), "Frame.Custom.Thing"), "42");

    // Opened to read, saved elsewhere: the same file, byte for byte.
    const wxString copy = dir.File("copy.lst");
    // The refused save leaves the project open and usable, since the next call saves it under
    // another name. Flags of 0 block only the save to the project's own file.
    EXPECT_EQ(ProjectSave(job, nullptr), kErrBadState) << "opened without the write bit";
    ASSERT_EQ(ProjectSave(job, &copy), kOk);
    EXPECT_EQ(FileText(copy), saved);
    EXPECT_EQ(ProjectClose(job), kOk);
}

TEST_F(DomItemTest, TheNullObjectAndFailedLookups) {
    ASSERT_EQ(ProjectOpen(job, 2, path, 0x50000000), kOk);
    EXPECT_EQ(ProjectOpen(job, 2, path, 0x50000000), kErrBadState) << "one project per job";
    int rootHandle = 0;
    ASSERT_EQ(ProjectGetRoot(job, rootHandle), kOk);
    const CDomItem root(rootHandle);
    // A failed lookup gives an item with handle 0. The calls below answer that with an error code
    // or another null item, so a long chain of lookups does not crash on a wrong name; only the
    // status or the handle tells that it failed.
    const CDomItem none = root.GetMember("NoSuchMember");
    EXPECT_EQ(none.GetHandle(), 0);
    EXPECT_EQ(none.SetProperty("Name", "x"), kErrBadObject);
    EXPECT_EQ(none.InsertItem(0, "Text").GetHandle(), 0);
    EXPECT_EQ(none.GetItem(0).GetHandle(), 0);
    int count = -1;
    EXPECT_EQ(none.GetItemCount(count), kErrBadObject);
    EXPECT_EQ(root.GetMember("Regions").GetItem(5).GetHandle(), 0);
    EXPECT_EQ(root.InsertItem(0, "Text").GetHandle(), 0) << "the root is no list";

    // An empty value leaves the caller's text as it was and answers its length 0.
    wxString text = "unchanged";
    // Nothing has set the filter of this new project, so it is empty. The result 0 is a length and
    // not an error, which sets it apart from the kErrNotFound of an unknown name.
    EXPECT_EQ(root.GetProperty("Filter", text), 0);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(root.GetProperty("No.Such.Property", text), kErrNotFound);

    // A table the data model does not declare.
    const CDomItem container = root.GetMember("Objects").InsertItem(0, "ReportContainer");
    const CDomItem table = container.GetMember("SubItems").InsertItem(0, "Table");
    EXPECT_EQ(table.SetProperty("SourceTablePath", "Customer"), kErrUnknownTable);

    // A removed entry's handle, and every handle after project-close, are dead.
    const CDomItem objects = root.GetMember("Objects");
    // Entry 0 is the container. The table sits inside its SubItems, so the table's handle dies
    // along with it although the table itself was never removed by name.
    EXPECT_EQ(objects.RemoveItem(0), kOk);
    EXPECT_EQ(table.SetProperty("TableID", "Asset"), kErrBadObject);
    // The list is empty now, so index 0 is not found. The handle of the list is still alive, or
    // the answer would be kErrBadObject as for the table.
    EXPECT_EQ(objects.RemoveItem(0), kErrNotFound);
    ASSERT_EQ(ProjectClose(job), kOk);
    EXPECT_EQ(root.SetProperty("Filter", "True"), kErrBadObject);
    EXPECT_EQ(ProjectClose(job), kErrNoProject);
}

TEST_F(DomItemTest, ObjectsOfTwoJobsStayApart) {
    // TearDown closes only the fixture's own job, so the test has to close this one itself.
    const int other = OpenJob(-1);
    ASSERT_EQ(ProjectOpen(job, 2, path, 0x50000000), kOk);
    ASSERT_EQ(ProjectOpen(other, 3, dir.File("card.crd"), 0x50000000), kOk);
    int a = 0, b = 0;
    ASSERT_EQ(ProjectGetRoot(job, a), kOk);
    ASSERT_EQ(ProjectGetRoot(other, b), kOk);
    // A CDomItem is built from the handle alone, without its job. Handles must therefore differ
    // between jobs, or a call could reach the other job's project.
    EXPECT_NE(a, b);
    EXPECT_EQ(CDomItem(a).GetMember("SumVars").GetHandle() != 0, true);
    EXPECT_EQ(CDomItem(b).GetMember("SumVars").GetHandle(), 0) << "a card has no sum variables";
    CloseJob(other);
    EXPECT_EQ(CDomItem(b).SetProperty("Filter", ""), kErrBadObject) << "closing the job ends its objects";
    // The first job's objects must outlive the closing of the other job.
    EXPECT_EQ(CDomItem(a).SetProperty("Filter", ""), kOk);
}

} // namespace
