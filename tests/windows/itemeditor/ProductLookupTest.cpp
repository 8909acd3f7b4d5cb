// The General page's product lookup against an HTTPS server of the test's own on 127.0.0.1
// (its certificate authority made at test time and trusted through the lookup's settings):
// the request, each kind of answer, the reply in the page and in the item, the pictures, the
// product link, and what the save then stores for a new and for a stored item.
#include "core/app/AppCore.h"
#include "domain/backup/ProductService.h"
#include "records/pictures/RecordImage.h"
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"
#include "tests/support/HttpsTestServer.h"

#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>

using namespace itemeditor_test;

namespace {

using Page = CCoin1Page;
using Settings = online::ProductServiceSettings;

// A small PNG picture as the server sends it.
std::string PngPicture(unsigned char red) {
    // The image handlers must be registered before SaveFile, since wxImage refuses to write a type
    // that has no handler. Registering them here lets the function work in whichever test calls it
    // first.
    imaging::EnsureImageHandlers();
    wxImage image(8, 6);
    image.SetRGB(wxRect(0, 0, 8, 6), red, 40, 40);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    // CopyTo fills an existing buffer and never enlarges it, so the string gets its full length
    // first. The length also keeps the zero bytes of the PNG, which a C string would cut off.
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Inside the raw string the \n stays two characters, a JSON escape that the reply's parser has to
// resolve. The null author and the third picture, for which SetUp registers no reply, are there to
// be survived by the lookup.
const char* const kLampReply = R"({"products":[{
    "title":"Reading Lamp", "manufacturer":"Lumen Works", "brand":"Lumen", "model":"RL-2",
    "features":["Dimmable","LED"], "description":"A lamp.\nFor reading.",
    "asin":"B00LAMP", "binding":"Metal", "releaseDate":20190305, "edition":"2",
    "color":"Black", "author":null, "size":"Small",
    "categoryTree":[{"name":"Lighting","catId":12}],
    "imagesCSV":"lamp1.png,lamp2.png,missing.png"}]})";

