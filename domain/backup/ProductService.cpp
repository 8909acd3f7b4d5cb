/*
 * Asks the product service about one code and brings back its first product, or the picture
 * belonging to it. Settings supply the host and key for BuildProductRequestUrl; RequestProduct
 * sends that address and hands the response to ReadProductResponse, which sorts it into one Kind.
 * From a product's image list, ProductPictureUrls makes addresses, and DownloadProductImage stores
 * one of them under the path ProductImagePath picks.
 */
#include "domain/backup/ProductService.h"

#include "core/app/AppCore.h"

namespace online {

ProductServiceSettings ProductServiceSettings::Load(const CAppCore& app) {
    ProductServiceSettings settings;
    // Blanks around the host, key or picture host would end up inside the addresses built from
    // them, so both ends are trimmed. The certificate path is kept as entered.
    settings.host = app.GetProfileString(wxString(), kHostValue, wxString()).Trim(true).Trim(false);
    settings.key = app.GetProfileString(wxString(), kKeyValue, wxString()).Trim(true).Trim(false);
    settings.imageHost = app.GetProfileString(wxString(), kImageHostValue, wxString()).Trim(true).Trim(false);
    settings.http.caFile = app.GetProfileString(wxString(), kCertificatesValue, wxString());
    return settings;
}

wxString BuildProductRequestUrl(const ProductServiceSettings& settings, int marketplace, int highestDomain,
                                const wxString& code) {
    // With a highest domain of 11, marketplace 12 or 0 is sent as 1, while 11 is sent as it is.
    const int domain = marketplace >= 1 && marketplace <= highestDomain ? marketplace : 1;
    return "https://" + settings.host + "/product?" +
           "key=" + wxString::FromUTF8(net::EscapeUrlPart(std::string(settings.key.utf8_str()))) +
           wxString::Format("&domain=%d", domain) +
           "&code=" + wxString::FromUTF8(net::EscapeUrlPart(std::string(code.utf8_str())));
}

namespace {

// A reply nested deeper than any product is refused before a document is built of it: copying
// and walking a document recurse once per level.
constexpr int kMaxReplyNesting = 256;

// Reads a JSON text without building it and stops at the first array or object that lies
// deeper than kMaxReplyNesting (or at the first syntax error).
class NestingCheck : public nlohmann::json::json_sax_t {
public:
    using json = nlohmann::json;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(json::number_integer_t) override { return true; }
    bool number_unsigned(json::number_unsigned_t) override { return true; }
    bool number_float(json::number_float_t, const json::string_t&) override { return true; }
    bool string(json::string_t&) override { return true; }
    bool binary(json::binary_t&) override { return true; }
    // Arrays and objects share one depth count. Level 256 still passes; opening level 257 returns
    // false, which ends the parse at once.
    bool start_object(std::size_t) override { return ++m_depth <= kMaxReplyNesting; }
    bool key(json::string_t&) override { return true; }
    bool end_object() override { return --m_depth >= 0; }
    bool start_array(std::size_t) override { return ++m_depth <= kMaxReplyNesting; }
    bool end_array() override { return --m_depth >= 0; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    int m_depth = 0;
};

// Each text needs a fresh check, because the depth count starts at 0 and a stopped parse leaves it
// raised.
bool IsShallowJson(const std::string& text) {
    NestingCheck check;
    return nlohmann::json::sax_parse(text, &check);
}

} // namespace

// The tests run from the outside in, each relying on the one before: arrival, status, nesting,
// root object, "products", first element. The status is kept for every response that arrived, but
// the product is filled only for Kind::Product.
ProductRequestResult ReadProductResponse(const net::HttpResponse& response) {
    using Kind = ProductRequestResult::Kind;
    ProductRequestResult result;
    if (!response.arrived)
        return result;
    result.status = response.status;
    if (response.status != 200) {
        result.kind = Kind::Status;
        return result;
    }
    // This has to precede the real parse, which would otherwise build the deep document that the
    // limit is there to prevent.
    if (!IsShallowJson(response.body)) {
        result.kind = Kind::NoDocument;
        return result;
    }
    // With exceptions turned off, a syntax error yields a discarded value, tested next, rather
    // than a throw.
    const nlohmann::json document = nlohmann::json::parse(response.body, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        result.kind = Kind::NoDocument;
        return result;
    }
    const auto products = document.find("products");
    if (products == document.end() || !products->is_array() || products->empty()) {
        result.kind = Kind::NoProducts;
        return result;
    }
    if (!products->at(0).is_object()) {
        result.kind = Kind::NotAnObject;
        return result;
    }
    result.kind = Kind::Product;
    // A deep copy, so the result outlives the local document.
    result.product = products->at(0);
    return result;
}

// Both methods carry the same parameters in the address; the POST merely has an empty body.
ProductRequestResult RequestProduct(const wxString& url, const net::HttpOptions& options,
                                    ProductRequestMethod method) {
    // The key travels in the address, so the address is never written to a log.
    const std::string address(url.utf8_str());
    return ReadProductResponse(method == ProductRequestMethod::PostEmptyForm
                                   ? net::HttpPostForm(address, std::string(), options)
                                   : net::HttpGet(address, options));
}

std::vector<wxString> ProductPictureUrls(const wxString& imagesCsv, const wxString& imageHost) {
    std::vector<wxString> urls;
    if (!IsUsable(imagesCsv))
        return urls;
    wxString rest = imagesCsv;
    // "a.jpg,,b.jpg" gives two addresses. After a trailing comma the rest is empty, so one last
    // pass adds nothing and ends the loop.
    while (true) {
        const int comma = rest.Find(',');
        const wxString name = comma == wxNOT_FOUND ? rest : rest.Left(comma);
        if (!name.empty())
            urls.push_back("https://" + imageHost + "/images/I/" +
                           wxString::FromUTF8(net::EscapeUrlPart(std::string(name.utf8_str()))));
        if (comma == wxNOT_FOUND)
            break;
        rest = rest.Mid(comma + 1);
    }
    return urls;
}

wxString ProductImagePath(const wxString& url, const wxString& imagesFolder) {
    // The query goes first, since a "/" or "." inside it would be mistaken for part of the file
    // name.
    wxString address = url.BeforeFirst('?');
    const wxString name = address.AfterLast('/');
    wxString extension;
    if (const int dot = name.Find('.', true); dot != wxNOT_FOUND)
        extension = name.Mid(dot);
    bool plain = true;
    for (size_t i = 1; i < extension.length(); ++i)
        plain = plain && wxIsalnum(extension[i]);
    // The length includes the dot: ".png" stays, ".jpeg" becomes ".jpg". A name without a dot
    // keeps an empty extension. As the base name is fixed, pictures with the same extension share
    // one path.
    if (extension.length() > 4 || !plain)
        extension = ".jpg";
    return imagesFolder + "productimage" + extension;
}

bool DownloadProductImage(const wxString& url, const wxString& imagesFolder, const net::HttpOptions& options,
                          wxString& localPath) {
    const wxString path = ProductImagePath(url, imagesFolder);
    if (!net::DownloadToFile(std::string(url.BeforeFirst('?').utf8_str()), path, options))
        return false;
    // Set only after the download succeeded, so a caller's earlier path survives a failure.
    localPath = path;
    return true;
}

} // namespace online
