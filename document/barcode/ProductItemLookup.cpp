#include "document/barcode/ProductItemLookup.h"

#include "document/app/CollectApp.h"
#include "domain/backup/Marketplaces.h"
#include "domain/backup/ProductService.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"

#include <wx/filefn.h>
#include <wx/log.h>

namespace barcode {
namespace {

using online::Cut;
using online::IsUsable;

// The widths of the columns the reply fills.
constexpr size_t kColumn50 = 50, kColumn255 = 255;

// Set when not empty, cut, and not "null".
wxString CutUnlessNull(const wxString& text, size_t count) {
    const wxString cut = Cut(text, count);
    return cut == "null" ? wxString() : cut;
}

// A usable text, cut.
wxString CutIfUsable(const wxString& text, size_t count) {
    return IsUsable(text) ? Cut(text, count) : wxString();
}

wxString DateTextOf(const online::ProductObject& product) {
    wxString date = CutUnlessNull(online::DateText(product.Int("releaseDate"), false), 254);
    if (date.empty())
        date = CutUnlessNull(online::DateText(product.Int("publicationDate"), true), 254);
    return date;
}

} // namespace

std::optional<ProductItemFields> MapProductForNewItem(const online::ProductObject& product,
                                                      const wxString& imageHost) {
    const wxString title = product.Text("title");
    if (title == "null")
        return std::nullopt;
    ProductItemFields fields;
    fields.description = Cut(title, kColumn255);

    if (const nlohmann::json* first = product.FirstObject("categoryTree")) {
        const online::ProductObject category(*first);
        if (category.Has("name") && category.Has("catId"))
            fields.category = category.Text("name");
    }
    fields.manufacturer = CutIfUsable(Cut(product.Text("manufacturer"), 49), 49);

    // The features as a bullet list, then the description; no description adds no blank line.
    const std::vector<wxString> features = product.Texts("features");
    const wxString description = product.Text("description");
    fields.comments =
        description.empty() ? online::NotesText(features, "null") : online::NotesText(features, description);

    const wxString date = DateTextOf(product);
    const wxString edition = online::EditionText(product.Text("edition"));
    fields.yearMade = Cut(date.empty() ? edition : date + " " + edition, kColumn50);

    const wxString binding = product.Text("binding");
    fields.madeOf = Cut(CutUnlessNull(binding.empty() ? product.Text("format") : binding, 254), kColumn50);
    fields.brand = CutIfUsable(product.Text("brand"), 254);
    fields.model = CutIfUsable(product.Text("model"), 254);
    if (fields.model.empty())
        fields.model = CutIfUsable(product.Text("partNumber"), 254);
    fields.color = CutUnlessNull(product.Text("color"), 49);

    if (const wxString size = Cut(product.Text("size"), 49); size != "null") {
        fields.size = size; // an absent size writes an empty one
    } else if (const wxString pages = product.Text("numberOfPages");
               online::LeadingInteger(pages) > 0 && pages != "null") {
        fields.size = Cut(Cut(pages, 49) + " Pages", kColumn50);
    }
    fields.author = CutIfUsable(product.Text("author"), kColumn255);
    fields.asin = CutIfUsable(product.Text("asin"), kColumn255);

    fields.pictureUrls = online::ProductPictureUrls(product.Text("imagesCSV"), imageHost);
    if (fields.pictureUrls.size() > 4)
        fields.pictureUrls.resize(4);
    return fields;
}

namespace {

// Downloads the pictures into the new item's first picture places; a picture that cannot be
// had or is no picture leaves its place empty.
void AddProductPictures(CCollectApp& app, CItemsSet& item, const std::vector<wxString>& urls,
                        const net::HttpOptions& http) {
    const wxString folder = app.GetImagesFolder();
    for (const wxString& url : urls) {
        wxString file;
        if (!online::DownloadProductImage(url, folder, http, file))
            continue;
        // The picture is decoded and written again as the item's own JPEG file.
        if (!item.AddImageFile(file))
            wxLogDebug("a product picture could not be read");
        wxRemoveFile(file);
    }
}

// The new row with the product's fields, its links, pictures and asset number, in one
// transaction. False after a reported failure (nothing of the item stays).
bool AddProductItem(CCollectApp& app, const wxString& code, const ProductItemFields& fields, long locationId,
                    long roomId, const online::ProductServiceSettings& settings, long& newItemId) {
    CItemsSet set(app.GetDatabase());
    long id = 0;
    const bool added = db::ChangeInTransaction(app, app.GetDatabase(), [&] {
        app.BeginNewItem(set);
        set.m_BarCode = code;
        if (!fields.description.empty())
            set.m_DescriptiveName = fields.description;
        if (!fields.category.empty()) {
            long categoryId = 0;
            if (app.GetOrCreateCategoryID(fields.category, categoryId))
                set.m_CategoryID = categoryId;
        }
        if (!fields.manufacturer.empty()) {
            long manufacturerId = 0;
            if (app.GetOrCreateManufacturerID(fields.manufacturer, manufacturerId))
                set.m_CompanyID = manufacturerId;
        }
        set.m_Comments = fields.comments;
        if (!fields.yearMade.empty())
            set.m_YearMade = fields.yearMade;
        if (!fields.madeOf.empty())
            set.m_MadeOf = fields.madeOf;
        if (!fields.brand.empty())
            set.m_BrandName = fields.brand;
        if (!fields.model.empty())
            set.m_ModelNum = fields.model;
        if (!fields.color.empty())
            set.m_Color = fields.color;
        set.m_Size = fields.size;
        if (!fields.author.empty())
            set.m_Author = fields.author;
        if (!fields.asin.empty())
            set.m_ASIN = fields.asin;
        set.m_LocationID = locationId;
        set.m_RoomID = roomId;
        // The login user when there is one; else the system account the new row already names.
        if (!app.GetCurrentUserName().empty())
            set.m_CreatedBy = app.GetCurrentUserName();
        set.m_Created = COleDateTime::GetCurrentTime();
        set.Update();
        set.SetBookmark(set.GetLastModifiedBookmark());
        id = set.m_ID;
        if (!fields.asin.empty()) {
            const int marketplace = app.GetAmazonDomain();
            long linkId = 0;
            if (!app.AddLinkAttachmentToParent(online::GetAmazonLinkCaption(marketplace),
                                               online::GetAmazonProductUrlPrefix(marketplace) + fields.asin,
                                               id, linkId))
                return false;
        }
        AddProductPictures(app, set, fields.pictureUrls, settings.http);
        return app.AssignFreeAssetNumber(set);
    });
    if (!added) {
        // Picture files already written for the undone row go with it.
        if (id > 0)
            set.DeleteImageFiles();
        db::CloseQuietly(set);
        return false;
    }
    set.ReleaseImages();
    db::CloseQuietly(set);
    newItemId = id;
    return true;
}

} // namespace

ProductLookupResult LookupProductByBarcode(CCollectApp& app, const wxString& code, long locationId,
                                           long roomId, long& newItemId) {
    ui::WaitCursor wait;
    // Every path that reaches the lookup makes an item: without the add right nothing is asked.
    if (code.empty() || !app.CanAddRecords())
        return ProductLookupResult::Failed;
    const online::ProductServiceSettings settings = online::ProductServiceSettings::Load(app);
    if (settings.host.empty() || settings.key.empty())
        return ProductLookupResult::Failed; // no service to ask: as when nothing answers
    const online::ProductRequestResult reply = online::RequestProduct(
        online::BuildProductRequestUrl(settings, app.GetAmazonDomain(), kHighestLookupMarketplace, code),
        settings.http, online::ProductRequestMethod::PostEmptyForm);
    // Only a product makes an item; a reply without one (no document, no object as the first
    // product) is a failure too, so that the code is listed as not found.
    if (reply.kind != online::ProductRequestResult::Kind::Product) {
        wxLogDebug("product lookup: no product (reply kind %d, status %ld)", static_cast<int>(reply.kind),
                   reply.status);
        return ProductLookupResult::Failed;
    }
    const std::optional<ProductItemFields> fields =
        MapProductForNewItem(online::ProductObject(reply.product), settings.imageHost);
    if (!fields) {
        wxLogDebug("UPC not found");
        return ProductLookupResult::UnknownProduct;
    }
    return AddProductItem(app, code, *fields, locationId, roomId, settings, newItemId)
               ? ProductLookupResult::Created
               : ProductLookupResult::Failed;
}

} // namespace barcode
