// The detail pages of every record kind on a real data file: the item page with its field
// table, child items, sections, attachments and notebook; its page file; and the pages of
// contacts, employees, vehicles, categories and locations with the items that refer to them.
#include "domain/details/DetailsView.h"
#include "domain/details/HtmlBuildingBlocks.h"
#include "domain/details/ItemDetailPage.h"
#include "domain/details/LookupDetailPages.h"
#include "domain/details/RecordSections.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/VehicleSet.h"
#include "tests/domain/details/support/DetailsDataFile.h"
#include "tests/support/LocaleScope.h"

#include "platform/markup/HtmlEscape.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>

using markup::HtmlEscaped;

namespace {

using testing_support::DetailsDataFileTest;

// Keeps the page a record hands to its view.
class RecordingView : public CDetailsView {
public:
    // Pages are kept in call order, so a test can check both how often a record called its view
    // and what it handed over.
    void ShowHtml(const wxString& page) override { pages.push_back(page); }
    std::vector<wxString> pages;
};

// Adds openers to the data file fixture that turn a record's key into its finished page. The pages
// are compared as text, so spaces and line ends in the expected pieces count.
class RecordPagesTest : public DetailsDataFileTest {
protected:
    // Uses EXPECT_TRUE because gtest's ASSERT macros need a function that returns void. After a
    // failed open the set is still returned and the test goes on, with the failure recorded.
    std::unique_ptr<CItemsSet> OpenItem(long id) {
        auto item = std::make_unique<CItemsSet>(Db());
        EXPECT_TRUE(item->OpenByID(id));
        return item;
    }
    // Opens the item anew on each call, so a page built after Run shows the changed row, and
    // pictures set on another CItemsSet are not on this one. The temporary set lives until the
    // builder has returned its text.
    wxString ItemPage(long id, bool pictures = false) { return details::BuildItemPageHtml(*OpenItem(id), pictures); }
    // The key as SQL text, made to be appended last. Callers therefore put LocationID at the end
    // of the column list and end their values with a comma.
    wxString Loc() const { return wxString::Format("%ld", ordinaryLocation); }
    // Answers an empty string when the record can't be opened, so callers must check for that
    // before they look for anything in the page. Set must be a type that BuildContactPageHtml
    // accepts.
    template <class Set> wxString ContactPage(long id) {
        Set set(Db());
        return set.OpenByID(id) ? details::BuildContactPageHtml(set) : wxString();
    }
};

TEST_F(RecordPagesTest, ItemWithDescriptionAndQuantityGivesThreePairs) {
    // Only two columns are filled. With the record's own key, which the page adds, that makes the
    // three pairs.
    const long id = AddItem("DescriptiveName, Quantity", "'Lamp', 1");
    const wxString page = ItemPage(id);
    EXPECT_TRUE(page.StartsWith("<HTML><BODY><table border=\"0\""));
    EXPECT_TRUE(page.EndsWith("</TABLE>\r\n<br></BODY></HTML>")) << page;
    // Description and Quantity share the first row; "Stowly ID" opens the second, which the
    // table's end closes.
    EXPECT_EQ(Count(page, "<TR BGCOLOR=\"#D3DFED\">"), 2) << page;
    EXPECT_EQ(Count(page, "</TR>"), 1) << page;
    EXPECT_NE(page.Find(wxString::Format(">%ld</font></td>\r\n</TABLE>\r\n<br>", id)), wxNOT_FOUND) << page;
    // Sections without content must leave out their headings too, not just their rows.
    EXPECT_EQ(page.Find("Purchasing Info"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("Item Notebook"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("Related Links"), wxNOT_FOUND);
}

TEST_F(RecordPagesTest, ItemLinksCarryTheItemsOwnId) {
    const long id = AddItem("DescriptiveName, LocationID", "'Lamp', " + Loc());
    const wxString page = ItemPage(id);
    // The link carries the key of the item shown, not the key of the location it names. The tests
    // below expect the same of the category, status and employee links.
    EXPECT_NE(page.Find(wxString::Format("href=\"locationlink:%ld\">Home</a>", id)), wxNOT_FOUND);
    // No quantity stored: no Quantity row rather than the null marker's number.
    EXPECT_EQ(page.Find(">Quantity<"), wxNOT_FOUND);
    EXPECT_EQ(page.Find(wxString::Format("%ld", AFX_DAO_LONG_PSEUDO_NULL)), wxNOT_FOUND);
}

TEST_F(RecordPagesTest, ItemDataCannotInjectMarkupAndLinksStayLinks) {
    // The name is stored with its markup as plain data; escaping is expected when the page is
    // built, not when the row is written.
    const long category = Insert("INSERT INTO Categories (CategoryName) VALUES ('<b>Tools</b>')", "Categories",
                                 "CategoryID");
    // The line break in Comments and the double quotes in Status are real characters in the stored
    // row. The values end with a comma so that Loc() can complete the list.
    const long id = AddItem("DescriptiveName, Comments, CategoryID, Status, LocationID",
                            wxString::Format("'<script>x</script>', 'a & b\r\nline <2>', %ld, 'In \"Use\"', ", category) +
                                Loc());
    const wxString page = ItemPage(id);
    EXPECT_EQ(page.Find("<script>"), wxNOT_FOUND);
    EXPECT_NE(page.Find("&lt;script&gt;x&lt;/script&gt;"), wxNOT_FOUND);
    // The stored CR LF pair becomes one <br/> while the text around it is escaped. Escaping after
    // the break was inserted would turn the break itself into visible text.
    EXPECT_NE(page.Find("a &amp; b<br/>line &lt;2&gt;"), wxNOT_FOUND);
    // Inside TITLE the text is escaped as well. In the status link below, a raw double quote would
    // end the attribute early, so it must appear as &quot;.
    EXPECT_NE(page.Find(wxString::Format("<a  TITLE=\"&lt;b&gt;Tools&lt;/b&gt;\" href=\"categorylink:%ld\">", id)),
              wxNOT_FOUND);
    EXPECT_NE(page.Find(wxString::Format("TITLE=\"In &quot;Use&quot;\" href=\"statuslink:%ld\">", id)), wxNOT_FOUND);
}

TEST_F(RecordPagesTest, ParentChildrenAndAssigneeRows) {
    // The desk has an asset number so that the link text can be checked in full: the name followed
    // by the number in brackets.
    const long parent = AddItem("DescriptiveName, AssetNum, LocationID", "'Desk', 'A-1', " + Loc());
    const long employee = Insert("INSERT INTO Employees (LastName, FirstName) VALUES ('Doe', 'Jo')", "Employees",
                                 "EmployeeID");
    const long child = AddItem("DescriptiveName, ParentItem, AssignedToEmployee, LocationID",
                               wxString::Format("'Drawer', %ld, %ld, ", parent, employee) + Loc());
    // Together with the drawer these four make five children, one more than a row of four holds.
    for (int i = 0; i < 4; ++i)
        AddItem("DescriptiveName, ParentItem, LocationID", wxString::Format("'Part %d', %ld, ", i, parent) + Loc());
    const wxString childPage = ItemPage(child);
    // Unlike the location and employee links, the parent link carries the key of the record it
    // leads to, here the parent.
    EXPECT_NE(childPage.Find(wxString::Format("<a  TITLE=\"Desk\" href=\"assetitemlink:%ld\">Desk (A-1)</a>", parent)),
              wxNOT_FOUND);
    EXPECT_NE(childPage.Find(wxString::Format("href=\"employeelink:%ld\">Doe, Jo</a>", child)), wxNOT_FOUND);

    // Five children: an empty first row, four cells, a second row with the fifth.
    const wxString parentPage = ItemPage(parent);
    EXPECT_NE(parentPage.Find("Linked Child Assets"), wxNOT_FOUND);
    EXPECT_NE(parentPage.Find("</b></font></td></tr><tr></tr><tr><td bgcolor=\"#dddddd\">"), wxNOT_FOUND);
    // The desk has no parent at this point, so the five links are the children alone; a parent
    // link would make six.
    EXPECT_EQ(Count(parentPage, "href=\"assetitemlink:"), 5);
    // The searched piece matches where a filled row starts: once after the empty row, for children
    // 1 to 4, and once before child 5, which gives 2.
    EXPECT_EQ(Count(parentPage, "</tr><tr><td bgcolor=\"#dddddd\">"), 2) << parentPage;
    // An item that is its own parent shows no parent row.
    Run(wxString::Format("UPDATE Assets SET ParentItem = %ld WHERE ID = %ld", parent, parent));
    EXPECT_EQ(ItemPage(parent).Find("Parent Asset"), wxNOT_FOUND);
}

TEST_F(RecordPagesTest, ItemAttachmentsListFilesAndWebLinksButNotOtherOwners) {
    const long id = AddItem("DescriptiveName, LocationID", "'Camera', " + Loc());
    AddAttachment(id, 0, "Manual", "/docs/manual.pdf", "the \"manual\"");
    // Attachments of type 22 are listed on the item page beside those of type 0. Type 1 with the
    // same parent key, added next, must stay out.
    AddAttachment(id, 22, "Shop", "http://example.com/");
    AddAttachment(id, 1, "Customer file", "/docs/customer.pdf"); // a customer with the same key
    for (int i = 0; i < 3; ++i)
        AddAttachment(id, 0, wxString::Format("Z%d", i), "/docs/z.txt");
    const wxString page = ItemPage(id);
    EXPECT_NE(page.Find("Related Links and Attachments"), wxNOT_FOUND);
    // Manual, Shop, Z0, Z1 and Z2 make five. The customer's file would be the sixth if the query
    // went by the parent key alone.
    EXPECT_EQ(Count(page, "href=\"trovellalink:"), 5);
    EXPECT_EQ(page.Find("Customer file"), wxNOT_FOUND);
    EXPECT_NE(page.Find("TITLE=\"the &quot;manual&quot;\" href=\"trovellalink:/docs/manual.pdf\">Manual</a>"),
              wxNOT_FOUND);
    // Ordered by description: Manual, Shop, Z0, Z1 | Z2.
    EXPECT_LT(page.Find(">Manual<"), page.Find(">Shop<"));
    // Four links fill a row, so the fifth, Z2, has to open a new one.
    EXPECT_NE(page.Find("</td></tr><tr><td bgcolor=\"#dddddd\">"), wxNOT_FOUND);
    // The page file's form never holds the attachments.
    EXPECT_EQ(ItemPage(id, true).Find("trovellalink:"), wxNOT_FOUND);

    // This table is built directly from a set that was never opened, with a key that has no
    // attachments. The flag reports that nothing was found, yet the title row and the table's end
    // still come back, so a caller needs the flag to know that the table is empty.
    bool found = false;
    CItemsSet item(Db());
    const wxString empty = record_sections::BuildAttachmentsTable(item, "Attachments", found, 4, 999, true);
    EXPECT_FALSE(found);
    EXPECT_TRUE(empty.EndsWith("</b></font></td></tr></TABLE>\r\n"));
}

TEST_F(RecordPagesTest, NotebookShowsTheNewestEntriesWithinThePageLimits) {
    const long id = AddItem("DescriptiveName, LocationID", "'Van', " + Loc());
    // Number and date rise together, from Entry 01 at 45001 to Entry 30 at 45030, so the order of
    // the names shows the order of the dates.
    for (int day = 1; day <= 30; ++day)
        AddNotebookEntry(id, 0, wxString::Format("Entry %02d", day), wxString::Format("%d", 45000 + day));
    // Same parent key but another record kind, and a later date than all the others. If the kind
    // were ignored, this entry would stand first on the page.
    AddNotebookEntry(id, kRecordKindLocation, "Not mine", "45100");
    const wxString page = ItemPage(id);
    EXPECT_NE(page.Find("<a name=\"Notebook\"></a>"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("Not mine"), wxNOT_FOUND);
    // Newest first; the rows stop once the page passes 29000 characters, so the detail view
    // can still show it.
    EXPECT_LT(page.Find(">Entry 30<"), page.Find(">Entry 29<"));
    const long rows = Count(page, "<tr>\r\n<td bgcolor=\"#D3DFED\">");
    // Fewer than 26 rows shows that the length limit ended the list and not the count limit, which
    // the employee page below reaches.
    EXPECT_LT(rows, 26);
    EXPECT_GT(rows, 10);
    EXPECT_LT(page.length(), 32000u);
    // Guards against stopping too early: the page plus one more average row must pass 29000. With
    // 20 rows in 29500 characters the average is 1475 and the sum 30975. The average includes the
    // page's other text, so it is somewhat larger than a real row.
    EXPECT_GT(page.length() + page.length() / rows, 29000u);

    // Without a page length only the count limits the rows: the 26 newest.
    const long employee = Insert("INSERT INTO Employees (LastName) VALUES ('Roe')", "Employees", "EmployeeID");
    // The same 30 entries under the employee kind, so the two pages differ in their limits and not
    // in their data.
    for (int day = 1; day <= 30; ++day)
        AddNotebookEntry(employee, kRecordKindEmployee, wxString::Format("Entry %02d", day),
                         wxString::Format("%d", 45000 + day));
    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(employee));
    const wxString employeePage = details::BuildEmployeePageHtml(set);
    EXPECT_EQ(Count(employeePage, "<tr>\r\n<td bgcolor=\"#D3DFED\">"), 26);
    // Of 30 entries the 26 newest run from 30 down to 05, since 30 - 26 + 1 = 5. Entry 04 is the
    // first one left out.
    EXPECT_NE(employeePage.Find(">Entry 05<"), wxNOT_FOUND);
    EXPECT_EQ(employeePage.Find(">Entry 04<"), wxNOT_FOUND);
}

TEST_F(RecordPagesTest, NotebookRowCells) {
    // Fixes the decimal point, because the cost below is compared as the text 0.00.
    testing_support::LocaleScope locale("en_US.UTF-8");
    const long dealer = Insert("INSERT INTO Dealers (DealerName) VALUES ('Shop & Co')", "Dealers", "DealerId");
    const long employee = Insert("INSERT INTO Employees (LastName, FirstName) VALUES ('Doe', 'Jo')", "Employees",
                                 "EmployeeID");
    const long customer = Insert("INSERT INTO Customers (CustomerName) VALUES ('Acme')", "Customers", "CustomerID");
    CItemsSet record(Db());
    // The entry is filled in memory and never stored. The row is built from its fields, and the
    // stored keys are turned into the names of the dealer, employee and customer inserted above.
    CNotebookItemSet entry(Db());
    entry.m_Description = "Oil";
    entry.m_Vendor = dealer;
    entry.m_AssignedToEmployee = employee;
    // Employee and customer are both set, and the first row must name the employee. The customer's
    // name is expected once the employee key holds the null marker.
    entry.m_AssignedToCustomer = customer;
    // A null cost and a cost of zero are different cases: once the value is 0, the second row must
    // show 0.00.
    entry.m_Cost.SetStatus(COleCurrency::null);
    entry.m_ItemDate.SetStatus(COleDateTime::null);
    wxString row = record_sections::NotebookRowHtml(record, entry);
    // Eleven cells with the last argument left at its default. Passing false further down drops
    // one of them, which leaves ten.
    EXPECT_EQ(Count(row, "<td bgcolor=\"#D3DFED\">"), 11);
    EXPECT_NE(row.Find(">Shop &amp; Co<"), wxNOT_FOUND);
    EXPECT_NE(row.Find(">Doe, Jo<"), wxNOT_FOUND);
    EXPECT_NE(row.Find(">----<"), wxNOT_FOUND);
    entry.m_AssignedToEmployee = AFX_DAO_LONG_PSEUDO_NULL;
    entry.m_Vendor = AFX_DAO_LONG_PSEUDO_NULL;
    entry.m_Cost = COleCurrency::FromDouble(0);
    row = record_sections::NotebookRowHtml(record, entry, false);
    EXPECT_EQ(Count(row, "<td bgcolor=\"#D3DFED\">"), 10);
    EXPECT_NE(row.Find(">Acme<"), wxNOT_FOUND);
    EXPECT_EQ(row.Find("Shop"), wxNOT_FOUND);
    EXPECT_NE(row.Find(">0.00<"), wxNOT_FOUND);
}

// Stands in for a loaded picture. SaveToFile reports success without writing anything, so the test
// can check paths and links without image files.
class HeldPicture : public CRecordPicture {
public:
    bool SaveToFile(const wxString&) const override { return true; }
};

TEST_F(RecordPagesTest, PictureLinksOfTheLoadedPictures) {
    const long id = AddItem("DescriptiveName, LocationID", "'Vase', " + Loc());
    auto item = OpenItem(id);
    // Slots 1 and 3 are filled and slot 2 is left empty, so the test can tell numbering by slot
    // from numbering by position: the second link must still say Image 3.
    item->SetCachedImage(1, std::make_unique<HeldPicture>());
    item->SetCachedImage(3, std::make_unique<HeldPicture>());
    // The paths are taken from the record itself, so the expected text holds wherever the test's
    // folder lies.
    const wxString one = item->GetImagePath(1);
    const wxString three = item->GetImagePath(3);
    EXPECT_EQ(details::BuildAllImageLinksHtml(*item),
              "<a href=\"" + one + "\"><img border=\"0\" src=\"" + one + "\" alt=\"Image 1\" width=\"25%\"></a>" +
                  "<a href=\"" + three + "\"><img border=\"0\" src=\"" + three +
                  "\" alt=\"Image 3\" width=\"25%\"></a>");
    // The page file's form carries them after its title.
    EXPECT_EQ(ItemPage(id, true).Find("Image 1"), wxNOT_FOUND); // a record opened anew has none loaded
    // The object that was given the pictures must be passed here, because they are held by the set
    // and not in the data file.
    EXPECT_NE(details::BuildItemPageHtml(*item, true).Find("alt=\"Image 3\""), wxNOT_FOUND);
    // The base picture links: picture 1 always, picture n while the count exceeds n - 1; the
    // source attribute is closed.
    const wxString first = "<a href=\"file://" + one + "\"><img border=\"0\" src=\"" + one +
                           "\" TARGET=\"_new\" alt=\"Image 1\" width=\"50\"></a>";
    EXPECT_EQ(record_sections::BuildImagesHtml(*item, 50, 0), first);
    // With a count of 2 picture 2 would qualify, as 2 exceeds 1, but its slot is empty, so the
    // text equals that for 0. A count of 3 lets picture 3 in, as 3 exceeds 2.
    EXPECT_EQ(record_sections::BuildImagesHtml(*item, 50, 2), first);
    EXPECT_NE(record_sections::BuildImagesHtml(*item, 50, 3).Find("alt=\"Image 3\" width=\"50\""), wxNOT_FOUND);
    // The item's thumbnail links: 16 cells with links in cells 1 and 3; with bare names the
    // thumbnail loses its folder while the link keeps the full path of the picture.
    const wxString thumbnailOne = item->GetThumbnailPath(1);
    // The thumbnail is what is shown and the full picture is what the link opens, so the two paths
    // differ here, while the base links above use one path for both.
    const wxString linkOne = "<a href=\"file://" + one + "\"><img border=\"0\" src=\"" + thumbnailOne +
                             "\" alt=\"Image 1\" width=\"50\"></a>";
    const wxString linkThree = "<a href=\"file://" + three + "\"><img border=\"0\" src=\"" +
                               item->GetThumbnailPath(3) + "\" alt=\"Image 3\" width=\"50\"></a>";
    // With the second argument 0 the links follow each other without cells, and empty slots leave
    // no trace. With 1, below, each empty slot keeps its cell.
    EXPECT_EQ(item->BuildImagesHtml(50, 0, 0, 0), linkOne + linkThree);
    wxString sixteenCells = "<td>" + linkOne + "</td><td></td><td>" + linkThree + "</td>";
    // Cells 1 to 3 are written out above; these 13 empty ones bring the total to 16.
    for (int n = 4; n <= 16; ++n)
        sixteenCells += "<td></td>";
    EXPECT_EQ(item->BuildImagesHtml(50, 1, 0, 0), sixteenCells);
    const wxString bare = item->BuildImagesHtml(50, 0, 0, 1);
    EXPECT_NE(bare.Find("src=\"" + wxFileName(thumbnailOne).GetFullName() + "\""), wxNOT_FOUND);
    EXPECT_NE(bare.Find("href=\"file://" + one + "\""), wxNOT_FOUND);
    EXPECT_EQ(bare.Find(thumbnailOne), wxNOT_FOUND);
}

TEST_F(RecordPagesTest, PageFileIsUtf16AfterItsByteOrderMarkAndIsReplaced) {
    // The accented letter shows that the text reaches the page and the file beyond ASCII. It is
    // still one 16-bit unit, which the size check below relies on.
    const long id = AddItem("DescriptiveName, LocationID", wxString(L"'Clock \u00e9', ") + Loc());
    auto item = OpenItem(id);
    wxString page;
    const wxString path = details::WriteItemHtmlFile(*item, page);
    // The folder follows XDG_DOCUMENTS_DIR, which the fixture's constructor points into the test's
    // own folder, and the file name follows the item's key.
    EXPECT_EQ(path, dir.File("Documents") + wxString::Format("/Stowly/HTML/Item_%ld.htm", id));
    ASSERT_TRUE(wxFileName::FileExists(path));
    const std::string bytes = testing_support::ReadFileBytes(path);
    // Two bytes of mark plus two for each character: a page of 1000 characters gives 2002 bytes.
    // This holds as long as no character needs a surrogate pair.
    ASSERT_EQ(bytes.size(), 2 + page.length() * 2);
    // The length 8 is given because the expected bytes contain zeros; without it std::string would
    // stop at the first one. The low byte comes first, both in the mark and in the letters.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xFF\xFE<\0H\0T\0", 8));
    EXPECT_TRUE(page.StartsWith("<HTML><BODY>"));
    EXPECT_NE(page.Find(wxString(L"Clock \u00e9")), wxNOT_FOUND);
    // Written again with another name, the file holds the new page.
    Run(wxString::Format("UPDATE Assets SET DescriptiveName = 'Watch' WHERE ID = %ld", id));
    // Opened anew so that the set carries the name that Run has just stored.
    item = OpenItem(id);
    wxString second;
    EXPECT_EQ(details::WriteItemHtmlFile(*item, second), path);
    // The new name is shorter than the old one, so bytes left over from the first page would make
    // the file larger than this exact size.
    EXPECT_EQ(testing_support::ReadFileBytes(path).size(), 2 + second.length() * 2);
    EXPECT_NE(second.Find("Watch"), wxNOT_FOUND);
    // Through the record's own operation the same file is written.
    wxString third;
    EXPECT_EQ(item->WriteHtmlFile(third), path);
}

TEST_F(RecordPagesTest, CustomerPageListsTwentyOfItsAssignedItems) {
    const long customer = Insert("INSERT INTO Customers (CustomerName, Email, WebSite) VALUES ('Acme <Ltd>', "
                                 "'a@b.c', 'http://acme.test/')",
                                 "Customers", "CustomerID");
    for (int i = 0; i < 25; ++i)
        AddItem("DescriptiveName, AssignedToCustomer, LocationID",
                wxString::Format("'Thing %d', %ld, ", i, customer) + Loc());
    // Assigned to the customer but placed in the deleted location, so it must be neither listed
    // nor counted.
    AddItem("DescriptiveName, AssignedToCustomer, LocationID",
            wxString::Format("'Deleted', %ld, %ld", customer, deletedLocation));
    // Refers to the customer through CustomerID and not AssignedToCustomer, and the list goes by
    // the assignment alone.
    AddItem("DescriptiveName, CustomerID, LocationID", wxString::Format("'Sold', %ld, ", customer) + Loc());
    CCustomersSet set(Db());
    ASSERT_TRUE(set.OpenByID(customer));
    RecordingView view;
    set.BuildDetailPage(&view);
    // Stops the test unless exactly one page arrived, since the next line reads the first element.
    ASSERT_EQ(view.pages.size(), 1u);
    const wxString& page = view.pages[0];
    EXPECT_TRUE(page.StartsWith("<HTML><head><meta http-equiv=\"content-type\" "
                                "content=\"text/html;charset=iso-8859-1\"><title>Acme &lt;Ltd&gt;</title>"));
    // The total is checked as well as the list: had the deleted or the sold item been counted, it
    // would read 26 or 27. The list alone might miss this, as such an item could fall behind the
    // cut at 20.
    EXPECT_NE(page.Find("All Assets Assigned to this Customer - ( Showing 20 of 25 Assets )"), wxNOT_FOUND);
    EXPECT_EQ(Count(page, "href=\"assetitemlink:"), 20);
    EXPECT_EQ(page.Find("Deleted"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("Sold"), wxNOT_FOUND);
    EXPECT_NE(page.Find("<a href=\"mailto:a@b.c\">a@b.c</a>"), wxNOT_FOUND);
    EXPECT_NE(page.Find("<a href=\"http://acme.test/\" target=\"_blank\">"), wxNOT_FOUND);
    // Fourteen rows, the empty ones too.
    EXPECT_EQ(Count(page, "width=\"25%\">"), 14);
}

TEST_F(RecordPagesTest, StoredContactAddressesAreLinksOnlyForWebAndMail) {
    // Every contact kind's web site and e-mail columns, and what a stored address becomes: an
    // http, https or mailto link, or the address shown as text.
    const struct {
        const char* table;
        const char* name;
        const char* key;
        // The e-mail column differs by kind: customers have Email, the other three SalesEmail.
        // WebSite has the same name in all four tables.
        const char* email;
    } kinds[] = {{"Customers", "CustomerName", "CustomerID", "Email"},
                 {"Dealers", "DealerName", "DealerID", "SalesEmail"},
                 {"Insurers", "InsurerName", "InsurerID", "SalesEmail"},
                 {"Manufacturers", "CompanyName", "CompanyID", "SalesEmail"}};
    const struct {
        const char* web;
        const char* webLink; // the href, or nullptr for text
        const char* mail;
        const char* mailLink;
    } cases[] = {
        {"https://acme.test/a?b=1", "https://acme.test/a?b=1", "sales@acme.test", "mailto:sales@acme.test"},
        {"acme.test", "http://acme.test", "MAILTO:sales@acme.test", "mailto:sales@acme.test"},
        {"trovellalink:/etc/passwd", nullptr, "trovellalink:/bin/sh", nullptr},
        {"builddetails:7", nullptr, "builddetails:7", nullptr},
        {"file:///etc/passwd", nullptr, "x mailto:a@b", nullptr},
        {"/usr/bin/xterm", nullptr, "a@b?attach=/etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr, "assetitemlink:3", nullptr},
    };
    // Four kinds by seven cases give 28 contacts, each with its own page. The label built below
    // tells which pair failed.
    for (const auto& kind : kinds)
        for (const auto& c : cases) {
            const wxString what = wxString::Format("%s: %s / %s", kind.table, c.web, c.mail);
            const long id =
                Insert(wxString::Format("INSERT INTO %s (%s, %s, WebSite) VALUES ('Acme', '%s', '%s')",
                                        kind.table, kind.name, kind.email, c.mail, c.web),
                       kind.table, kind.key);
            // Held as a wxString so that the comparisons below compare text; == between two char
            // pointers would compare addresses.
            const wxString table = kind.table;
            // The set's type is a template argument and must be known at compile time, so the
            // table name picks among four instantiations. A kind added to the list above needs its
            // own branch, or it would be opened as a manufacturer.
            const wxString page = table == "Customers"  ? ContactPage<CCustomersSet>(id)
                                  : table == "Dealers"  ? ContactPage<CDealersSet>(id)
                                  : table == "Insurers" ? ContactPage<CInsurersSet>(id)
                                                        : ContactPage<CManufacturersSet>(id);
            // ContactPage answers an empty string for a record it couldn't open, and the searches
            // below would then say nothing useful.
            ASSERT_FALSE(page.empty()) << what;
            // A null link means that the address must stay text. The check is then skipped, since
            // a null pointer must not reach Format's %s.
            if (c.webLink) {
                EXPECT_NE(
                    page.Find(wxString::Format("<a href=\"%s\" target=\"_blank\">%s</a>", c.webLink, c.web)),
                    wxNOT_FOUND)
                    << what;
            }
            if (c.mailLink) {
                EXPECT_NE(page.Find(wxString::Format("<a href=\"%s\">%s</a>", c.mailLink, c.mail)),
                          wxNOT_FOUND)
                    << what;
            }
            // The only links of the page are those two and the page's own schemes' links.
            EXPECT_EQ(Count(page, "href="), (c.webLink ? 1 : 0) + (c.mailLink ? 1 : 0)) << what << page;
            // No attachment is added for these contacts, so this scheme may appear only as shown
            // text, even where the stored address itself begins with it.
            EXPECT_EQ(page.Find("href=\"trovellalink:"), wxNOT_FOUND) << what;
            EXPECT_EQ(page.Find("href=\"builddetails:"), wxNOT_FOUND) << what;
            // What is not a link is still shown.
            EXPECT_NE(page.Find(HtmlEscaped(c.web)), wxNOT_FOUND) << what;
            // Searched in its escaped form, because that is how stored text stands on the page.
            EXPECT_NE(page.Find(HtmlEscaped(c.mail)), wxNOT_FOUND) << what;
        }
}

TEST_F(RecordPagesTest, InsurerAttachmentsStandInAParagraph) {
    const long insurer = Insert("INSERT INTO Insurers (InsurerName) VALUES ('Safe')", "Insurers", "InsurerID");
    // Type 4 ties an attachment to an insurer, as type 0 does to an item.
    AddAttachment(insurer, 4, "Policy", "/p.pdf");
    CInsurersSet set(Db());
    ASSERT_TRUE(set.OpenByID(insurer));
    const wxString page = details::BuildContactPageHtml(set);
    EXPECT_TRUE(page.StartsWith("<HTML><BODY>"));
    EXPECT_NE(page.Find("<p><TABLE cellpadding=1"), wxNOT_FOUND);
    EXPECT_NE(page.Find("</TABLE>\r\n</p>"), wxNOT_FOUND);
    // No item refers to this insurer, and the page shows no heading for insured assets.
    EXPECT_EQ(page.Find("Assets Insured"), wxNOT_FOUND);
}

TEST_F(RecordPagesTest, EmployeePageHasFieldsAssetsAndNotebook) {
    const long employee = Insert("INSERT INTO Employees (LastName, FirstName, Notes) VALUES ('Doe', 'Jo', 'n')",
                                 "Employees", "EmployeeID");
    // The descriptive name is empty, so the link text has to come from the asset number and the
    // status. The two spaces before Status belong to the expected text.
    AddItem("DescriptiveName, AssetNum, Status, AssignedToEmployee, LocationID",
            wxString::Format("'', 'A-17', 'In Use', %ld, ", employee) + Loc());
    AddNotebookEntry(employee, kRecordKindEmployee, "Review", "45000");
    // Same key, but the vehicle kind: it must not show up in the employee's notebook.
    AddNotebookEntry(employee, kRecordKindVehicle, "Other kind", "45000");
    CEmployeesSet set(Db());
    ASSERT_TRUE(set.OpenByID(employee));
    const wxString page = details::BuildEmployeePageHtml(set);
    // The heading has no "Showing" part here, unlike the customer's page with 25 items, and keeps
    // the plural for a single one.
    EXPECT_NE(page.Find("All Assets Assigned to This Beneficiary - ( 1 Assets )"), wxNOT_FOUND);
    EXPECT_NE(page.Find("Asset#:A-17 -  Status: In Use</a>"), wxNOT_FOUND);
    EXPECT_NE(page.Find(">Review<"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("Other kind"), wxNOT_FOUND);
    EXPECT_EQ(Count(page, "<TR BGCOLOR=\"#D3DFED\">"), 1); // First Name and Last Name
    EXPECT_LT(page.Find("Beneficiary"), page.Find("Item Notebook"));
}

TEST_F(RecordPagesTest, VehiclePagePutsNotebookBeforeAttachments) {
    // A purchase cost of 0 is stored on purpose: the page must leave out the Cost row for it,
    // whereas a notebook row shows a zero cost as 0.00.
    const long vehicle = Insert("INSERT INTO Vehicles (VehicleMake, VehicleModel, PurchaseCost) VALUES "
                                "('Ford', 'T', 0)",
                                "Vehicles", "VehicleID");
    AddNotebookEntry(vehicle, kRecordKindVehicle, "Tyres", "45000");
    // Type 18 ties the attachment to a vehicle.
    AddAttachment(vehicle, 18, "Papers", "/v.pdf");
    for (int i = 0; i < 3; ++i)
        AddItem("DescriptiveName, AssignedToVehicle, LocationID", wxString::Format("'Kit', %ld, ", vehicle) + Loc());
    CVehicleSet set(Db());
    ASSERT_TRUE(set.OpenByID(vehicle));
    const wxString page = details::BuildVehiclePageHtml(set);
    EXPECT_LT(page.Find("Item Notebook"), page.Find(">Papers<"));
    EXPECT_NE(page.Find("All Assets Assigned to this Vehicle - ( 3 Assets )"), wxNOT_FOUND);
    EXPECT_EQ(page.Find(">Cost</strong>"), wxNOT_FOUND);
    EXPECT_EQ(Count(page, "<TR BGCOLOR=\"#D3DFED\">"), 1); // Make and Model share a row
}

TEST_F(RecordPagesTest, CategoryAndLocationPages) {
    const long category = Insert("INSERT INTO Categories (CategoryName) VALUES ('Tools')", "Categories", "CategoryID");
    wxString page;
    {
        // The inner block destroys the category set before the UPDATE below runs; the page text
        // outlives it.
        CCategoriesSet set(Db());
        ASSERT_TRUE(set.OpenByID(category));
        page = details::BuildCategoryPageHtml(set);
    }
    EXPECT_EQ(Count(page, "<TR BGCOLOR=\"#D3DFED\">"), 1); // "ID" alone
    EXPECT_TRUE(page.EndsWith("</TABLE>\r\n<br></BODY></HTML>")) << page;

    // Fills a number, a creation date and notes but no barcode, so the page can be checked for
    // rows that appear and for one that is left out.
    Run(wxString::Format("UPDATE BrindleLocations SET NumberOrCode = 'N1', DateCreated = 45000, "
                         "LocationNotes = 'x' WHERE LocationID = %ld",
                         ordinaryLocation));
    AddNotebookEntry(ordinaryLocation, kRecordKindLocation, "Painted", "45000");
    CLocationTableSet set(Db());
    ASSERT_TRUE(set.OpenByID(ordinaryLocation));
    page = details::BuildLocationPageHtml(set);
    EXPECT_NE(page.Find(">Number<"), wxNOT_FOUND);
    EXPECT_NE(page.Find(">Created<"), wxNOT_FOUND);
    EXPECT_EQ(page.Find(">Barcode<"), wxNOT_FOUND);
    EXPECT_EQ(page.Find("Odometer"), wxNOT_FOUND);
    EXPECT_NE(page.Find(">Painted<"), wxNOT_FOUND);
    EXPECT_NE(page.Find(">Comments</font>"), wxNOT_FOUND);
}

} // namespace
