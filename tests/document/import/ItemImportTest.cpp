// The item and record imports into a data file made by the program: the CSV, .xlsx and .xls
// fixtures with their lookups and fields, each duplicate policy against an item already there,
// and picture cells from a local HTTPS server and from files.
#include "records/pictures/PictureDecoding.h"
#include "records/pictures/RecordImage.h"
#include "document/import/ImportFields.h"
#include "document/import/ImportRun.h"
#include "data/worksheet/WorksheetFile.h"
#include "platform/dao/DaoRecordset.h"
#include "records/items/ItemsSet.h"
#include "data/datafile/ItemPictureNames.h"
#include "document/app/CollectApp.h"
#include "document/barcode/ScannedCodeLookup.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KilledChild.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

using namespace import_run;

// The folder comes from a macro that must be defined as a string when this is compiled.
wxString Fixture(const char* name) {
    return wxString(STOWLY_IMPORT_FIXTURES) + "/" + name;
}

// Binary mode matters: byte order marks, UTF-16 units and line ends have to reach the file exactly
// as given. An existing file is overwritten, and it is closed when the function returns, so it can
// be opened for import straight away.
void WriteText(const wxString& path, const std::string& bytes) {
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

class ItemImportTest : public testing_support::ProgramDataFileTest {
protected:
    // The mapping the dialog pre-fills: every source column matched automatically.
    ImportMapping MapByNames(CWorksheetFile& file, import_fields::DestinationKind target) {
        // Gives one field code for each source column, in the order of the file. A heading that
        // matches nothing must still add its 0, or the codes after it would move to the wrong
        // columns.
        wxArrayString names;
        file.CopyFieldNames(names);
        const import_fields::FieldTable table =
            import_fields::MatchTableFor(target, [this](long id, bool only) {
                wxString caption;
                return app.GetFieldCaption(caption, id, only);
            });
        ImportMapping mapping;
        for (const wxString& name : names) {
            // Blanks around a heading are cut first, because AutoMatch compares whole texts.
            const int row = import_fields::AutoMatch(table, name.Strip(wxString::both));
            mapping.push_back(row < 0 ? 0 : table[size_t(row)].code);
        }
        return mapping;
    }

    // The source must be open before MapByNames can read its headings. A failed opening is noted
    // with EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a
    // value.
    ImportOutcome ImportFile(const wxString& path, DuplicateAssetPolicy policy) {
        CWorksheetFile file(path, "", false);
        EXPECT_TRUE(file.OpenSource(true)) << path;
        ItemImportOptions options;
        options.policy = policy;
        return ImportItems(program, {file, true}, MapByNames(file, import_fields::kItems), options);
    }

    // The items in ID order, one line each: asset number, description, location, room,
    // category, dealer, manufacturer, base cost, total cost, quantity, serial number, comments.
    std::string ItemsTable() {
        std::string out;
        CItemsSet set(Db());
        set.Open(dbOpenSnapshot, set.GetSelectSQL(false) + " ORDER BY [Assets].[ID]", dbReadOnly);
        for (; !set.IsEOF(); set.MoveNext()) {
            // An amount that is not set prints as "-", which keeps it apart from an amount of
            // zero. Ordering by ID makes the lines follow the order in which the rows were added.
            const wxString line = wxString::Format(
                "%s|%s|%s|%s|%s|%s|%s|%s|%s|%ld|%s|%s\n", set.m_AssetNum, set.m_DescriptiveName,
                set.m_LocationName, set.m_DeptName, set.m_CategoryName, set.m_DealerName, set.m_CompanyName,
                set.m_BaseCost.IsValid() ? set.m_BaseCost.Format() : wxString("-"),
                set.m_AmountPaid.IsValid() ? set.m_AmountPaid.Format() : wxString("-"), set.m_Quantity,
                set.m_SerialNumber, set.m_Comments);
            out += line.utf8_string();
        }
        set.Close();
        return out;
    }

    long AddExistingItem(const wxString& assetNumber, long locationId) {
        Run(wxString::Format(
            "INSERT INTO Assets (AssetNum, DescriptiveName, LocationID, Quantity) VALUES ('%s', "
            "'Old lamp', %ld, 1)",
            assetNumber, locationId));
        // The new row has the highest ID, so the maximum read right after the insert is its own.
        return Scalar("SELECT MAX(ID) FROM Assets");
    }
};

// The three fixtures hold the same rows; each gives the same items and lookups.
TEST_F(ItemImportTest, FixturesImportItemsWithTheirLookupsAndFields) {
    for (const char* name : {"items.csv", "items.xlsx", "items.xls"}) {
        SCOPED_TRACE(name);
        // Just the items are emptied between the formats. The lookups made from the first file
        // stay, so the counts of 1 below also show that the second and third files find them
        // instead of adding them again.
        Run("DELETE * FROM Assets");
        const ImportOutcome outcome = ImportFile(Fixture(name), kMergeData);
        EXPECT_TRUE(outcome.completed);
        EXPECT_EQ(outcome.rowsStored, 3);
        // The chair is expected to carry its own ID as asset number. That ID changes from pass to
        // pass, so it is read back before the expected text is put together.
        const long chair = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Chair'");
        const std::string expected =
            "A-100|O'Brien's lamp|Home Office|Desk|Lighting|Smith, Jones & Co|Acme|100.5|108.5|2|SN-1|He "
            "said "
            "\"bright\"\n"
            "A-101|Version 2.0 router|Garage|Shelf|Network|Net Shop|Linksys|1234|1234|1|1234|\n" +
            std::to_string(chair) + "|Chair|Home Office||Furniture|||45|45|1||\n";
        EXPECT_EQ(ItemsTable(), expected) << Messages();
        // Each lookup was made once, however many rows named it.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE LocationName = 'Home Office'"), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms WHERE DeptName = 'Desk'"), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'Furniture'"), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers WHERE DealerName = 'Smith, Jones & Co'"), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Manufacturers WHERE CompanyName = 'Linksys'"), 1);
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// What one policy must leave behind. With two items there before and three rows in the file, five
// items remain if no row is matched; a merged row or a replaced item brings that down to four.
struct PolicyCase {
    DuplicateAssetPolicy policy;
    long items;        // items afterwards (two existing: one live, one in the deleted items)
    // Merging keeps the number on the old item and replacing moves it to the new one, so either
    // way it is there twice with the trashed item. Making numbers unique also leaves two, because
    // the imported row gets another number; allowing duplicates gives three.
    long withNumber;   // items numbered A-100 afterwards, the trashed one included
    bool oldItemStays; // the live item numbered A-100 before the import
    // Read just where the old item stays, so the replace case leaves it empty.
    const char* oldDescription;
};

TEST_F(ItemImportTest, EachPolicyTreatsAnItemWithTheSameAssetNumber) {
    const PolicyCase cases[] = {
        {kMergeData, 4, 2, true, "O'Brien's lamp"},
        {kReplaceData, 4, 2, false, ""},
        {kUniqueAssetNumber, 5, 2, true, "Old lamp"},
        {kDuplicateData, 5, 3, true, "Old lamp"},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.policy);
        Run("DELETE * FROM Assets");
        // The entries are counted over the whole table below, so one left from the policy before
        // would spoil the count.
        Run("DELETE * FROM NotebookItems");
        // Both items get the same asset number and differ just in their location, which is what
        // marks the second one as deleted.
        const long old = AddExistingItem("A-100", ordinaryLocation);
        const long trashed = AddExistingItem("A-100", deletedLocation);
        Run(wxString::Format(
            "INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (%ld, 0, "
            "'receipt')",
            old));
        const ImportOutcome outcome = ImportFile(Fixture("items.csv"), c.policy);
        EXPECT_TRUE(outcome.completed) << Messages();
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), c.items);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum = 'A-100'"), c.withNumber);
        // Looked up by ID and not by number, because the item that replaces the old one carries
        // the same number.
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", old)),
                  c.oldItemStays ? 1 : 0);
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", trashed)), 1)
            << "an item in the deleted items is no duplicate";
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems"), c.oldItemStays ? 1 : 0)
            << "a replaced item goes with its notebook entries";
        if (c.oldItemStays) {
            CItemsSet set(Db());
            ASSERT_TRUE(set.OpenByID(old));
            // Merging puts the file's description into the old item; the other two policies that
            // keep the item leave "Old lamp" as it was.
            EXPECT_EQ(set.m_DescriptiveName, wxString::FromUTF8(c.oldDescription));
            set.Close();
        }
        if (c.policy == kUniqueAssetNumber) {
            // This is the imported row, found by its description because its number is no longer
            // A-100. The apostrophe is doubled for SQL.
            const long lamp = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'O''Brien''s lamp'");
            CItemsSet set(Db());
            ASSERT_TRUE(set.OpenByID(lamp));
            // The number is the asset prefix followed by the item's own ID, so it can be known
            // just after the row has one.
            EXPECT_EQ(set.m_AssetNum, wxString::Format("%s%ld", items.GetAssetPrefix(), lamp));
            const wxString number = set.m_AssetNum;
            set.Close();
            // A scan of the number made from its ID finds it.
            barcode::ScannedItem scanned;
            EXPECT_EQ(barcode::FindScannedItem(program, barcode::SearchIn::AssetNumber, number, scanned),
                      barcode::ScanMatch::Found);
            EXPECT_EQ(scanned.id, lamp);
        }
        // Numbers made from IDs carry no blank.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum LIKE ' %'"), 0);
    }
}

