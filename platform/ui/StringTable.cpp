/*
 * Looks up the program's texts by number and fills in their placeholders. The entries of the
 * included resource lists form one constant array, which the first lookup turns into a hash map
 * that later lookups share and only read. Formatting builds on the plain lookup, so an unknown id
 * gives an empty result there too.
 */
#include "platform/ui/StringTable.h"

#include <unordered_map>

namespace {

struct Entry {
    unsigned int id;
    const char* text;
};

// STRING(id, "text") lines of the resource files, UTF-8, one file per group of subsystems.
#define STRING(id, text) {id, text},
const Entry kEntries[] = {
#include "resources/strings/app.inc"
#include "resources/strings/attachments.inc"
#include "resources/strings/backup.inc"
#include "resources/strings/columns.inc"
#include "resources/strings/controls.inc"
#include "resources/strings/db.inc"
#include "resources/strings/details.inc"
#include "resources/strings/depreciation.inc"
#include "resources/strings/dialogs.inc"
#include "resources/strings/editors.inc"
#include "resources/strings/feed.inc"
#include "resources/strings/import.inc"
#include "resources/strings/itemeditor.inc"
#include "resources/strings/lists.inc"
#include "resources/strings/lookups.inc"
#include "resources/strings/mainframe.inc"
#include "resources/strings/navigation.inc"
#include "resources/strings/printouts.inc"
#include "resources/strings/records.inc"
#include "resources/strings/reportruns.inc"
#include "resources/strings/search.inc"
#include "resources/strings/users.inc"
#include "resources/strings/checkout.inc"
#include "resources/strings/barcode.inc"
};
#undef STRING

const std::unordered_map<unsigned int, wxString>& Table() {
    static const std::unordered_map<unsigned int, wxString> table = [] {
        std::unordered_map<unsigned int, wxString> t;
        // emplace keeps the first text when an id occurs twice, so the include order above
        // decides.
        for (const Entry& e : kEntries)
            t.emplace(e.id, wxString::FromUTF8(e.text));
        return t;
    }();
    return table;
}

} // namespace

wxString LoadStringResource(unsigned int id) {
    const auto& table = Table();
    const auto it = table.find(id);
    return it == table.end() ? wxString() : it->second;
}

// Tells a missing id from one whose text is empty, which LoadStringResource answers alike.
bool HasStringResource(unsigned int id) {
    return Table().count(id) != 0;
}

wxString FormatStringResource(unsigned int id, const wxString& arg1, const wxString& arg2,
                              const wxString& arg3) {
    wxString text = LoadStringResource(id);
    const wxString args[] = {arg1, arg2, arg3};
    wxString result;
    // A single pass over the pattern, so a "%2" inside an argument is not replaced in turn. "%1 of
    // %2" with 3 and 10 gives "3 of 10"; "%4" or a closing "%" is copied as it stands.
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '%' && i + 1 < text.length() && text[i + 1] >= '1' && text[i + 1] <= '3') {
            result << args[text[i + 1] - '1'];
            ++i;
        } else {
            result << text[i];
        }
    }
    return result;
}
