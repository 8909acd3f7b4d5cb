/*
 * Talks to the online product service and turns its answers into values the caller can branch on.
 * Settings loaded from the profile supply host and key for BuildProductRequestUrl; RequestProduct
 * fetches that address and ReadProductResponse sorts the reply into a result kind. Picture names
 * of a product then become addresses through ProductPictureUrls, and DownloadProductImage saves
 * one of them under a fixed base name.
 */
#include "backup/ProductService.h"

#include "app/AppCore.h"

namespace online {

ProductServiceSettings ProductServiceSettings::Load(const CAppCore& app) {
    ProductServiceSettings settings;
    // Blanks around a host or key would end up inside the request address, so both ends are
    // trimmed.
    settings.host = app.GetProfileString(wxString(), kHostValue, wxString()).Trim(true).Trim(false);
    settings.key = app.GetProfileString(wxString(), kKeyValue, wxString()).Trim(true).Trim(false);
    settings.imageHost = app.GetProfileString(wxString(), kImageHostValue, wxString()).Trim(true).Trim(false);
    settings.http.caFile = app.GetProfileString(wxString(), kCertificatesValue, wxString());
    return settings;
}

wxString BuildProductRequestUrl(const ProductServiceSettings& settings, int marketplace, int highestDomain,
                                const wxString& code) {
    // A marketplace outside 1 to highestDomain falls back to 1: with a highest domain of 5, both 0
    // and 6 send domain=1.
    const int domain = marketplace >= 1 && marketplace <= highestDomain ? marketplace : 1;
    return "https://" + settings.host + "/product?" +
           "key=" + wxString::FromUTF8(net::EscapeUrlPart(std::string(settings.key.utf8_str()))) +
           wxString::Format("&domain=%d", domain) +
           "&code=" + wxString::FromUTF8(net::EscapeUrlPart(std::string(code.utf8_str())));
}

// The checks run from transport to content and the first one that fails decides the kind. The
// product is filled in only for Kind::Product; the status is set whenever a response arrived.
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
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // check catches.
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
    result.product = products->at(0);
    return result;
}

ProductRequestResult RequestProduct(const wxString& url, const net::HttpOptions& options) {
    // The key travels in the address, so the address is never written to a log.
    return ReadProductResponse(net::HttpGet(std::string(url.utf8_str()), options));
}

// Empty names are skipped and order is kept: "a.jpg,,b.jpg" gives two addresses.
std::vector<wxString> ProductPictureUrls(const wxString& imagesCsv, const wxString& imageHost) {
    std::vector<wxString> urls;
    if (!IsUsable(imagesCsv))
        return urls;
    wxString rest = imagesCsv;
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

// The query is cut first, so "photo.png?x=1" gives ".png". The four-character limit counts the
// dot, so ".jpeg" becomes ".jpg". The folder must end with a separator, as the name is simply
// appended.
wxString ProductImagePath(const wxString& url, const wxString& imagesFolder) {
    wxString address = url.BeforeFirst('?');
    const wxString name = address.AfterLast('/');
    wxString extension;
    if (const int dot = name.Find('.', true); dot != wxNOT_FOUND)
        extension = name.Mid(dot);
    bool plain = true;
    for (size_t i = 1; i < extension.length(); ++i)
        plain = plain && wxIsalnum(extension[i]);
    if (extension.length() > 4 || !plain)
        extension = ".jpg";
    return imagesFolder + "productimage" + extension;
}

// The path depends only on the extension, so pictures with the same one share a file. localPath
// changes only on success.
bool DownloadProductImage(const wxString& url, const wxString& imagesFolder, const net::HttpOptions& options,
                          wxString& localPath) {
    const wxString path = ProductImagePath(url, imagesFolder);
    if (!net::DownloadToFile(std::string(url.BeforeFirst('?').utf8_str()), path, options))
        return false;
    localPath = path;
    return true;
}

} // namespace online
