// The record printouts on a real data file: the item card, pictures page, details block,
// notebook page and depreciation block, and the contact and employee cards and details, checked
// on the recording device as tables of texts and positions. Each printout kind is also written
// as a PDF into build/printouts and as PNG pages into build/screenshots for anyone to look at.
#include "records/pictures/RecordPictures.h"
#include "platform/pagedevice/PagedJob.h"
#include "platform/pagedevice/RecordingPageDevice.h"
#include "domain/printing/Page.h"
#include "domain/printing/PageJobs.h"
#include "domain/printing/PagePictures.h"
#include "domain/printing/PrintInfo.h"
#include "domain/printing/records/RecordPrintoutService.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace {

using pagedevice::PageGeometry;
using pagedevice::RecordedOp;
using pagedevice::RecordingPageDevice;

// Both the Letter geometry below and the default-margin geometries of the second test use this
// resolution, so they differ only in paper and margins.
constexpr int kDpi = 600;
// Letter paper with a quarter inch all round: a printable area of 8 x 10.5 inches.
const PageGeometry kLetter =
    PageGeometry::ForPaper(215.9, 279.4, pagedevice::PageMarginsMm{6.35, 6.35, 6.35, 6.35}, kDpi);

// Turns a recorded position, in millimetres from the paper's edge, into inches from the edge of
// the printable area. It fits kLetter only, since the 6.35 mm margin is built in: 139.7 mm gives
// (139.7 - 6.35) / 25.4 = 5.25 inches, half of the 10.5 inch height.
double InchesOnPaper(double mm) {
    return (mm - 6.35) / 25.4;
}

class RecordPrintoutsTest : public testing_support::ProgramDataFileTest {
protected:
    // The documents folder is moved under the test's own directory. Members are built before this
    // body runs, so pictures and pagePictures both exist when the one is given the address of the
    // other.
    RecordPrintoutsTest() {
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
        pictures.Service().SetPage(&pagePictures);
    }

