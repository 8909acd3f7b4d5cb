// HTTPS requests and downloads against a server of the test's own on 127.0.0.1, whose
// certificate authority is made at test time and trusted only through the request's options.
#include "platform/net/HttpClient.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/filefn.h>

namespace {

using testing_support::HttpsTestServer;

// The fixture's tests share the one server that Shared() returns, so its request log would carry
// over from test to test if SetUp did not empty it.
class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a server that did not
        // start is reported once, with its reason.
        ASSERT_TRUE(server.IsRunning()) << server.Failure();
        server.ClearRequests();
    }

    std::string Url(const std::string& path) const {
        return "https://" + std::string(server.Host().utf8_str()) + path;
    }
    // Returned by value, so a test may change its own copy, as the body limit test does, without
    // touching the next request.
    net::HttpOptions Trusting() const {
        net::HttpOptions options;
        options.caFile = server.CaFile();
        return options;
    }

    HttpsTestServer& server = HttpsTestServer::Shared();
};

TEST_F(HttpClientTest, GetAnswersStatusAndBodyFromAVerifiedServer) {
    // The reply is found by the path and the code value together: "product/123" answers
    // /product?key=k&code=123.
    server.SetReply("product/123", R"({"products":[]})");
    const net::HttpResponse found = net::HttpGet(Url("/product?key=k&code=123"), Trusting());
    ASSERT_TRUE(found.arrived) << found.error;
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.body, R"({"products":[]})");

    // No reply is set for code 999. A 404 still counts as an arrived response, since arrived tells
    // of the transfer and not of the status.
    const net::HttpResponse missing = net::HttpGet(Url("/product?code=999"), Trusting());
    ASSERT_TRUE(missing.arrived) << missing.error;
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/product?key=k&code=123", "/product?code=999"}));
}

TEST_F(HttpClientTest, AnUntrustedCertificateOrPlainHttpGivesNoResponse) {
    server.SetReply("product/1", "{}");
    // The system's authorities do not know the test's own.
    const net::HttpResponse untrusted = net::HttpGet(Url("/product?code=1"));
    EXPECT_FALSE(untrusted.arrived);
    EXPECT_FALSE(untrusted.error.empty());
    EXPECT_TRUE(untrusted.body.empty());
    // Only https is fetched.
    const net::HttpResponse plain =
        net::HttpGet("http://" + std::string(server.Host().utf8_str()) + "/product?code=1", Trusting());
    // The authority is trusted here, so the certificate cannot be what stops this request; the
    // scheme is.
    EXPECT_FALSE(plain.arrived);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, ABodyOverTheLimitEndsTheTransfer) {
    server.SetReply("big", std::string(5000, 'x'));
    net::HttpOptions options = Trusting();
    // The limit is inclusive: 5000 bytes fail against 1000 but pass against exactly 5000.
    options.maxBodyBytes = 1000;
    EXPECT_FALSE(net::HttpGet(Url("/big"), options).arrived);
    options.maxBodyBytes = 5000;
    EXPECT_EQ(net::HttpGet(Url("/big"), options).body.size(), 5000u);
}

TEST_F(HttpClientTest, DownloadWritesTheFileOnlyForStatus200) {
    testing_support::TempDir folder;
    server.SetReply("images/I/a.jpg", "picture bytes");
    const wxString file = folder.File("productimage.jpg");
    std::string error;
    ASSERT_TRUE(net::DownloadToFile(Url("/images/I/a.jpg"), file, Trusting(), &error)) << error;
    std::ifstream in(file.fn_str());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "picture bytes");

    // A failed download leaves no file behind, not even the one of an earlier download.
    EXPECT_FALSE(net::DownloadToFile(Url("/images/I/missing.jpg"), file, Trusting(), &error));
    EXPECT_EQ(error, "status 404");
    EXPECT_FALSE(wxFileExists(file));
    // The server does have this picture; default options fail on its certificate. The file went
    // with the 404 above, so this checks that a failed connection creates none.
    EXPECT_FALSE(net::DownloadToFile(Url("/images/I/a.jpg"), file, {}, &error)) << "untrusted";
    EXPECT_FALSE(wxFileExists(file));
}

TEST(EscapeUrlPart, KeepsUnreservedCharactersAndEncodesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"0123456789", "0123456789"},
        {"AZaz-._~", "AZaz-._~"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"97801#40?/", "97801%2340%3F%2F"},
        {"\xc3\xa9", "%C3%A9"}, // UTF-8 bytes one by one
        {"", ""},
    };
    // Escapes work on bytes with uppercase hex digits: '=' is 0x3D and becomes %3D.
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(net::EscapeUrlPart(text), escaped) << text;
}

} // namespace
