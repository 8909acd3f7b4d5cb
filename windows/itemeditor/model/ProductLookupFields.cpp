#include "windows/itemeditor/model/ProductLookupFields.h"

#include "domain/backup/ProductService.h"

namespace itemeditor {
namespace {

using online::Cut;
using online::IsUsable;

// A member that is set when not empty, cut, and not "null" (the rule of most members).
std::optional<wxString> CutUnlessNull(const wxString& text, size_t count) {
    if (text.empty())
        return std::nullopt;
    const wxString cut = Cut(text, count);
    if (cut == "null")
        return std::nullopt;
    return cut;
}

// The first member that is not empty decides: "binding" or else "format", "model" or else
// "partNumber".
std::optional<wxString> FirstNotEmpty(const online::ProductObject& product, const char* first,
                                      const char* second, size_t count) {
    const wxString text = product.Text(first);
    return CutUnlessNull(text.empty() ? product.Text(second) : text, count);
}

} // namespace

ProductLookupFields MapProductForItemSheet(const online::ProductObject& product, const wxString& imageHost) {
    ProductLookupFields fields;
    if (const wxString title = product.Text("title"); IsUsable(title))
        fields.description = title;

    if (const wxString manufacturer = Cut(product.Text("manufacturer"), 49); !manufacturer.empty())
        fields.manufacturer = manufacturer;

    // A product without a description keeps the item's notes, whatever its features say.
    if (const wxString description = product.Text("description"); !description.empty())
        fields.comments = online::NotesText(product.Texts("features"), description);

    if (const wxString asin = product.Text("asin"); IsUsable(asin))
        fields.asin = asin;

    fields.madeOf = FirstNotEmpty(product, "binding", "format", 254);

    if (const wxString brand = product.Text("brand"); brand.empty())
        fields.brand = wxString();
    else if (const wxString cut = Cut(brand, 254); cut != "null")
        fields.brand = cut;

    std::vector<wxString> urls = online::ProductPictureUrls(product.Text("imagesCSV"), imageHost);
    if (urls.size() > 4)
        urls.resize(4);
    fields.pictureUrls = urls;

    wxString date = Cut(online::DateText(product.Int("releaseDate"), false), 254);
    if (date == "null")
        date.clear();
    if (date.empty()) {
        date = Cut(online::DateText(product.Int("publicationDate"), true), 254);
        if (date == "null")
            date.clear();
    }
    const wxString edition = online::EditionText(product.Text("edition"));
    // A date without an edition keeps its blank.
    const wxString yearText = date.empty() ? edition : date + " " + edition;
    if (!yearText.empty())
        fields.yearMade = yearText;

    fields.model = FirstNotEmpty(product, "model", "partNumber", 254);
    fields.color = CutUnlessNull(product.Text("color"), 49);
    fields.author = CutUnlessNull(product.Text("author"), 254);

    if (const wxString size = Cut(product.Text("size"), 49); size != "null") {
        fields.size = size; // an absent size empties the item's
    } else if (const wxString pages = product.Text("numberOfPages"); online::LeadingInteger(pages) > 0) {
        fields.size = Cut(pages, 49) + " Pages";
    }

    if (const nlohmann::json* first = product.FirstObject("categoryTree")) {
        const online::ProductObject category(*first);
        if (category.Has("name") && category.Has("catId"))
            if (const wxString name = category.Text("name"); !name.empty())
                fields.category = name;
    }
    return fields;
}

} // namespace itemeditor