    // The new row's key is read back as the largest in the table, which holds only while a new row
    // gets a higher key than the rows before it. Table and key go into the SQL as they are.
    long Insert(const wxString& sql, const wxString& table, const wxString& key) {
        Run(sql);
        return Scalar("SELECT MAX(" + key + ") FROM " + table);
    }
    // Columns and values are pasted into the statement unchanged: the caller quotes the texts,
    // doubles quotes inside them and puts names with a space in brackets, as in [Serial Number].
    long AddItem(const wxString& columns, const wxString& values) {
        return Insert("INSERT INTO Assets (" + columns + ") VALUES (" + values + ")", "Assets", "ID");
    }
    std::unique_ptr<CItemsSet> OpenItem(long id) {
        auto item = std::make_unique<CItemsSet>(Db());
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void. After a failed open the caller still gets a set, just not one standing
        // on the wanted row.
        EXPECT_TRUE(item->OpenByID(id));
        return item;
    }
    // Pictures 1 to n of an item as small JPEG files.
    void AddPictures(CItemsSet& item, int count) {
        // Picture numbers count from 1, here and in the file paths.
        for (int n = 1; n <= count; ++n) {
            wxImage picture(40, 30);
            // The red value sets the pictures apart: 40 for the first, 200 for the fifth. It stays
            // within a byte up to picture 6 (240), so a larger count needs a smaller step.
            picture.SetRGB(wxRect(0, 0, 40, 30), 40 * n, 100, 200);
            const wxString path = item.GetImagePath(n);
            // The picture folder need not exist yet. With wxPATH_MKDIR_FULL the parents are made
            // too, and a folder that is already there is no error.
            wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            // A failure here leaves only AddPictures, not the test that called it. The caller
            // therefore checks the number of loaded pictures before it goes on.
            ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_JPEG));
        }
        // Asks for every slot, also those without a file, so that the later count of loaded
        // pictures covers the whole record and not just the numbers written above.
        for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n)
            item.GetImage(n);
    }

    // Prints one page of a job on the recording device.
    const pagedevice::RecordedPage& Record(CPageJob& job, int pageNumber = 1) {
        // The pages are prepared for the same geometry they are drawn with, and before any
        // drawing. Callers may have prepared the job already, as the notebook test does to get its
        // page count.
        job.PreparePages(kLetter);
        device.BeginPage(kLetter.paperWidthMm, kLetter.paperHeightMm);
        job.DrawPage(pageNumber, device, kLetter);
        device.EndPage();
        // The device is shared by all recordings of a test, so the page just drawn is the last one
        // it holds.
        return device.Pages().back();
    }
    // Prints with a page function on a one-page job.
    const pagedevice::RecordedPage& Record(const CPageJob::PageDrawer& draw, int pages = 1) {
        // The job lives only for this call, while the recorded page stays with the fixture's
        // device and can be looked at afterwards. Only page 1 is drawn, whatever page count is
        // given.
        CPageJob job([pages] { return pages; }, draw);
        return Record(job);
    }

    // Writes the job as a PDF into the build folder and its pages as PNG pictures beside the
    // screenshots.
    void SavePrintout(CPageJob& job, const wxString& name) {
        wxFileName::Mkdir(STOWLY_PRINTOUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const wxString pdf = wxString(STOWLY_PRINTOUT_DIR) + "/" + name + ".pdf";
        wxString error;
        // Without the PDF there is nothing to convert, so the function stops here. That ends
        // SavePrintout only; the calling test runs on and is still marked as failed.
        ASSERT_TRUE(pagedevice::SavePagedJobAsPdf(job, kLetter, pdf, &error)) << error;
        // Needs pdftoppm on the machine. At 50 dots per inch a Letter page becomes 425 x 550
        // pixels, and the tool adds the page number to the given name. The paths stand in single
        // quotes because of spaces, so a name must not hold a single quote itself.
        const wxString command = "pdftoppm -png -r 50 '" + pdf + "' '" + wxString(STOWLY_SCREENSHOT_DIR) +
                                 "/printout-" + name + "'";
        // A missing tool also gives a result other than 0, so the test fails on a machine without
        // pdftoppm even when the printout is right.
        EXPECT_EQ(std::system(command.utf8_str()), 0) << command;
    }

    static std::vector<wxString> TextsOf(const pagedevice::RecordedPage& page) { return page.Texts(); }
    // Compares whole texts, not parts: a cell reading "Page 1 of 1" is not found by "Page 1". The
    // checks for absent texts therefore rule out only that exact text.
    static bool HasText(const pagedevice::RecordedPage& page, const wxString& text) {
        const auto texts = page.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The pointers lead into the page's own list of operations, in drawing order, so they are good
    // only as long as that page is.
    static std::vector<const RecordedOp*> Images(const pagedevice::RecordedPage& page) {
        std::vector<const RecordedOp*> images;
        for (const RecordedOp& op : page.ops)
            if (op.kind == RecordedOp::Image)
                images.push_back(&op);
        return images;
    }

    // Declared before the other members of this class, so the locale is in force while they are
    // built and is given back after they are gone. Expected texts such as "12.5%" and "20.00" rely
    // on its decimal point.
    testing_support::LocaleScope locale{"en_US.UTF-8"};
    imaging::PictureServices pictures{RecordKinds()};
    CPagePictures pagePictures;
    printouts::RecordPrintoutsScope printouts{RecordKinds()};
    RecordingPageDevice device;
};

TEST_F(RecordPrintoutsTest, ItemCardPrintsTitleTablesBoxesAndFooter) {
    // The values cover one kind of cell each: a plain text, a number, a method with its percentage
    // and a yes/no value stored as -1. Only the location number goes through Format; the comment
    // with its percent sign is joined on, as Format would read that sign as the start of a
    // placeholder.
    const long id =
        AddItem("DescriptiveName, Quantity, BrandName, [Serial Number], DepMethod, NewDepPercent, "
                "LifeInYears, Comments, Want, LocationID",
                "'Desk lamp', 2, 'Lumo', 'SN-1', 4, 12.5, 3, 'Bought for 50% off', -1, " +
                    wxString::Format("%ld", ordinaryLocation));
    auto item = OpenItem(id);
    auto job = MakeRecordPrintJob(*item);
    const auto& page = Record(*job);

    const auto texts = TextsOf(page);
    ASSERT_FALSE(texts.empty());
    // Texts come in drawing order, so this also requires the title to be drawn before anything
    // else.
    EXPECT_EQ(texts[0], item->GetDisplayTitle());
    const RecordedOp* description = page.FindText("Description");
    ASSERT_NE(description, nullptr);
    EXPECT_NEAR(InchesOnPaper(description->box.top), 10.5 / 2, 0.05) << "the tables start halfway down";
    // "----" is what an empty value prints as, and "Percentage-12.5%" joins the depreciation
    // method 4 with NewDepPercent. The percent sign in the comment has to come out unchanged.
    for (const char* expected : {"Desk lamp", "Lumo", "SN-1", "2", "----", "Percentage-12.5%", "Yes",
                                 "Purchasing Info", "Selling Info", "Comments", "Bought for 50% off"})
        EXPECT_TRUE(HasText(page, expected)) << expected;
    EXPECT_TRUE(HasText(page, "Page 1 of 1")) << "no notebook entries and no depreciation: one page";
    EXPECT_FALSE(HasText(page, "Warranty Expire ")) << "an empty expiry leaves its cell empty";
    SavePrintout(*job, "item-card");
}

// On the program's default page margins (1.25 inches left and right, 1 inch top and bottom) the
// printable area is narrower than the card's tables as their columns add up (8 inches): each
// table keeps its cells inside its frame, and the comments keep their box.
TEST_F(RecordPrintoutsTest, ItemCardFitsTheDefaultMarginsWithItsComments) {
    const long id = AddItem("DescriptiveName, BrandName, ModelNum, [Serial Number], Comments, LocationID",
                            "'Desk lamp', 'Lumo', 'L-200 Deluxe', 'SN-1', 'Bought at the fair', " +
                                wxString::Format("%ld", ordinaryLocation));
    auto item = OpenItem(id);
    // With 1.25 inches off each side, Letter leaves 152.4 mm (6 inches) and A4 146.5 mm (about 5.8
    // inches) for tables that add up to 8 inches.
    struct Paper {
        const char* name;
        double width, height;
    } papers[] = {{"Letter", 215.9, 279.4}, {"A4", 210, 297}};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.name);
        const PageGeometry geometry = PageGeometry::ForPaper(
            paper.width, paper.height, pagedevice::PageMarginsMm{31.75, 25.4, 31.75, 25.4}, kDpi);
        auto job = MakeRecordPrintJob(*item);
        job->PreparePages(geometry);
        // Record() is tied to kLetter, so this test goes through the same steps by hand with its
        // own geometry and a new device for each paper.
        RecordingPageDevice recorded;
        recorded.BeginPage(geometry.paperWidthMm, geometry.paperHeightMm);
        job->DrawPage(1, recorded, geometry);
        recorded.EndPage();
        const auto& page = recorded.Pages().back();
        // A tenth of a millimetre of slack keeps rounding to device dots from failing a frame that
        // lies right on the margin.
        const double right = geometry.printable.Right() + 0.1, bottom = geometry.printable.Bottom() + 0.1;
        // Clip operations put nothing on the paper, so their boxes are not held to the margins.
        for (const RecordedOp& op : page.ops) {
            if (op.kind == RecordedOp::Clip || op.kind == RecordedOp::Unclip)
                continue;
            // A line may run from right to left, and its Right() is then the smaller end. For a
            // line from 100 back to 80 the larger value, 100, is the one to check.
            const double opRight =
                op.kind == RecordedOp::Line ? std::max(op.box.left, op.box.Right()) : op.box.Right();
            EXPECT_LE(opRight, right) << "\"" << op.text << "\" kind " << int(op.kind);
            EXPECT_GE(op.box.left, geometry.printable.left - 0.1)
                << "\"" << op.text << "\" kind " << int(op.kind);
            // Only the top edge is held to the bottom margin: an operation must begin on the
            // printable area, while its height is not checked here.
            EXPECT_LE(op.box.top, bottom) << "\"" << op.text << "\"";
        }
        for (const char* expected : {"Desk lamp", "L-200 Deluxe", "Comments", "Bought at the fair"})
            EXPECT_TRUE(HasText(page, expected)) << expected;
        // Made into a wxString so that the texts are compared; two char pointers would compare as
        // addresses.
        if (wxString(paper.name) == "A4") {
            wxFileName::Mkdir(STOWLY_PRINTOUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxString error;
            // SavePrintout always uses kLetter, so the A4 file is written directly, from a job of
            // its own that has not been prepared or drawn before.
            auto pdfJob = MakeRecordPrintJob(*item);
            EXPECT_TRUE(pagedevice::SavePagedJobAsPdf(
                *pdfJob, geometry, wxString(STOWLY_PRINTOUT_DIR) + "/item-card-a4.pdf", &error))
                << error;
        }
    }
}

