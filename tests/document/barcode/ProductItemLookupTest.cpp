// The product lookup of the scan wizard against an HTTPS server of the test's own on 127.0.0.1
// (its certificate authority trusted through the lookup's CA-file setting): the request's
// method, path and query, the reply mapped onto a new item, the item with its link, pictures
// and asset number, and every answer that makes no item.
#include "document/barcode/ProductItemLookup.h"
#include "core/app/AppCore.h"
#include "document/barcode/BarcodeScanRun.h"

#include "domain/backup/ProductService.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/RecordPictures.h"
#include "tests/document/barcode/BarcodeFixture.h"
#include "tests/support/HttpsTestServer.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/mstream.h>

using namespace testing_support;
using namespace barcode;

namespace {

using Settings = online::ProductServiceSettings;
constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Builds a one-colour PNG in memory for the test server to hand out. The width is the mark by
// which a test recognises the picture again once the lookup has saved it.
std::string PngPicture(int width) {
    imaging::EnsureImageHandlers();
    wxImage image(width, 6);
    image.SetRGB(wxRect(0, 0, width, 6), 200, 40, 40);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    // CopyTo writes into memory that must already be there, so the string gets its full length
    // first.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Maps one product given as JSON text. When the mapping yields nothing, the failure is recorded
// and empty fields are returned, so the remaining rows of a table still run instead of reading an
// empty optional.
ProductItemFields Map(const char* json) {
    const nlohmann::json product = nlohmann::json::parse(json);
    const std::optional<ProductItemFields> fields =
        MapProductForNewItem(online::ProductObject(product), "img.test");
    EXPECT_TRUE(fields.has_value()) << json;
    return fields.value_or(ProductItemFields{});
}

// Each row feeds one small product through the mapping and checks a single field. Null and missing
// members are not the same: a null binding leaves madeOf empty, while a missing one lets format
// in; a null size falls back to the page count, while a missing one does not. Dates are read by
// their length: 2008 is a year, 200811 adds the month and 20080105 the day, and a releaseDate of
// -1 gives way to publicationDate.
TEST(ProductItemMapping, EachMemberAsTheNewItemTakesIt) {
    const struct {
        const char* json;
        // A pointer to member lets the one loop below compare a different field for each row.
        wxString ProductItemFields::*field;
        const char* expected;
    } cases[] = {
        {R"({"title":"Lamp"})", &ProductItemFields::description, "Lamp"},
        {R"({"categoryTree":[{"name":"Lighting","catId":3},{"name":"Other","catId":4}]})",
         &ProductItemFields::category, "Lighting"},
        {R"({"categoryTree":[{"name":"Lighting"}]})", &ProductItemFields::category, ""}, // no catId
        {R"({"manufacturer":null})", &ProductItemFields::manufacturer, ""},
        {R"({"features":["A","B"],"description":"One\nTwo"})", &ProductItemFields::comments,
         "* A\r\n* B\r\n\r\nOne\r\nTwo"},
        {R"({"features":["A"],"description":null})", &ProductItemFields::comments, "* A\r\n"},
        {R"({"releaseDate":2008})", &ProductItemFields::yearMade,
         "Released: 2008 "}, // a date without edition
        {R"({"releaseDate":200811,"edition":"2"})", &ProductItemFields::yearMade,
         "Published: November 2008 2nd Edition"},
        {R"({"releaseDate":20080105})", &ProductItemFields::yearMade, "Published: January 05, 2008 "},
        {R"({"releaseDate":-1,"publicationDate":1999})", &ProductItemFields::yearMade, "Published: 1999 "},
        {R"({"releaseDate":-1,"publicationDate":-1,"edition":"3"})", &ProductItemFields::yearMade,
         "3rd Edition"},
        {R"({"edition":"11"})", &ProductItemFields::yearMade, "11th Edition"},
        {R"({"binding":"Paperback","format":"CD"})", &ProductItemFields::madeOf, "Paperback"},
        {R"({"binding":null,"format":"CD"})", &ProductItemFields::madeOf, ""},
        {R"({"format":"CD"})", &ProductItemFields::madeOf, "CD"},
        {R"({"model":null,"partNumber":"P-7"})", &ProductItemFields::model, "P-7"},
        {R"({"model":"M-1","partNumber":"P-7"})", &ProductItemFields::model, "M-1"},
        {R"({"brand":"null"})", &ProductItemFields::brand, ""},
        {R"({"color":"Red"})", &ProductItemFields::color, "Red"},
        {R"({"size":null,"numberOfPages":320})", &ProductItemFields::size, "320 Pages"},
        {R"({"numberOfPages":320})", &ProductItemFields::size, ""}, // a missing size: pages not read
        {R"({"size":"XL"})", &ProductItemFields::size, "XL"},
        {R"({"author":"Ann O'Hara"})", &ProductItemFields::author, "Ann O'Hara"},
        {R"({"asin":"B00X"})", &ProductItemFields::asin, "B00X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Map(c.json).*c.field, c.expected) << c.json;
    // The columns' widths hold: a long binding fits the 50 characters of its column.
    EXPECT_EQ(
        Map(R"({"binding":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})").madeOf.length(),
        50u);
    // The empty entry between the two commas is dropped and the list ends at four pictures, so
    // e.jpg and f.jpg are left out.
    EXPECT_EQ(Map(R"({"imagesCSV":"a.jpg,,b.jpg,c.jpg,d.jpg,e.jpg,f.jpg"})").pictureUrls,
              (std::vector<wxString>{"https://img.test/images/I/a.jpg", "https://img.test/images/I/b.jpg",
                                     "https://img.test/images/I/c.jpg", "https://img.test/images/I/d.jpg"}));
    // A null title alone is enough to refuse the product, even when other members are filled.
    const nlohmann::json unknown = nlohmann::json::parse(R"({"title":null,"brand":"X"})");
    EXPECT_FALSE(MapProductForNewItem(online::ProductObject(unknown), "img.test").has_value());
}

// Runs the scan loop with hooks that only record, so the order and number of calls can be checked
// without a server or real waiting.
TEST(BarcodeScanRunTest, EveryLineCostsAStepAndAPauseOnlyCodesAreAsked) {
    // The line break \r\n counts as one, the empty line between two breaks stays as an entry,
    // blanks around b are kept, and the final break adds no fifth line.
    const wxArrayString split = SplitCodeListLines("a\r\n\r\n b \nc\n");
    ASSERT_EQ(split.size(), 4u);
    EXPECT_EQ(split[0], "a");
    EXPECT_EQ(split[1], "");
    EXPECT_EQ(split[2], " b ");
    EXPECT_EQ(split[3], "c");
    wxArrayString lines;
    // Five lines with one empty and one code twice: the empty one must not reach the lookup, and
    // the repeated one must be asked again.
    for (const char* line : {"111", "", "222", "111", "333"})
        lines.Add(line);
    std::vector<wxString> asked;
    std::vector<int> progress;
    int pauses = 0, sounds = 0;
    BarcodeScanHooks hooks;
    hooks.lookup = [&](const wxString& code, long& id) {
        asked.push_back(code);
        if (code == "333")
            return ProductLookupResult::UnknownProduct;
        if (code == "222")
            return ProductLookupResult::Failed;
        // The id tells which call made it: the first lookup gives 41 and the third 43.
        id = 40 + static_cast<long>(asked.size());
        return ProductLookupResult::Created;
    };
    hooks.progress = [&](int percent) { progress.push_back(percent); };
    hooks.pause = [&] { ++pauses; };
    hooks.unknownProduct = [&] { ++sounds; };
    // Starts at a value no lookup returns, so the check below shows that the run wrote it.
    long last = 7;
    const BarcodeScanResult result = RunBarcodeScan(lines, hooks, last);
    EXPECT_EQ(asked, (std::vector<wxString>{"111", "222", "111", "333"}));
    // Four codes without the empty line, of which the two scans of 111 count as found. A failed
    // lookup and an unknown product both land in notFound.
    EXPECT_EQ(result.allCodes.size(), 4u);
    EXPECT_EQ(result.FoundCount(), 2u);
    ASSERT_EQ(result.notFound.size(), 2u);
    EXPECT_EQ(result.notFound[0], "222");
    EXPECT_EQ(result.notFound[1], "333");
    // The third lookup was the last to create an item; the unknown 333 after it leaves the id
    // alone.
    EXPECT_EQ(last, 43);
    EXPECT_EQ(pauses, 5);
    // Only the unknown product 333 triggers this hook; the failed lookup of 222 does not.
    EXPECT_EQ(sounds, 1);
    // One report of 0 before the first line, then one after each of the five lines, the empty one
    // included, in steps of 100 / 5 = 20.
    EXPECT_EQ(progress, (std::vector<int>{0, 20, 40, 60, 80, 100}));
}

// Points the program's product service settings at the test server, on top of the barcode data
// file. Tests register replies under "product/" plus the code and under the picture's path, then
// call Lookup and read the outcome from the data file.
class ProductItemLookupTest : public BarcodeFixture {
protected:
    void SetUp() override {
        BarcodeFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.IsRunning()) << server.Failure();
        // The server object is shared, so requests from an earlier test could otherwise be counted
        // in this one.
        server.ClearRequests();
        core.WriteProfileString(wxString(), Settings::kHostValue, server.Host());
        core.WriteProfileString(wxString(), Settings::kKeyValue, kKey);
        // The same server plays both the product service and the picture host.
        core.WriteProfileString(wxString(), Settings::kImageHostValue, server.Host());
        core.WriteProfileString(wxString(), Settings::kCertificatesValue, server.CaFile());
    }

    // New items go to Office and its own Attic, so a test can tell the requested place from a
    // default one.
    ProductLookupResult Lookup(const wxString& code, long& id) {
        return LookupProductByBarcode(program, code, office, officeAttic, id);
    }
    std::string Text(const wxString& sql) { return RawFile(DataFile()).Text(sql.ToStdString()); }
    long Items() { return Scalar("SELECT COUNT(*) FROM Assets"); }

    HttpsTestServer& server = HttpsTestServer::Shared();
    imaging::PictureServices pictures{RecordKinds()};
};

// Follows one product all the way: the request sent, the item's columns, its category and
// manufacturer, the place, the asset number, the link and the saved pictures.
TEST_F(ProductItemLookupTest, AProductBecomesAnItemWithItsLinkPicturesAndNumber) {
    // No reply is registered for gone.png, so the middle picture of the list cannot be fetched.
    server.SetReply("product/0012345678905", R"({"products":[{
        "title":"Reading Lamp", "manufacturer":"Lumen Works", "brand":"Lumen", "model":"RL-2",
        "features":["Dimmable"], "description":"A lamp.", "asin":"B00LAMP", "binding":"Metal",
        "releaseDate":2019, "color":"Black", "size":"Small", "author":"Ann",
        "categoryTree":[{"name":"Lighting","catId":12}],
        "imagesCSV":"lamp1.png,gone.png,lamp2.png"}]})");
    server.SetReply("images/I/lamp1.png", PngPicture(30));
    server.SetReply("images/I/lamp2.png", PngPicture(50));
    // The domain number shows up twice below: as domain=3 in the request and as amazon.de in the
    // item's link.
    core.SetAmazonDomain(3);
    items.SetAssetPrefix("A-");
    // A negative start value shows that the lookup itself set the id.
    long id = -5;
    ASSERT_EQ(Lookup("0012345678905", id), ProductLookupResult::Created) << Messages();
    ASSERT_GT(id, 0);
    const std::vector<std::string> lines = server.RequestLines();
    ASSERT_GE(lines.size(), 1u);
    // Only the first request is compared, because the picture requests come after it. The code
    // keeps its leading zeros.
    EXPECT_EQ(lines[0], "POST /product?key=" + std::string(kKey) +
                            "&domain=3&code=0012345678905 [application/x-www-form-urlencoded] 0");
    const wxString row = wxString::Format("FROM Assets WHERE ID = %ld", id);
    // Joining the columns with || also proves that each is filled, since a single NULL would make
    // the whole text NULL. The blank after 2019 belongs to the mapped text of a date without an
    // edition.
    EXPECT_EQ(
        Text("SELECT DescriptiveName || '|' || BarCode || '|' || BrandName || '|' || ModelNum || '|' || "
             "MadeOf || '|' || YearMade || '|' || Color || '|' || Size || '|' || Author || '|' || ASIN " +
             row),
        "Reading Lamp|0012345678905|Lumen|RL-2|Metal|Released: 2019 |Black|Small|Ann|B00LAMP");
    EXPECT_EQ(Text("SELECT Comments " + row), "* Dimmable\r\n\r\nA lamp.");
    // The item holds only the ids of its category and manufacturer, so the joins check that
    // matching rows exist under the right names.
    EXPECT_EQ(Text("SELECT c.CategoryName FROM Assets a JOIN Categories c ON c.CategoryID = a.CategoryID "
                   "WHERE a.ID = " +
                   wxString::Format("%ld", id)),
              "Lighting");
    EXPECT_EQ(Text("SELECT m.CompanyName FROM Assets a JOIN Manufacturers m ON m.CompanyID = "
                   "a.CompanyID WHERE a.ID = " +
                   wxString::Format("%ld", id)),
              "Lumen Works");
    EXPECT_EQ(Scalar("SELECT LocationID " + row), office);
    EXPECT_EQ(Scalar("SELECT RoomID " + row), officeAttic);
    EXPECT_EQ(Text("SELECT AssetNum " + row), wxString::Format("A-%ld", id).ToStdString());
    EXPECT_EQ(Text(wxString::Format("SELECT Path FROM Attachments WHERE ParentItemID = %ld", id)),
              "https://www.amazon.de/dp/B00LAMP");
    // The two pictures that came, in list order; the missing one leaves no gap.
    const wxString folder = items.GetImagesFolder();
    // Widths 30 and 50 are those of lamp1.png and lamp2.png, so the saved files show which picture
    // got which number.
    EXPECT_EQ(imaging::LoadImageFile(folder + wxString::Format("Asset%ld(1).jpg", id)).GetWidth(), 30);
    EXPECT_EQ(imaging::LoadImageFile(folder + wxString::Format("Asset%ld(2).jpg", id)).GetWidth(), 50);
    EXPECT_FALSE(wxFileExists(folder + "productimage.png"));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ProductItemLookupTest, TheFreeNumberSkipsTakenOnes) {
    server.SetReply("product/42", R"({"products":[{"title":"Box"}]})");
    // With a highest ID of 10, next is 11: the item Taken gets ID 11 and number P'12. The
    // looked-up item then gets ID 12, finds P'12 in use and ends with P'13, its ID plus one.
    const long next = Scalar("SELECT MAX(ID) FROM Assets") + 1;
    // The apostrophe in the prefix also puts quoting to the test wherever the asset number enters
    // a query.
    items.SetAssetPrefix("P'");
    AddItem("Taken", wxString::Format("P'%ld", next + 1), "", "", office, 0);
    long id = 0;
    ASSERT_EQ(Lookup("42", id), ProductLookupResult::Created) << Messages();
    // The new ID is one past the taken item's, whose number is the next candidate.
    EXPECT_EQ(Text(wxString::Format("SELECT AssetNum FROM Assets WHERE ID = %ld", id)),
              wxString::Format("P'%ld", id + 1).ToStdString());
}

// Only a readable product without a title counts as unknown; a bad status, unreadable text, a list
// without a product object and an empty code all count as failed.
TEST_F(ProductItemLookupTest, EveryAnswerWithoutAProductMakesNoItem) {
    server.SetReply("product/null-title", R"({"products":[{"title":null,"asin":"B0"}]})");
    // This body alone would make an item, so it is the status 500 that must stop it.
    server.SetReply("product/busy", R"({"products":[{"title":"X"}]})", 500);
    server.SetReply("product/not-json", "<html>busy</html>");
    server.SetReply("product/no-object", R"({"products":["x"]})");
    server.SetReply("product/empty", R"({"products":[]})");
    const struct {
        const char* code;
        ProductLookupResult result;
    } cases[] = {
        {"null-title", ProductLookupResult::UnknownProduct},
        {"busy", ProductLookupResult::Failed},
        {"not-json", ProductLookupResult::Failed},
        {"no-object", ProductLookupResult::Failed},
        {"empty", ProductLookupResult::Failed},
        {"", ProductLookupResult::Failed},
    };
    const long before = Items();
    for (const auto& c : cases) {
        // A lookup that creates nothing must leave the caller's id untouched, hence a fresh marker
        // value for each case.
        long id = -5;
        EXPECT_EQ(Lookup(c.code, id), c.result) << c.code;
        EXPECT_EQ(id, -5) << c.code;
    }
    EXPECT_EQ(Items(), before);
    // The product with the null title carries an asin, from which a link could have been made, so
    // the attachments are counted too.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Attachments"), 0);
    EXPECT_EQ(server.Requests().size(), 5u) << "an empty code asks nothing";

    // No server on the port: no answer.
    {
        // This second server lives only to the end of the block. Its address is taken while it
        // runs, and by the time of the lookup below nothing of the test's listens there any more.
        HttpsTestServer gone;
        ASSERT_TRUE(gone.IsRunning()) << gone.Failure();
        core.WriteProfileString(wxString(), Settings::kHostValue, gone.Host());
    }
    long id = -5;
    EXPECT_EQ(Lookup("0012345678905", id), ProductLookupResult::Failed);
    EXPECT_EQ(Items(), before);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