// Points the lookup at the shared test server through profile values, then gives that server one
// product and two of its three pictures. Tests add further replies under "product/" and the
// barcode.
class ProductLookupTest : public ItemEditorTest {
protected:
    void SetUp() override {
        ItemEditorTest::SetUp();
        // An ASSERT or skip in the base SetUp leaves that function alone, so its outcome is
        // checked here before the profile is written through core.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.IsRunning()) << server.Failure();
        // The server outlives a single test, so requests logged by an earlier one would spoil the
        // counts and indexes checked later.
        server.ClearRequests();
        core.WriteProfileString(wxString(), Settings::kHostValue, server.Host());
        core.WriteProfileString(wxString(), Settings::kKeyValue,
                                "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
        // Pictures come from the same server as the product, so both kinds of request land in one
        // list, in the order they were made.
        core.WriteProfileString(wxString(), Settings::kImageHostValue, server.Host());
        core.WriteProfileString(wxString(), Settings::kCertificatesValue, server.CaFile());
        server.SetReply("product/0012345678905", kLampReply);
        server.SetReply("images/I/lamp1.png", PngPicture(200));
        server.SetReply("images/I/lamp2.png", PngPicture(20));
    }

    // Goes the user's way: the typed barcode is what makes the button usable. The result is
    // checked straight after Press, with no wait, so callers may read the page as soon as this
    // returns.
    void LookUp(Page& page, const wxString& code) {
        Type(page, Page::IDC_BARCODE, code);
        Press(page, Page::IDC_LOOKUP);
        EXPECT_TRUE(IsEnabled(page, Page::IDC_BARCODE)) << "the barcode field is enabled again";
    }
    // The expression goes into the statement as it stands, so a caller can join several columns
    // with '|' and compare them at once. One NULL column makes the whole joined value NULL.
    std::string ItemText(long id, const std::string& expression) {
        return Text("SELECT " + expression + " FROM Assets WHERE ID = " + std::to_string(id));
    }

    testing_support::HttpsTestServer& server = testing_support::HttpsTestServer::Shared();
};

// Follows one product from the request to the stored rows: first the page, the item and the
// picture cache while the sheet is open, then the tables and picture files after OK.
TEST_F(ProductLookupTest, AProductFillsThePageTheItemItsPicturesAndALink) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    EXPECT_FALSE(IsEnabled(page, Page::IDC_LOOKUP)) << "no barcode yet";
    // Set before the lookup because the number goes into the request as domain=3. It also decides
    // the shop in the product link, here amazon.de.
    core.SetAmazonDomain(3);
    LookUp(page, "0012345678905");
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    const std::vector<std::string> requests = server.Requests();
    // One product request and three pictures make four. The test stops here on another count,
    // because the next lines index into the list.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], "/product?key=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
                           "&domain=3&code=0012345678905");
    EXPECT_EQ(requests[3], "/images/I/missing.png");

    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "Reading Lamp");
    EXPECT_EQ(ControlText(page, Page::IDC_MANUFACTURER), "Lumen Works");
    EXPECT_EQ(ControlText(page, Page::IDC_BRAND), "Lumen");
    EXPECT_EQ(ControlText(page, Page::IDC_MODEL), "RL-2");
    EXPECT_EQ(ControlText(page, Page::IDC_CATEGORY), "Lighting");
    CItemsSet& item = sheet->GetItemTarget();
    // Each feature becomes a line with a star, then a blank line parts them from the description.
    // The single \n of the reply arrives as \r\n.
    EXPECT_EQ(item.m_Comments, "* Dimmable\r\n* LED\r\n\r\nA lamp.\r\nFor reading.");
    // The text is built from two fields: releaseDate 20190305 gives March 05, 2019, and edition
    // "2" gives 2nd Edition.
    EXPECT_EQ(item.m_YearMade, "Published: March 05, 2019 2nd Edition");
    EXPECT_EQ(item.m_MadeOf, "Metal");
    EXPECT_EQ(item.m_Color, "Black");
    EXPECT_EQ(item.m_Size, "Small");
    EXPECT_EQ(item.m_ASIN, "B00LAMP");
    // Pictures 1 and 2 came; the third download failed and left its slot alone.
    CItemsSet* set = sheet->GetItemSet();
    // Checked for null before the next line dereferences it. The width of 8 is that of PngPicture,
    // so the slot holds the downloaded picture.
    ASSERT_NE(imaging::AsRecordImage(set->GetCachedImage(1)), nullptr);
    EXPECT_EQ(imaging::AsRecordImage(set->GetCachedImage(1))->GetWidth(), 8);
    EXPECT_NE(set->GetCachedImage(2), nullptr);
    EXPECT_EQ(set->GetCachedImage(3), nullptr);
    EXPECT_FALSE(wxFileExists(items.GetImagesFolder() + "productimage.png")) << "the downloaded file is gone";
    // The product link waits under the new-record parent.
    EXPECT_EQ(Text("SELECT Path || '|' || Description FROM Attachments WHERE ParentItemID = 9999999 AND "
                   "AttachmentType = 22"),
              "https://www.amazon.de/dp/B00LAMP|amazon.de product listing");
    SaveScreenshot(*sheet, "item-sheet-product-lookup.png");

    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_EQ(OpenSheet(), nullptr) << Messages();
    // The item had no ID before the save. The new row is taken to be the one with the highest ID.
    const long id = Scalar("SELECT MAX(ID) FROM Assets");
    EXPECT_EQ(
        ItemText(id,
                 "DescriptiveName || '|' || BarCode || '|' || ASIN || '|' || BrandName || '|' || ModelNum"),
        "Reading Lamp|0012345678905|B00LAMP|Lumen|RL-2");
    // The item row holds a category ID, so the name is fetched through it. This shows that the
    // name from categoryTree became a category the item points to.
    EXPECT_EQ(ItemText(id, "(SELECT CategoryName FROM Categories c WHERE c.CategoryID = Assets.CategoryID)"),
              "Lighting");
    // Saving must hand the link over from the placeholder parent 9999999 to the item's real ID.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM Attachments WHERE AttachmentType = 22 AND ParentItemID = " +
                   std::to_string(id)),
              "1");
    EXPECT_TRUE(wxFileExists(items.GetImagesFolder() + wxString::Format("Asset%ld(1).jpg", id)));
    EXPECT_TRUE(wxFileExists(items.GetImagesFolder() + wxString::Format("Asset%ld(2).jpg", id)));
    EXPECT_FALSE(wxFileExists(items.GetImagesFolder() + wxString::Format("Asset%ld(3).jpg", id)));
}