TEST_F(RecordPrintoutsTest, PicturesFillTheCardAndThePicturesPageByTheirCount) {
    struct Case {
        int pictures;
        size_t onCard, onPage;
    };
    // Up to four pictures appear both on the card and on the pictures page. With five, the first
    // page of either job shows none at all.
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 0, 0}};
    for (const Case& c : cases) {
        const long id = AddItem("DescriptiveName", wxString::Format("'Pictured %d'", c.pictures));
        auto item = OpenItem(id);
        AddPictures(*item, c.pictures);
        // Stops the test if a picture was not written or not loaded; the counts below would
        // otherwise blame the printing.
        ASSERT_EQ(item->CountLoadedImages(), c.pictures);
        auto card = MakeRecordPrintJob(*item);
        const auto cardImages = Images(Record(*card));
        auto picturesJob = MakePicturesPrintJob(*item);
        const auto pageImages = Images(Record(*picturesJob));
        EXPECT_EQ(cardImages.size(), c.onCard) << c.pictures << " pictures";
        EXPECT_EQ(pageImages.size(), c.onPage) << c.pictures << " pictures";
        if (c.pictures == 3) {
            // Two side by side in the first quarter, the third across the second quarter.
            EXPECT_NEAR(cardImages[0]->box.top, cardImages[1]->box.top, 0.01);
            // A quarter of the 10.5 inch height is 2.625 inches: the first two pictures end above
            // that line, and the third lies between it and 5.25 inches, where the tables start.
            EXPECT_LT(InchesOnPaper(cardImages[0]->box.Bottom()), 10.5 / 4);
            EXPECT_GT(InchesOnPaper(cardImages[2]->box.top), 10.5 / 4);
            EXPECT_LT(InchesOnPaper(cardImages[2]->box.Bottom()), 10.5 / 2);
            // On the pictures page the third picture takes the lower half, from below 5.25 inches
            // to 9.5 inches at most, which leaves the last inch free.
            EXPECT_LT(InchesOnPaper(pageImages[2]->box.Bottom()), 10.5 - 1 + 0.01);
            EXPECT_GT(InchesOnPaper(pageImages[2]->box.top), 10.5 / 2);
            SavePrintout(*card, "item-card-pictures");
            SavePrintout(*picturesJob, "item-pictures-page");
        }
    }
}

