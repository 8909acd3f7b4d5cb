// The values a product of the web service's reply gives the item sheet, one reply per row.
#include "windows/itemeditor/model/ProductLookupFields.h"

#include <gtest/gtest.h>

namespace {

using itemeditor::ProductLookupFields;
using Field = std::optional<wxString> ProductLookupFields::*;

ProductLookupFields Map(const char* product) {
    const nlohmann::json object = nlohmann::json::parse(product);
    return itemeditor::MapProductForItemSheet(online::ProductObject(object), "img.test");
}

struct Case {
    const char* product; // the first product of the reply, as JSON
    Field field;
    std::optional<wxString> expected;
};

void ExpectFields(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const ProductLookupFields fields = Map(c.product);
        EXPECT_EQ(fields.*(c.field), c.expected) << c.product;
    }
}

const wxString k60(60, 'M');

TEST(ProductLookupFields, TextMembers) {
    ExpectFields({
        {R"({"title":"Lamp"})", &ProductLookupFields::description, wxString("Lamp")},
        {R"({"title":null})", &ProductLookupFields::description, std::nullopt},
        {R"({})", &ProductLookupFields::description, std::nullopt},
        // A manufacturer is cut to 49 before it is matched or placed.
        {(R"({"manufacturer":")" + std::string(k60.utf8_str()) + "\"}").c_str(),
         &ProductLookupFields::manufacturer, wxString(49, 'M')},
        {R"({"manufacturer":""})", &ProductLookupFields::manufacturer, std::nullopt},
        {R"({"asin":"B000123"})", &ProductLookupFields::asin, wxString("B000123")},
        {R"({"asin":null})", &ProductLookupFields::asin, std::nullopt},
        // "binding" wins over "format"; a "null" binding sets nothing and reads no format.
        {R"({"binding":"Hardcover","format":"Kindle"})", &ProductLookupFields::madeOf, wxString("Hardcover")},
        {R"({"format":"Kindle"})", &ProductLookupFields::madeOf, wxString("Kindle")},
        {R"({"binding":null,"format":"Kindle"})", &ProductLookupFields::madeOf, std::nullopt},
        // An absent brand clears the field; a null one leaves it.
        {R"({})", &ProductLookupFields::brand, wxString()},
        {R"({"brand":null})", &ProductLookupFields::brand, std::nullopt},
        {R"({"brand":"Acme"})", &ProductLookupFields::brand, wxString("Acme")},
        {R"({"model":"X1","partNumber":"P9"})", &ProductLookupFields::model, wxString("X1")},
        {R"({"partNumber":"P9"})", &ProductLookupFields::model, wxString("P9")},
        {(R"({"color":")" + std::string(k60.utf8_str()) + "\"}").c_str(), &ProductLookupFields::color,
         wxString(49, 'M')},
        {R"({"color":null})", &ProductLookupFields::color, std::nullopt},
        {R"({"author":"Le Guin"})", &ProductLookupFields::author, wxString("Le Guin")},
        {R"({"categoryTree":[{"name":"Books","catId":283155},{"name":"Fiction","catId":1}]})",
         &ProductLookupFields::category, wxString("Books")},
        {R"({"categoryTree":[{"name":"Books"}]})", &ProductLookupFields::category, std::nullopt},
        {R"({"categoryTree":[]})", &ProductLookupFields::category, std::nullopt},
    });
}

TEST(ProductLookupFields, NotesSizeAndYearText) {
    ExpectFields({
        // Features come first, then a blank line and the description with Windows line ends.
        {R"({"features":["Bright","Small"],"description":"Line one\nLine two"})",
         &ProductLookupFields::comments, wxString("* Bright\r\n* Small\r\n\r\nLine one\r\nLine two")},
        // Without a description the notes stay as they are, features or not.
        {R"({"features":["Bright"]})", &ProductLookupFields::comments, std::nullopt},
        {R"({"features":["Bright"],"description":null})", &ProductLookupFields::comments,
         wxString("* Bright\r\n")},
        // An absent size clears the item's; a null one reads the page count.
        {R"({})", &ProductLookupFields::size, wxString()},
        {R"({"size":"Large"})", &ProductLookupFields::size, wxString("Large")},
        {R"({"size":null,"numberOfPages":320})", &ProductLookupFields::size, wxString("320 Pages")},
        {R"({"size":null,"numberOfPages":0})", &ProductLookupFields::size, std::nullopt},
        {R"({"releaseDate":20080704})", &ProductLookupFields::yearMade,
         wxString("Published: July 04, 2008 ")},
        {R"({"releaseDate":200807})", &ProductLookupFields::yearMade, wxString("Published: July 2008 ")},
        {R"({"releaseDate":2008})", &ProductLookupFields::yearMade, wxString("Released: 2008 ")},
        {R"({"releaseDate":-1,"publicationDate":1999})", &ProductLookupFields::yearMade,
         wxString("Published: 1999 ")},
        {R"({"releaseDate":2008,"edition":"2"})", &ProductLookupFields::yearMade,
         wxString("Released: 2008 2nd Edition")},
        {R"({"edition":"3"})", &ProductLookupFields::yearMade, wxString("3rd Edition")},
        {R"({"edition":"21"})", &ProductLookupFields::yearMade, wxString("21th Edition")},
        {R"({"edition":"1"})", &ProductLookupFields::yearMade, wxString("1st Edition")},
        {R"({"edition":"Deluxe"})", &ProductLookupFields::yearMade, wxString("Deluxe Edition")},
        {R"({"edition":null})", &ProductLookupFields::yearMade, std::nullopt},
        {R"({"releaseDate":123})", &ProductLookupFields::yearMade, std::nullopt},
    });
}

TEST(ProductLookupFields, PicturesAreTheFirstFourNamesInOrder) {
    EXPECT_EQ(Map(R"({"imagesCSV":"a.jpg,b.jpg,c.jpg,d.jpg,e.jpg"})").pictureUrls,
              (std::vector<wxString>{"https://img.test/images/I/a.jpg", "https://img.test/images/I/b.jpg",
                                     "https://img.test/images/I/c.jpg", "https://img.test/images/I/d.jpg"}));
    EXPECT_EQ(Map(R"({"imagesCSV":"only.png"})").pictureUrls,
              std::vector<wxString>{"https://img.test/images/I/only.png"});
    // A name cannot leave the picture folder of the host or add a query.
    EXPECT_EQ(Map(R"({"imagesCSV":"../x?y.jpg"})").pictureUrls,
              std::vector<wxString>{"https://img.test/images/I/..%2Fx%3Fy.jpg"});
    EXPECT_TRUE(Map(R"({"imagesCSV":null})").pictureUrls.empty());
    EXPECT_TRUE(Map(R"({})").pictureUrls.empty());
}

} // namespace
