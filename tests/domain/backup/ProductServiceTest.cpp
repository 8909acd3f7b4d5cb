// The product-data web service: the request address, what becomes of each kind of answer, and
// the product pictures, against an HTTPS server of the test's own on 127.0.0.1.
#include "domain/backup/ProductService.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

using online::ProductRequestResult;
using Kind = ProductRequestResult::Kind;

// One host serves both the requests and the pictures, so a single test server can answer both. The
// short default key keeps the expected addresses readable.
online::ProductServiceSettings Settings(const wxString& host, const wxString& key = "k") {
    online::ProductServiceSettings settings;
    settings.host = host;
    settings.key = key;
    settings.imageHost = host;
    return settings;
}

TEST(ProductRequestUrl, NamesKeyMarketplaceAndTheEncodedCode) {
    // The highest marketplace number is itself allowed: 12 is kept when the highest is 12, but
    // becomes domain 1 when it is 11, as 0 does. In the last case the space, ampersand, equals
    // sign and hash are percent-encoded, so the whole text stays the value of the code parameter.
    const struct {
        int marketplace;
        int highest;
        const char* code;
        const char* url;
    } cases[] = {
        {9, 11, "0012345678905", "https://svc.test/product?key=k&domain=9&code=0012345678905"},
        {0, 11, "1", "https://svc.test/product?key=k&domain=1&code=1"},
        {12, 11, "1", "https://svc.test/product?key=k&domain=1&code=1"},
        {12, 12, "1", "https://svc.test/product?key=k&domain=12&code=1"},
        // A scanned text cannot add parameters of its own.
        {3, 11, "978 0&key=x#", "https://svc.test/product?key=k&domain=3&code=978%200%26key%3Dx%23"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(online::BuildProductRequestUrl(Settings("svc.test"), c.marketplace, c.highest, c.code),
                  c.url)
            << c.code;
}

TEST(ProductResponse, EachKindOfAnswer) {
    // The cases show which check wins. A 500 is reported as Status although its body holds a
    // product, so the body counts only after a 200. A valid JSON array such as [1,2] is still
    // NoDocument, because the root has to be an object.
    const struct {
        bool arrived;
        long status;
        const char* body;
        Kind kind;
    } cases[] = {
        {false, 0, "", Kind::NoResponse},
        {true, 404, "", Kind::Status},
        {true, 500, R"({"products":[{}]})", Kind::Status},
        {true, 200, "<html>busy</html>", Kind::NoDocument},
        {true, 200, "[1,2]", Kind::NoDocument},
        {true, 200, "{}", Kind::NoProducts},
        {true, 200, R"({"products":{}})", Kind::NoProducts},
        {true, 200, R"({"products":[]})", Kind::NoProducts},
        {true, 200, R"({"products":["x"]})", Kind::NotAnObject},
        {true, 200, R"({"products":[{"title":"Lamp"},{"title":"Other"}]})", Kind::Product},
    };
    for (const auto& c : cases) {
        net::HttpResponse response;
        response.arrived = c.arrived;
        response.status = c.status;
        response.body = c.body;
        const ProductRequestResult result = online::ReadProductResponse(response);
        EXPECT_EQ(result.kind, c.kind) << c.status << " " << c.body;
        // The product is read only for this kind. Of the two products in the last case the first
        // one, Lamp, must be returned.
        if (result.kind == Kind::Product) {
            EXPECT_EQ(result.product.at("title"), "Lamp");
        }
    }
}

TEST(ProductResponse, ARepliedDocumentNestedTooDeeplyIsRefused) {
    // Nested arrays and objects inside the first product: 100,000 levels once crashed the
    // lookup; a reply a little under the limit is still read.
    const auto nested = [](int levels, char open, char close) {
        // This start already opens three levels: the root object, the products array and the
        // product. With 250 levels added the depth is 253, which is read; with 300 it is 303,
        // which is refused.
        std::string body = R"({"products":[{"title":"Lamp","x":)";
        for (int i = 0; i < levels; ++i)
            body += open == '{' ? std::string("{\"k\":") : std::string(1, open);
        // The innermost value keeps the text valid JSON, since a key must be followed by a value.
        // Two object levels give {"k":{"k":0}}.
        body += "0";
        // An array and an object both close with one character, so repeating it once per level
        // balances either form.
        body += std::string(static_cast<size_t>(levels), close);
        return body + "}]}";
    };
    const struct {
        std::string body;
        Kind kind;
    } cases[] = {
        {nested(100000, '[', ']'), Kind::NoDocument},
        {nested(300, '[', ']'), Kind::NoDocument},
        {nested(250, '[', ']'), Kind::Product},
        {nested(2000, '{', '}'), Kind::NoDocument},
        {nested(100, '{', '}'), Kind::Product},
        {std::string(100000, '[') + std::string(100000, ']'), Kind::NoDocument},
    };
    for (const auto& c : cases) {
        net::HttpResponse response;
        response.arrived = true;
        response.status = 200;
        response.body = c.body;
        const ProductRequestResult result = online::ReadProductResponse(response);
        // The size is printed instead of the body, which can be over 200,000 characters long.
        EXPECT_EQ(result.kind, c.kind) << c.body.size();
        if (result.kind == Kind::Product) {
            EXPECT_EQ(result.product.at("title"), "Lamp");
        }
    }
}

TEST(ProductImagePath, TakesTheAddressExtension) {
    // The query is dropped before the extension is taken, jpeg is shortened to jpg, and an address
    // with no extension gives a name with none. The escaped slash in the last address does not
    // reach the local path.
    const std::pair<const char*, const char*> cases[] = {
        {"https://i.test/images/I/a.jpg?w=100", "/pics/productimage.jpg"},
        {"https://i.test/images/I/a.jpeg", "/pics/productimage.jpg"},
        {"https://i.test/images/I/a.png", "/pics/productimage.png"},
        {"https://i.test/images/I/a", "/pics/productimage"},
        {"https://i.test/images/I/a.j%2F", "/pics/productimage.jpg"},
    };
    for (const auto& [url, path] : cases)
        EXPECT_EQ(online::ProductImagePath(url, "/pics/"), path) << url;
}

TEST(ProductReplyTexts, DatesAndEditions) {
    // The number of digits selects the format: four are a year, six a year and month, eight a full
    // date. So 200811 is read as 2008 and 11, giving November 2008. Negative values and those of
    // five or nine digits give an empty text.
    const std::pair<int64_t, const char*> dates[] = {
        {2008, "Released: 2008"},
        {200811, "Published: November 2008"},
        {20080105, "Published: January 05, 2008"},
        {-1, ""},
        {12345, ""},
        {123456789, ""},
    };
    for (const auto& [value, text] : dates)
        EXPECT_EQ(online::DateText(value, false), text) << value;
    // With the flag set, a bare year is introduced by Published instead of Released.
    EXPECT_EQ(online::DateText(2008, true), "Published: 2008");
    // Leading blanks are skipped and reading stops at the first character that is not a digit. A
    // text that does not start with a number gives 0.
    EXPECT_EQ(online::LeadingInteger("  42nd"), 42);
    EXPECT_EQ(online::LeadingInteger("x1"), 0);
}

class ProductServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.IsRunning()) << server.Failure();
        // The server is shared between tests, so requests recorded by an earlier one must go
        // before a test compares the list.
        server.ClearRequests();
        settings = Settings(server.Host(), "abc123");
        // This has to follow the assignment above, which replaces the whole settings object.
        settings.http.caFile = server.CaFile();
    }

    testing_support::HttpsTestServer& server = testing_support::HttpsTestServer::Shared();
    online::ProductServiceSettings settings;
};