TEST_F(RecordPrintoutsTest, DetailsBlockPrintsFiveTablesFromTheGivenRow) {
    const long id = AddItem("DescriptiveName, Quantity, Section", "'Chair', 4, 'North'");
    auto item = OpenItem(id);
    // Two blocks on one page show that the position comes from the argument, in inches from the
    // top. FindText gives the first match, so the check below looks at the block at 1.0.
    const auto& page = Record([&](CPage& p, CPrintInfo&) {
        item->PrintDetails(&p, 1.0);
        item->PrintDetails(&p, 3.0);
    });
    const RecordedOp* first = page.FindText("Description");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(InchesOnPaper(first->box.top), 1.0, 0.03);
    for (const char* caption : {"Qty", "Buy Date", "Vendor", "Sell Date", "Sold To", "Room", "Section"})
        EXPECT_TRUE(HasText(page, caption)) << caption;
    EXPECT_TRUE(HasText(page, "North"));
    CPageJob job([] { return 1; },
                 [&](CPage& p, CPrintInfo&) {
                     // The blocks start at 0.2, 2.6, 5.0 and 7.4 inches, so four of them fit the
                     // 10.5 inch page.
                     for (int block = 0; block < 4; ++block)
                         item->PrintDetails(&p, 0.2 + 2.4 * block);
                 });
    SavePrintout(job, "item-details");
}

