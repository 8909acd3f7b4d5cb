#pragma once
// The product-data web service: its settings, the request of one product code and the
// download of one product picture. The service's host, key and picture host are settings of
// the program (registry values under its key) with no built-in values; without a host or key
// no request is made and the lookup behaves as when no response arrived.
#include "domain/backup/ProductReply.h"
#include "platform/net/HttpClient.h"

#include <nlohmann/json.hpp>
#include <vector>
#include <wx/string.h>

class CAppCore;

namespace online {

struct ProductServiceSettings {
    static constexpr const char* kHostValue = "ProductLookupHost";
    static constexpr const char* kKeyValue = "ProductLookupKey";
    static constexpr const char* kImageHostValue = "ProductImageHost";
    // The certificate authorities the lookup's connections trust instead of the system's.
    static constexpr const char* kCertificatesValue = "ProductLookupCAFile";

    wxString host;
    wxString key;
    wxString imageHost;
    net::HttpOptions http;

    static ProductServiceSettings Load(const CAppCore& app);
};

// "https://", the host, "/product?key=", the key, "&domain=", the marketplace number (1 when it
// is not in 1..highestDomain) and "&code=", the code; key and code percent-encoded.
wxString BuildProductRequestUrl(const ProductServiceSettings& settings, int marketplace, int highestDomain,
                                const wxString& code);

// What became of a request.
struct ProductRequestResult {
    enum class Kind {
        NoResponse,  // nothing arrived (no settings, no connection, refused certificate)
        Status,      // a status other than 200 (in `status`)
        NoDocument,  // the body is not a JSON document with an object at its root
        NoProducts,  // "products" is missing, no array or empty
        NotAnObject, // the first product is not an object
        Product,     // `product` holds the first product
    };
    Kind kind = Kind::NoResponse;
    long status = 0;
    nlohmann::json product;
};

// How the request travels: the item sheet's lookup asks with a GET; the lookup that creates
// items posts an empty URL-encoded form, every parameter in the address.
enum class ProductRequestMethod { Get, PostEmptyForm };

// The answer of a request of that address (BuildProductRequestUrl).
ProductRequestResult RequestProduct(const wxString& url, const net::HttpOptions& options,
                                    ProductRequestMethod method = ProductRequestMethod::Get);
// Reads a response as RequestProduct does.
ProductRequestResult ReadProductResponse(const net::HttpResponse& response);

// The picture addresses of an "imagesCSV" text, in its order: "https://", the picture host,
// "/images/I/" and each name (percent-encoded); empty names are skipped. None when the text is
// not usable.
std::vector<wxString> ProductPictureUrls(const wxString& imagesCsv, const wxString& imageHost);

// The local file a picture address downloads to: the picture folder (ending in "/"),
// "productimage" and the address's extension (before any "?"), ".jpg" in place of an
// extension longer than 4 characters or of other than letters and digits.
wxString ProductImagePath(const wxString& url, const wxString& imagesFolder);
// Downloads one picture to ProductImagePath; true with `localPath` set to the file, false
// (`localPath` unchanged) when it could not be had.
bool DownloadProductImage(const wxString& url, const wxString& imagesFolder, const net::HttpOptions& options,
                          wxString& localPath);

} // namespace online
