#pragma once
// The in-memory tree of one hive and its text form.
//
// The file is UTF-8 text in the manner of a registry export, one key per section:
//
//   [Software\Corrivale Software\Stowly]
//   "DataDirectory"=sz:"/home/ann/Documents/Stowly/Data/"
//   "BackupInterval"=dword:00000005
//   "PageMargin"=hex:08,07,00,00,a0,05,00,00
//
// Lines starting with "#" or ";" and empty lines are ignored. Text values are between double
// quotes with \\, \", \n, \r, \t and \xHH escapes; value names are quoted the same way (an empty
// name is the key's default value). A section names the full path of its key; every key is
// written, also one without values.
#include "platform/registry/Registry.h"

#include <map>
#include <memory>
#include <string>

namespace registry::detail {

// Names are looked up by this folded form (ASCII letters upper-cased).
wxString FoldName(const wxString& name);

// A key part may not be empty and may hold neither "\" nor control characters.
bool IsValidKeyName(const wxString& name);

struct ValueData {
    wxString name; // as written
    ValueType type = REG_NONE;
    wxString text;                   // REG_SZ
    std::uint32_t number = 0;        // REG_DWORD
    std::vector<std::uint8_t> bytes; // REG_BINARY
};

struct KeyNode {
    wxString name;                                        // as written
    std::map<wxString, std::unique_ptr<KeyNode>> subkeys; // by folded name
    std::map<wxString, ValueData> values;                 // by folded name
};

// Parses a hive file's bytes into root. Answers false with a description (line number and
// what is wrong) when the text is not a valid hive.
bool ParseHive(const std::string& bytes, KeyNode& root, wxString& problem);
// The text form of a hive.
std::string SerializeHive(const KeyNode& root);

} // namespace registry::detail