TEST_F(ItemImportTest, DelimitedTextInEveryEncodingKeepsQuotedSeparatorsAndQuotes) {
    // Two rows that try the parser: a separator inside quotes, doubled quotes that stand for one,
    // and a character outside ASCII, whose bytes differ between the encodings.
    const std::string rows =
        "Description;Comments\n\"Lamp; brass\";\"He said \"\"bright\"\"\"\nCaf\xc3\xa9;plain\n";
    struct Encoding {
        const char* name;
        std::string bytes;
    };
    // Writes each character as one 16-bit unit, which is enough for text below U+10000 such as
    // this. The accented letter, U+00E9, becomes the bytes E9 00 in little-endian order and 00 E9
    // in big-endian order.
    auto utf16 = [](const std::string& utf8, bool big, bool bom) {
        const std::wstring text = wxString::FromUTF8(utf8).ToStdWstring();
        std::string out = bom ? (big ? std::string("\xfe\xff") : std::string("\xff\xfe")) : std::string();
        for (wchar_t c : text) {
            const char hi = char(c >> 8), lo = char(c & 0xff);
            out += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    std::string latin1 = rows;
    // Turns the two UTF-8 bytes of the accented letter into the single byte E9. Followed by a
    // semicolon, that byte is not valid UTF-8, so the text can be read correctly just as a
    // single-byte encoding.
    latin1.replace(latin1.find("\xc3\xa9"), 2, "\xe9");
    const Encoding encodings[] = {
        {"utf-8", rows},
        {"utf-8 bom", "\xef\xbb\xbf" + rows},
        {"utf-16le bom", utf16(rows, false, true)},
        {"utf-16be bom", utf16(rows, true, true)},
        {"utf-16le", utf16(rows, false, false)},
        {"utf-16be", utf16(rows, true, false)},
        {"single-byte", latin1},
    };
    for (const Encoding& e : encodings) {
        SCOPED_TRACE(e.name);
        Run("DELETE * FROM Assets");
        // The same file is written again for each encoding; the reader of the pass before is a
        // loop local and is gone by then.
        const wxString path = dir.File("rows.txt");
        WriteText(path, e.bytes);
        CWorksheetFile file(path, ";", false);
        ASSERT_TRUE(file.OpenSource(true));
        const ImportOutcome outcome =
            ImportItems(program, {file, true}, MapByNames(file, import_fields::kItems), ItemImportOptions{});
        // The heading row is not counted.
        EXPECT_EQ(outcome.rowsStored, 2);
        EXPECT_EQ(
            Scalar(
                "SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Lamp; brass' AND Comments = 'He said "
                "\"bright\"'"),
            1);
        EXPECT_EQ(
            Scalar(wxString::FromUTF8("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Caf\xc3\xa9'")),
            1);
    }
}

TEST_F(ItemImportTest, PictureCellsAreTakenOnlyWhenTheyDecode) {
    testing_support::HttpsTestServer& server = testing_support::HttpsTestServer::Shared();
    ASSERT_TRUE(server.IsRunning()) << server.Failure();
    wxImage red(8, 6);
    red.SetRGB(wxRect(0, 0, 8, 6), 200, 0, 0);
    const wxString png = dir.File("red.png");
    ASSERT_TRUE(imaging::SaveImageFile(red, png));
    server.SetReply("images/I/web.png", testing_support::ReadFileBytes(png));
    // A picture name with a page of HTML behind it: the extension must not be enough for the cell
    // to be accepted. The text file named notes.jpg tries the same with a local path.
    server.SetReply("images/I/fake.jpg", "<html>not a picture</html>");
    const wxString notPicture = dir.File("notes.jpg");
    WriteText(notPicture, "just some text, named as a picture");
    const wxString csv = dir.File("pictures.csv");
    // One row with four picture cells: a web picture whose scheme is in capitals, a local text
    // file, a local PNG and the web page posing as a picture. The first and third must be taken,
    // the second and fourth refused.
    WriteText(csv, std::string("Description,Image 1 (URL or Path of Image),Image 2 (URL or Path of Image),"
                               "Image 3 (URL or Path of Image),Image 4 (URL or Path of Image)\n") +
                       "Pictured,HTTPS://" + std::string(server.Host().utf8_str()) + "/images/I/web.png," +
                       std::string(notPicture.utf8_str()) + "," + std::string(png.utf8_str()) + ",https://" +
                       std::string(server.Host().utf8_str()) + "/images/I/fake.jpg\n");
    CWorksheetFile file(csv, "", false);
    ASSERT_TRUE(file.OpenSource(true));
    ItemImportOptions options;
    // Gives the import the certificate file it needs to accept the test server's HTTPS connection.
    options.caFile = server.CaFile();
    ImportItems(program, {file, true}, MapByNames(file, import_fields::kItems), options);
    const long id = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Pictured'");
    ASSERT_GT(id, 0);
    CItemsSet item(Db());
    struct Expect {
        int n;
        bool present;
    };
    for (const Expect& e : {Expect{1, true}, Expect{2, false}, Expect{3, true}, Expect{4, false}}) {
        SCOPED_TRACE(e.n);
        // The item is not opened: its picture path needs just the ID and the picture number.
        item.m_ID = id;
        const wxString path = item.GetImagePath(e.n);
        ASSERT_EQ(wxFileName::FileExists(path), e.present) << path;
        if (e.present) {
            const std::string bytes = testing_support::ReadFileBytes(path);
            ASSERT_GE(bytes.size(), 2u);
            // A JPEG file starts with the bytes FF D8. Both accepted sources are PNG, so these
            // bytes show that the picture was converted and not simply copied; the width of 8
            // shows that it is still the same size.
            EXPECT_EQ(bytes.substr(0, 2), std::string("\xff\xd8")) << "re-encoded as JPEG";
            EXPECT_EQ(imaging::DecodePictureFile(path).GetWidth(), 8);
        }
    }
    // Nothing else went into the picture folder.
    wxArrayString files;
    wxDir::GetAllFiles(pictures, &files);
    // One file each for pictures 1 and 3; the refused cells must not leave a partial or temporary
    // file behind.
    EXPECT_EQ(files.size(), 2u);
}

// Dates and amounts are read in the user's locale.
TEST_F(ItemImportTest, DatesAndAmountsAreReadInTheLocale) {
    struct Case {
        const char* locale;
        const char* row; // Date Purchased, Base Cost
        long date;       // yyyymmdd
        long hundredths;
    } cases[] = {
        {"en_US.UTF-8", "3/15/2024,1234.56", 20240315, 123456},
        {"de_DE.UTF-8", "15.03.2024,\"1234,56\"", 20240315, 123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        testing_support::LocaleScope locale(c.locale);
        // A locale that is not installed is passed over without a failure, so on such a machine
        // its case checks nothing.
        if (!locale.Available())
            continue;
        Run("DELETE * FROM Assets");
        const wxString csv = dir.File("dated.csv");
        WriteText(csv, std::string("Description,Date Purchased,Base Cost\nKettle,") + c.row + "\n");
        EXPECT_TRUE(ImportFile(csv, kMergeData).completed) << Messages();
        // Packs the date into one number that can be compared: 2024 * 10000 + 3 * 100 + 15 =
        // 20240315. A day and month read the wrong way round could not give this.
        EXPECT_EQ(Scalar("SELECT YEAR([Date Purchased]) * 10000 + MONTH([Date Purchased]) * 100 + "
                         "DAY([Date Purchased]) FROM Assets WHERE DescriptiveName = 'Kettle'"),
                  c.date);
        // Compared in rounded hundredths, so that tiny differences in a floating-point value
        // cannot matter: 1234.56 becomes 123456.
        EXPECT_EQ(Scalar("SELECT ROUND(BaseCost * 100) FROM Assets WHERE DescriptiveName = 'Kettle'"),
                  c.hundredths);
    }
}

// A row that gives one of the base cost and the total cost gets the other from it and the taxes;
// a row that gives both keeps both.
TEST_F(ItemImportTest, TheBaseCostAndTheTotalCostEachFollowFromTheOther) {
    const wxString csv = dir.File("costs.csv");
    // Kettle: 100 with 7.5 percent tax gives 107.50. Toaster goes the other way: the two taxes are
    // added to 10 percent, and 110 / 1.10 = 100. Applied one after the other, they would turn 100
    // into 110.19. Mixer has no tax, so both costs are 45, and Blender keeps its 120 although 100
    // without tax would give 100.
    WriteText(csv, "Description,Base Cost,Tax1,Tax2,Total Cost\n"
                   "Kettle,100,7.5,,\n"
                   "Toaster,,7.5,2.5,110\n"
                   "Mixer,,,,45\n"
                   "Blender,100,,,120\n");
    EXPECT_TRUE(ImportFile(csv, kMergeData).completed) << Messages();
    const struct {
        const char* item;
        long baseHundredths, totalHundredths;
    } cases[] = {
        {"Kettle", 10000, 10750},
        {"Toaster", 10000, 11000},
        {"Mixer", 4500, 4500},
        {"Blender", 10000, 12000},
    };
    for (const auto& c : cases) {
        const wxString where = wxString(" FROM Assets WHERE DescriptiveName = '") + c.item + "'";
        // Compared in hundredths, because the base cost worked out for Toaster comes from a
        // division.
        EXPECT_EQ(Scalar("SELECT ROUND(BaseCost * 100)" + where), c.baseHundredths) << c.item;
        EXPECT_EQ(Scalar("SELECT ROUND([Amount Paid] * 100)" + where), c.totalHundredths) << c.item;
    }
}

// Cancel in the progress window ends the import; the rows stored before it stay.
TEST_F(ItemImportTest, CancelKeepsTheRowsStoredBeforeIt) {
    std::string text = "Asset #,Description\n";
    for (int i = 1; i <= 30; ++i)
        text += "C-" + std::to_string(i) + ",Cup " + std::to_string(i) + "\n";
    const wxString csv = dir.File("cups.csv");
    WriteText(csv, text);
    // The prompts of the fixture play the user and cancel after five steps. The progress moves one
    // step for each row, so exactly five rows are in by then.
    prompts.cancelProgressAfterSteps = 5;
    const ImportOutcome outcome = ImportFile(csv, kMergeData);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.rowsStored, 5);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName LIKE 'Cup *'"), 5);
    // The last row kept is the fifth of the file: rows are stored in file order and none is
    // skipped before the cancel.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum = 'C-5'"), 1);
    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].upper, 30) << "the range is the rows of data";
}