// The same lookup on an item that already has an ID: the save must replace the old name and attach
// the link and picture to that row.
TEST_F(ProductLookupTest, AStoredItemKeepsWhatTheLookupFound) {
    const long id = AddItem("Old lamp", ordinaryLocation);
    CCoinFormSheet* sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr) << Messages();
    LookUp(sheet->GetGeneralPage(), "0012345678905");
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_EQ(OpenSheet(), nullptr) << Messages();
    EXPECT_EQ(ItemText(id, "DescriptiveName || '|' || ASIN || '|' || Color || '|' || YearMade"),
              "Reading Lamp|B00LAMP|Black|Published: March 05, 2019 2nd Edition");
    EXPECT_EQ(Text("SELECT COUNT(*) FROM Attachments WHERE AttachmentType = 22 AND ParentItemID = " +
                   std::to_string(id)),
              "1");
    EXPECT_TRUE(wxFileExists(items.GetImagesFolder() + wxString::Format("Asset%ld(1).jpg", id)));
}

// The steps share one sheet and build on each other, so their order matters: each starts from the
// fields and pictures the previous one left.
TEST_F(ProductLookupTest, AnswersWithoutAProduct) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    auto* description = static_cast<wxTextCtrl*>(page.FindWindow(Page::IDC_DESCRIPTION));

    // Status 404: the description asks for one.
    LookUp(page, "404404");
    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "<< Not Found Enter Description. >>");

    // No products: the description's hint says so and nothing is filled.
    server.SetReply("product/111", R"({"products":[]})");
    // Removes the text left by the 404 step. Otherwise the check for an empty description below
    // would fail on that old text.
    Type(page, Page::IDC_DESCRIPTION, wxString());
    LookUp(page, "111");
    EXPECT_EQ(description->GetHint(), "Barcode Not Found");
    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "");

    // Another status changes nothing.
    server.SetReply("product/500", "busy", 500);
    // A value typed beforehand makes a wrongly cleared field visible.
    Type(page, Page::IDC_BRAND, "Kept");
    LookUp(page, "500");
    EXPECT_EQ(ControlText(page, Page::IDC_BRAND), "Kept");

    // A body that is no document clears what a lookup fills.
    LookUp(page, "0012345678905");
    // Makes sure there is a picture to lose, so that the null check after the next lookup proves
    // it was removed.
    ASSERT_NE(sheet->GetItemSet()->GetCachedImage(1), nullptr);
    server.SetReply("product/222", "<html>maintenance</html>");
    LookUp(page, "222");
    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "");
    EXPECT_EQ(ControlText(page, Page::IDC_BRAND), "");
    EXPECT_EQ(ControlText(page, Page::IDC_MANUFACTURER), "");
    EXPECT_EQ(ControlText(page, Page::IDC_CATEGORY), "");
    EXPECT_EQ(static_cast<wxTextCtrl*>(page.FindWindow(Page::IDC_BARCODE))->GetHint(), "<< Not Found >>");
    EXPECT_EQ(sheet->GetItemSet()->GetCachedImage(1), nullptr);

    // An empty barcode asks nothing.
    const size_t asked = server.Requests().size();
    Type(page, Page::IDC_BARCODE, wxString());
    // Called directly, because the button is disabled while the barcode is empty.
    page.LookupProduct();
    EXPECT_TRUE(IsEnabled(page, Page::IDC_BARCODE));
    EXPECT_EQ(server.Requests().size(), asked);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ProductLookupTest, WithoutTheSettingsOrTheAuthorityNothingIsFilled) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    // The system's authorities do not know the server's certificate: no response.
    core.WriteProfileString(wxString(), Settings::kCertificatesValue, wxString());
    LookUp(page, "0012345678905");
    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "");
    // The connection fails at the certificate check, before any HTTP request is sent, so the
    // server has logged nothing.
    EXPECT_TRUE(server.Requests().empty());
    // Without a host no request is made.
    core.WriteProfileString(wxString(), Settings::kCertificatesValue, server.CaFile());
    // The authority is valid again by now, so the empty host is the one thing left that can stop
    // the request.
    core.WriteProfileString(wxString(), Settings::kHostValue, wxString());
    LookUp(page, "0012345678905");
    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "");
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

} // namespace
