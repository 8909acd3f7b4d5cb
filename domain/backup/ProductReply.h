#pragma once
// The reply of the product-data web service as the lookups read it. Members are read by name
// from a product object: a member the object lacks reads as an empty text, one whose value is
// null as the text "null", numbers and flags as their JSON text; a text is "usable" when it is
// neither empty nor "null". Integer members read as -1 when absent or not a number.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>
#include <wx/string.h>

namespace online {

class ProductObject {
public:
    explicit ProductObject(const nlohmann::json& object) : m_object(object) {}

    bool Has(const char* name) const;
    wxString Text(const char* name) const;
    int64_t Int(const char* name) const;
    // The elements of an array member read as texts; none when the member is no array.
    std::vector<wxString> Texts(const char* name) const;
    // Element 0 of an array member when it is an object; null otherwise.
    const nlohmann::json* FirstObject(const char* name) const;

private:
    const nlohmann::json& m_object;
};

// Neither empty nor "null".
bool IsUsable(const wxString& text);
// The leading whole number of a text as a decimal conversion reads it (0 when it has none).
long LeadingInteger(const wxString& text);
// The first `count` characters.
wxString Cut(const wxString& text, size_t count);

// The date text of a "releaseDate" or "publicationDate" number: a year (4 digits) "Released: "
// or, for a publication, "Published: " and the year; year and month (6 digits) "Published: ",
// the month's English name, a blank and the year; year, month and day (8 digits) the same with
// the day's two digits as written and ", " before the year. Other numbers (and -1) give none.
wxString DateText(int64_t value, bool publication);
// The text of a usable "edition" (cut to 254 characters) with the suffix its leading number
// picks: "st Edition", "nd Edition", "rd Edition", "th Edition", or " Edition" without one.
// An edition that is not usable gives an empty text.
wxString EditionText(const wxString& edition);
// The notes of a product: "* " and each feature with a line break, then a line break and the
// description (its "\n"s as "\r\n") unless the description is "null".
wxString NotesText(const std::vector<wxString>& features, const wxString& description);

} // namespace online