TEST_F(ItemImportTest, RecordTargetsAddEveryRowAndCutLongTexts) {
    const wxString csv = dir.File("dealers.csv");
    // The first row has a comment of 300 characters, more than the field takes; the second row is
    // entirely empty and must still be stored.
    WriteText(csv, "Name,Comments,PostalCode\nO'Hara Supply," + std::string(300, 'x') + ",12345\n,,\n");
    // The same file is imported twice. Each pass stores two rows, and the name found twice
    // afterwards shows that the second pass added its own records.
    for (int pass = 0; pass < 2; ++pass) {
        CWorksheetFile file(csv, "", false);
        ASSERT_TRUE(file.OpenSource(true));
        const ImportOutcome outcome = ImportRecords(program, import_fields::kDealers, {file, true},
                                                    MapByNames(file, import_fields::kDealers));
        EXPECT_TRUE(outcome.completed) << Messages();
        EXPECT_EQ(outcome.rowsStored, 2);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers WHERE DealerName = 'O''Hara Supply'"), 2)
        << "rows are never matched against existing ones";
    // Comparing with exactly 255 characters shows where the text was cut: the row is neither
    // refused nor stored at full length.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers WHERE Notes = '" + std::string(255, 'x') + "'"), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers WHERE PostalCode = '12345'"), 2);

    const wxString people = dir.File("people.csv");
    // A date that cannot be read leaves the field null, and the rest of the row is still stored.
    WriteText(people, "LastName,FirstName,Title,Birth Date\nSmith,Ann,Dr.,not a date\n");
    CWorksheetFile file(people, "", false);
    ASSERT_TRUE(file.OpenSource(true));
    ImportRecords(program, import_fields::kEmployees, {file, true},
                  MapByNames(file, import_fields::kEmployees));
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM Employees WHERE LastName = 'Smith' AND FirstName = 'Ann' AND TitleOf = "
               "'Dr.' AND BirthDate IS NULL"),
        1);
}