TEST_F(RecordPrintoutsTest, NotebookPageTotalsTheCostsAndANullCostMakesTheTotalNull) {
    const long id = AddItem("DescriptiveName", "'Boiler'");
    // The fourth entry has the same parent number but parent type 42 instead of 0, so it must not
    // appear on the item's page. The third has no cost, which is what empties the total.
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description, Cost) "
                         "VALUES (%ld, 0, 'Service', 10), (%ld, 0, 'Filter', 2.5), (%ld, 0, 'Check', NULL), "
                         "(%ld, 42, 'Not the item''s', 99)",
                         id, id, id, id));
    auto item = OpenItem(id);
    auto job = MakeRecordPrintJob(*item);
    // Page 1 is the card, page 2 the notebook.
    EXPECT_EQ(job->PreparePages(kLetter), 2);
    const auto& page = Record(*job, 2);
    EXPECT_TRUE(HasText(page, "Notebook Data"));
    EXPECT_TRUE(HasText(page, "Service"));
    EXPECT_FALSE(HasText(page, "Not the item's"));
    const auto texts = TextsOf(page);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "----"), 2) << "the null cost and the total";
    EXPECT_TRUE(HasText(page, "Page 2 of 2"));

    Run(wxString::Format("UPDATE NotebookItems SET Cost = 7.5 WHERE Description = 'Check'"));
    // The item and its job are made anew after the update, so that nothing read earlier, the null
    // cost above all, can carry over into the total.
    auto again = OpenItem(id);
    auto second = MakeRecordPrintJob(*again);
    const auto& totalled = Record(*second, 2);
    EXPECT_NE(totalled.FindText("20.00"), nullptr) << "10 + 2.50 + 7.50";
    SavePrintout(*second, "item-notebook-page");
}

TEST_F(RecordPrintoutsTest, DepreciationBlockPrintsAYearRowPerCalendarYear) {
    struct Case {
        const char* placed; // OLE date
        size_t years;
    };
    // 1 January 2021 gives the 5 years of the life; 2 January 2021 one more.
    const Case cases[] = {{"44197", 5}, {"44198", 6}};
    for (const Case& c : cases) {
        const long id = AddItem("DescriptiveName, [Amount Paid], SalvageValue, LifeInYears, BusinessUsePct, "
                                "DepMethod, PlacedIntoService",
                                wxString("'Van', 1000, 100, 5, 100, 1, ") + c.placed);
        auto item = OpenItem(id);
        ASSERT_TRUE(item->HasDepreciationData());
        const auto& page =
            Record([&](CPage& p, CPrintInfo& info) { item->PrintDepreciationData(0, 0.0, &p, &info); });
        EXPECT_TRUE(HasText(page, "Depreciation Data"));
        size_t rows = 0;
        // The search runs to 2029, past the last year expected (2025 or 2026), so surplus rows are
        // counted too. HasText matches whole cells, so a year inside a longer date does not count.
        for (int year = 2021; year < 2030; ++year)
            rows += HasText(page, wxString::Format("%d", year));
        EXPECT_EQ(rows, c.years) << c.placed;
        EXPECT_TRUE(HasText(page, "Book Value"));
        if (c.years == 6) {
            auto job = MakeRecordPrintJob(*item);
            SavePrintout(*job, "item-depreciation");
        }
    }
    // The same figures as in the first case except for a business use of 0, so that alone must be
    // what suppresses the schedule.
    const long none = AddItem("DescriptiveName, [Amount Paid], SalvageValue, LifeInYears, BusinessUsePct, "
                              "DepMethod, PlacedIntoService",
                              "'Idle', 1000, 100, 5, 0, 1, 44197");
    auto idle = OpenItem(none);
    const auto& page =
        Record([&](CPage& p, CPrintInfo& info) { idle->PrintDepreciationData(0, 0.0, &p, &info); });
    EXPECT_FALSE(HasText(page, "Book Value")) << "no business use: no schedule";
}