TEST_F(ProductServiceTest, RequestsTheProductOverVerifiedHttps) {
    // The reply is registered under the path and the code, while the request itself carries the
    // code in its query.
    server.SetReply("product/0012345678905", R"({"products":[{"title":"Lamp"}]})");
    const ProductRequestResult found = online::RequestProduct(
        online::BuildProductRequestUrl(settings, 2, 11, "0012345678905"), settings.http);
    ASSERT_EQ(found.kind, Kind::Product);
    EXPECT_EQ(found.product.at("title"), "Lamp");
    // Comparing the whole list also proves that the lookup sent exactly one request.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/product?key=abc123&domain=2&code=0012345678905"});

    // The result carries the status number as well as the kind, so a caller can tell a 404 from
    // other refusals.
    server.SetReply("product/404", "", 404);
    const ProductRequestResult missing =
        online::RequestProduct(online::BuildProductRequestUrl(settings, 1, 11, "404"), settings.http);
    EXPECT_EQ(missing.kind, Kind::Status);
    EXPECT_EQ(missing.status, 404);

    // Without the test's authority the certificate is refused: no response at all.
    EXPECT_EQ(
        online::RequestProduct(online::BuildProductRequestUrl(settings, 1, 11, "0012345678905"), {}).kind,
        Kind::NoResponse);
}

TEST_F(ProductServiceTest, DownloadsAPictureOrLeavesTheOutputAlone) {
    testing_support::TempDir folder;
    server.SetReply("images/I/a.png", "png bytes");
    // A marker value: success must replace it, and failure must leave it as it is.
    wxString local = "unchanged";
    ASSERT_TRUE(online::DownloadProductImage("https://" + server.Host() + "/images/I/a.png?size=large",
                                             folder.Path() + "/", settings.http, local));
    // The local name is fixed and takes only the extension from the address, so a.png is stored as
    // productimage.png.
    EXPECT_EQ(local, folder.File("productimage.png"));
    EXPECT_TRUE(wxFileExists(local));
    EXPECT_EQ(server.Requests().back(), "/images/I/a.png") << "the query is not sent";

    // The successful download overwrote the marker, so it is set again. No reply is registered for
    // none.jpg, which makes this download fail.
    local = "unchanged";
    EXPECT_FALSE(online::DownloadProductImage("https://" + server.Host() + "/images/I/none.jpg",
                                              folder.Path() + "/", settings.http, local));
    EXPECT_EQ(local, "unchanged");
}

} // namespace
