/*
 * Turns members of a product's JSON object into texts and numbers, then shapes those into the
 * date, edition and notes lines shown for an item. The readers go through Has first, so a missing
 * member becomes a default instead of an exception. LeadingInteger serves both halves: it reads
 * numbers sent as strings and picks months and edition suffixes.
 */
#include "domain/backup/ProductReply.h"

#include "core/Formatters.h"

namespace online {

bool ProductObject::Has(const char* name) const {
    return m_object.is_object() && m_object.contains(name);
}

wxString ProductObject::Text(const char* name) const {
    // at() throws for a missing key, so this test has to come before it.
    if (!Has(name))
        return wxString();
    const nlohmann::json& value = m_object.at(name);
    if (value.is_string())
        return wxString::FromUTF8(value.get_ref<const std::string&>());
    // null reads as "null", numbers and flags as written
    return wxString::FromUTF8(value.dump());
}

// A string without leading digits gives 0, not -1: "2022-05" reads as 2022, "unknown" as 0.
// Fractions are cut toward zero.
int64_t ProductObject::Int(const char* name) const {
    if (!Has(name))
        return -1;
    const nlohmann::json& value = m_object.at(name);
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (value.is_number_float())
        return static_cast<int64_t>(value.get<double>());
    if (value.is_string())
        return LeadingInteger(wxString::FromUTF8(value.get_ref<const std::string&>()));
    return -1;
}

std::vector<wxString> ProductObject::Texts(const char* name) const {
    std::vector<wxString> texts;
    if (!Has(name) || !m_object.at(name).is_array())
        return texts;
    for (const nlohmann::json& element : m_object.at(name))
        texts.push_back(element.is_string() ? wxString::FromUTF8(element.get_ref<const std::string&>())
                                            : wxString::FromUTF8(element.dump()));
    return texts;
}

// The pointer leads into the JSON the object was built on, so it is valid only while that document
// lives unchanged.
const nlohmann::json* ProductObject::FirstObject(const char* name) const {
    if (!Has(name))
        return nullptr;
    const nlohmann::json& array = m_object.at(name);
    if (!array.is_array() || array.empty() || !array.at(0).is_object())
        return nullptr;
    return &array.at(0);
}

bool IsUsable(const wxString& text) {
    return !text.empty() && text != "null";
}

long LeadingInteger(const wxString& text) {
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Tested before each further digit, so the value peaks at 1000000009 and fits even a
        // 32-bit long; the remaining digits are dropped.
        if (value > 100000000L)
            break; // large enough for every rule that reads it
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

wxString Cut(const wxString& text, size_t count) {
    return text.length() > count ? text.Left(count) : text;
}

// The digit count picks the form: 2019 is a year, 201903 takes its month from "03", and 20190315
// adds the day "15".
wxString DateText(int64_t value, bool publication) {
    if (value == -1)
        return wxString();
    const wxString digits = wxString::Format("%lld", static_cast<long long>(value));
    wxString month;
    switch (formatters::CountDigits(value)) {
    case 4:
        return (publication ? "Published: " : "Released: ") + digits;
    case 6:
        formatters::GetMonthName(month, static_cast<int>(LeadingInteger(digits.Mid(4, 2))));
        return "Published: " + month + " " + digits.Left(4);
    case 8:
        formatters::GetMonthName(month, static_cast<int>(LeadingInteger(digits.Mid(4, 2))));
        return "Published: " + month + " " + digits.Mid(6, 2) + ", " + digits.Left(4);
    default:
        return wxString();
    }
}

wxString EditionText(const wxString& edition) {
    if (!IsUsable(edition))
        return wxString();
    wxString text = Cut(edition, 254);
    // Text without a leading number counts as 0, so "Revised" becomes "Revised Edition", while "2"
    // becomes "2nd Edition".
    switch (LeadingInteger(text)) {
    case 0:
        return text + " Edition";
    case 1:
        return text + "st Edition";
    case 2:
        return text + "nd Edition";
    case 3:
        return text + "rd Edition";
    default:
        return text + "th Edition";
    }
}

wxString NotesText(const std::vector<wxString>& features, const wxString& description) {
    wxString notes;
    for (const wxString& feature : features)
        notes += "* " + feature + "\r\n";
    wxString text = description;
    text.Replace("\n", "\r\n");
    // Only the text "null" is left out; an empty description still adds its line break.
    if (text != "null")
        notes += "\r\n" + text;
    return notes;
}

} // namespace online