TEST_F(RecordPrintoutsTest, ContactCardsCaptionTheirEmailColumnsByTable) {
    // The percent signs in the name and the notes would be altered if the text were ever used as a
    // format, so both have to print unchanged.
    Run("INSERT INTO Dealers (DealerName, SalesEmail, Notes) VALUES ('50% Off Outlet', 'sales@outlet.test', "
        "'Open 100% of the time')");
    Run("INSERT INTO Insurers (InsurerName, SalesEmail) VALUES ('Safe Co', 'cover@safe.test')");
    Run("INSERT INTO Customers (CustomerName, CompanyName) VALUES ('Ann Lee', 'Lee Ltd')");
    struct Case {
        std::unique_ptr<CContactSet> set;
        wxString title, email1, value;
    };
    // Filled with push_back because a Case owns its set through a unique_ptr: it can be moved but
    // not copied, and an initializer list would copy. The customer has no email address, so its
    // company name serves as the value to look for.
    std::vector<Case> cases;
    cases.push_back(
        {std::make_unique<CDealersSet>(Db()), "50% Off Outlet", "Email Address 1", "sales@outlet.test"});
    cases.push_back({std::make_unique<CInsurersSet>(Db()), "Safe Co", "Sales Email", "cover@safe.test"});
    cases.push_back({std::make_unique<CCustomersSet>(Db()), "Ann Lee", "Email Address 1", "Lee Ltd"});
    for (Case& c : cases) {
        // Open leaves the set on its first row, the one inserted above; printing needs a current
        // row, hence the check for the end.
        c.set->Open();
        ASSERT_FALSE(c.set->IsEOF());
        CContactSet& contact = *c.set;
        CPageJob job([] { return 1; }, [&](CPage& p, CPrintInfo& info) { contact.PrintCard(&p, &info); });
        const auto& page = Record(job);
        EXPECT_EQ(TextsOf(page)[0], c.title);
        EXPECT_TRUE(HasText(page, c.email1)) << c.title;
        EXPECT_TRUE(HasText(page, c.value)) << c.title;
        if (c.title == "50% Off Outlet") {
            EXPECT_TRUE(HasText(page, "Open 100% of the time"));
            SavePrintout(job, "dealer-card");
            const auto& details = Record([&](CPage& p, CPrintInfo&) { contact.PrintDetails(&p, 0.5); });
            EXPECT_EQ(TextsOf(details)[0], "50% Off Outlet") << "the title row comes first";
            EXPECT_TRUE(HasText(details, "Contact Name"));
            EXPECT_TRUE(HasText(details, "Support Email"));
        }
    }
}

TEST_F(RecordPrintoutsTest, EmployeeCardAndDetailsPrintTheirTables) {
    Run("INSERT INTO Employees (FirstName, LastName, EmployeeNumber, Email, Notes, HireDate) "
        "VALUES ('Ida', 'Berg', 'E-7', 'ida@example.test', 'Works 100% remote', 44200)");
    // The hire date 44200 is 4 January 2021, three days after 44197.
    CEmployeesSet employee(Db());
    ASSERT_TRUE(employee.OpenByID(Scalar("SELECT MAX(EmployeeID) FROM Employees")));
    CPageJob job([] { return 1; }, [&](CPage& p, CPrintInfo& info) { employee.PrintCard(&p, &info); });
    const auto& card = Record(job);
    for (const char* expected : {"First Name", "Ida", "Berg", "E-7", "Email", "ida@example.test", "Hire Date",
                                 "Comments", "Works 100% remote"})
        EXPECT_TRUE(HasText(card, expected)) << expected;
    SavePrintout(job, "employee-card");

    const auto& details = Record([&](CPage& p, CPrintInfo&) { employee.PrintDetails(&p, 1.0); });
    EXPECT_EQ(TextsOf(details)[0], employee.GetDisplayTitle());
    EXPECT_FALSE(HasText(details, "Works 100% remote")) << "the details print no comments";
    // The row has no birth date, and the details must not print an empty caption for it either.
    EXPECT_FALSE(HasText(details, "Birth Date"));
}

} // namespace