// A commit that the disk refuses keeps none of the import, and the import says so instead of
// counting its rows as stored; the data file then takes the same import as before.
TEST_F(ItemImportTest, ARefusedCommitIsReportedAndKeepsNoRow) {
    std::string text = "Asset #,Description,Comments\n";
    // The long comment makes up the bulk: 200 rows of 1500 characters are 300,000 bytes, well
    // above the limit of 65,536 set below.
    for (int i = 1; i <= 200; ++i)
        text += "F-" + std::to_string(i) + ",Folder " + std::to_string(i) + "," + std::string(1500, 'x') + "\n";
    const wxString csv = dir.File("folders.csv");
    WriteText(csv, text);
    // The log starts empty, so that the rows' pages (about 300 KB, all held in memory until the
    // commit) are the writes that meet the limit.
    ASSERT_EQ(sqlite3_exec(Db()->GetHandle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Declared outside the block so that the outcome outlives the limit, which has to be lifted
    // before the data file is queried and imported into again.
    ImportOutcome refused;
    {
        testing_support::FileSizeLimit limit(64 * 1024);
        refused = ImportFile(csv, kMergeData);
    }
    EXPECT_FALSE(refused.completed);
    // The rows had all been handed over when the commit failed, so the count has to be taken back
    // to 0; otherwise the import would claim rows that the data file does not have.
    EXPECT_EQ(refused.rowsStored, 0);
    EXPECT_FALSE(prompts.messages.empty()) << "the refused commit is reported";
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum LIKE 'F-*'"), 0);

    // Cleared so that the text shown if the second import fails is about that import alone.
    prompts.messages.clear();
    const ImportOutcome again = ImportFile(csv, kMergeData);
    EXPECT_TRUE(again.completed) << Messages();
    EXPECT_EQ(again.rowsStored, 200);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum LIKE 'F-*'"), 200);
}

// An import of pictured rows runs in a child process that is killed at a row change of its work;
// after the start-up sweep the picture folder holds no file of a row that was not kept, and the
// item added next, which gets the ID of a rolled-back row, has no picture.
TEST_F(ItemImportTest, AKilledImportLeavesNoPictureForALaterItem) {
    wxImage green(8, 6);
    green.SetRGB(wxRect(0, 0, 8, 6), 0, 160, 0);
    const wxString png = dir.File("green.png");
    ASSERT_TRUE(imaging::SaveImageFile(green, png));
    std::string text = "Asset #,Description,Image 1 (URL or Path of Image)\n";
    for (int i = 1; i <= 40; ++i)
        text += "P-" + std::to_string(i) + ",Plant " + std::to_string(i) + "," + std::string(png.utf8_str()) + "\n";
    const wxString csv = dir.File("plants.csv");
    WriteText(csv, text);
    // The ID the first imported row will get, read while the data file is still open. Once that
    // row is rolled back, the ID is free again for the next item.
    const long firstNewId = Scalar("SELECT MAX(ID) FROM Assets") + 1;
    // The parent lets go of the data file before a child writes to it and before the file is
    // copied over.
    app.CloseDatabase(true);

    // Static because the update hook is a plain C function pointer: its lambda cannot capture
    // anything, so the counter and the limit must be reachable without it.
    static long long rowChanges = 0;
    static long long killAt = 0;
    // Runs the import in a child and tells whether its work got to the end. With a limit of 0 the
    // counter, which is raised before it is compared, cannot match, so the import runs through and
    // the child is killed afterwards.
    const auto importInChild = [&](long long killAtChange) {
        rowChanges = 0;
        killAt = killAtChange;
        return testing_support::RunThenKill([&] {
            // Failures in the child are thrown, because a gtest failure recorded there would stay
            // in the child's memory and not reach the parent's results.
            if (!program.OpenDataFile(true))
                throw std::runtime_error("no data file");
            // SQLite calls the hook for each row that is inserted, updated or deleted. Just
            // changes to the main database are counted, and SIGKILL cannot be caught, so no
            // destructor, rollback or clean-up runs in the child.
            sqlite3_update_hook(
                program.GetDatabase()->GetHandle(),
                [](void*, int, const char* database, const char*, sqlite3_int64) {
                    if (std::string(database) == "main" && ++rowChanges == killAt)
                        std::raise(SIGKILL);
                },
                nullptr);
            if (ImportFile(csv, kMergeData).rowsStored != 40)
                throw std::runtime_error("import failed");
        });
    };
    const auto pictureFiles = [&] {
        wxArrayString names;
        // Without the flag for directories wxDir stays in this folder, so files in subfolders are
        // not counted.
        wxDir::GetAllFiles(pictures, &names, wxEmptyString, wxDIR_FILES);
        return names;
    };
    // Taken while the data file is closed, so that each round can begin from the same rows and the
    // same next ID.
    const wxString pristine = dir.File("pristine.mdb");
    ASSERT_TRUE(wxCopyFile(DataFile(), pristine, true));
    // Storing 40 rows takes at least 40 row changes, so each of these points falls before the
    // import is complete, from its very first change to just before the last row.
    for (long long killAtChange : {1LL, 10LL, 25LL, 39LL}) {
        SCOPED_TRACE(killAtChange);
        ASSERT_TRUE(wxCopyFile(pristine, DataFile(), true));
        // A killed process can leave SQLite's log files behind. They belong to the file that has
        // just been replaced and must not be applied to the fresh copy.
        for (const char* log : {"-wal", "-shm"})
            if (wxFileExists(DataFile() + log))
                wxRemoveFile(DataFile() + log);
        EXPECT_FALSE(importInChild(killAtChange)) << "killed before its end";

        ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
        // Called after the data file is open again, in the order of a start-up: the rolled-back
        // rows are gone first, then the pictures that were waiting for them.
        items::SweepLeftBehindPendingPictures(pictures);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum LIKE 'P-*'"), 0);
        EXPECT_EQ(pictureFiles().size(), 0u) << "no picture of a row that was not kept";

        CItemsSet added(Db());
        // No item has the ID 0, so the record set opens empty and serves just to add a row.
        added.Open(dbOpenDynaset, added.GetSelectSQL(false) + " WHERE [Assets].[ID] = 0", dbSeeChanges);
        added.AddNew();
        added.m_DescriptiveName = "Added later";
        added.m_LocationID = ordinaryLocation;
        added.Update();
        added.Close();
        CItemsSet item(Db());
        item.m_ID = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Added later'");
        EXPECT_EQ(item.m_ID, firstNewId) << "the ID of the first rolled-back row";
        // The picture path is built from the item's ID, so a file left by the rolled-back row
        // would show up here as the picture of an unrelated item.
        EXPECT_FALSE(wxFileName::FileExists(item.GetImagePath(1)));
        // Closed again so that the next round can replace the file.
        app.CloseDatabase(true);
    }

    // Killed once its work is done: the rows and their pictures stay, under their items' names.
    ASSERT_TRUE(wxCopyFile(pristine, DataFile(), true));
    for (const char* log : {"-wal", "-shm"})
        if (wxFileExists(DataFile() + log))
            wxRemoveFile(DataFile() + log);
    // A limit of 0 lets the import finish before the kill, so its commit has to survive a process
    // that never shut down properly.
    ASSERT_TRUE(importInChild(0));
    ASSERT_TRUE(app.OpenDataFile(true)) << Messages();
    items::SweepLeftBehindPendingPictures(pictures);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum LIKE 'P-*'"), 40);
    CItemsSet item(Db());
    item.m_ID = Scalar("SELECT ID FROM Assets WHERE AssetNum = 'P-40'");
    EXPECT_TRUE(wxFileName::FileExists(item.GetImagePath(1)));
    // One picture for each row and nothing more: the sweep must spare the pictures of rows that
    // were kept, and no temporary file may remain beside them.
    EXPECT_EQ(pictureFiles().size(), 40u);
}

} // namespace
