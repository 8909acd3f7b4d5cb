/*
 * Turns the text of a hive into a tree of KeyNode objects and back. ParseHive walks the text line
 * by line: a section line goes through CreatePath, which picks the key that the following value
 * lines fill by way of ReadQuoted and ParseValueData. SerializeHive takes the opposite path,
 * recursing through the tree with SerializeKey. The two directions must stay in step, so a new
 * escape or value type needs a change in both. Both maps in a node are keyed by FoldName, so that
 * names differing only in ASCII case meet in one entry.
 */
#include "platform/registry/HiveFormat.h"

#include <cstdio>

namespace registry::detail {

// Letters outside ASCII pass unchanged, so "é" and "É" remain two different names. The result
// serves as a map key; the spelling to show is kept in the node or value itself.
wxString FoldName(const wxString& name) {
    wxString folded(name);
    for (auto it = folded.begin(); it != folded.end(); ++it) {
        const wxUniChar c = *it;
        if (c >= 'a' && c <= 'z')
            *it = wxUniChar(c.GetValue() - 'a' + 'A');
    }
    return folded;
}

// Section lines carry key names without quotes or escapes, so a line break inside a name would
// split its section in two, and a backslash would read as a path separator.
bool IsValidKeyName(const wxString& name) {
    if (name.empty())
        return false;
    for (const wxUniChar c : name) {
        if (c == '\\' || c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return false;
    }
    return true;
}

namespace {

const char kHeader[] = "# Stowly settings. One [key] section per key with its values below it.\n";

// Works on the UTF-8 bytes, not on characters. Bytes from 0x80 up belong to multi-byte characters
// and are copied as they are; quotes, backslashes and control characters are escaped, which keeps
// a value on one line.
void AppendQuoted(std::string& out, const wxString& text) {
    out += '"';
    const std::string utf8 = text.utf8_string();
    for (const char ch : utf8) {
        // Without the unsigned type, bytes from 0x80 up could compare as negative, pass the test
        // for less than 0x20 and be escaped.
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void AppendHexByte(std::string& out, unsigned value) {
    static const char digits[] = "0123456789abcdef";
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

void SerializeKey(std::string& out, const KeyNode& node, const wxString& path) {
    // An empty path marks the root, which gets no section line; its subkeys start their paths
    // without a leading backslash.
    if (!path.empty()) {
        out += '[';
        out += path.utf8_string();
        out += "]\n";
        for (const auto& [folded, value] : node.values) {
            AppendQuoted(out, value.name);
            out += '=';
            switch (value.type) {
            case REG_SZ:
                out += "sz:";
                AppendQuoted(out, value.text);
                break;
            case REG_DWORD: {
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(value.number));
                out += buf;
                break;
            }
            // Types other than the two above are written as hex and so come back from the parser
            // as REG_BINARY. Empty data leaves a bare "hex:", which ParseValueData accepts.
            default:
                out += "hex:";
                for (std::size_t i = 0; i < value.bytes.size(); ++i) {
                    if (i)
                        out += ',';
                    AppendHexByte(out, value.bytes[i]);
                }
                break;
            }
            out += '\n';
        }
        out += '\n';
    }
    // A parent's section comes before those of its subkeys, and the maps iterate in order of
    // folded name, so equal trees give equal text whatever order the keys were made in.
    for (const auto& [folded, child] : node.subkeys)
        SerializeKey(out, *child, path.empty() ? child->name : path + "\\" + child->name);
}

// Answers -1 for anything that is not a hex digit; callers use that both as an error and as the
// end of a number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool ReadQuoted(const std::string& line, std::size_t& pos, wxString& text, wxString& problem) {
    if (pos >= line.size() || line[pos] != '"') {
        problem = "a quoted text was expected";
        return false;
    }
    std::string utf8;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            text = wxString::FromUTF8(utf8);
            return true;
        }
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        // A backslash as the last character has nothing to escape; this leaves the loop and is
        // reported as an unclosed text.
        if (++pos >= line.size())
            break;
        switch (line[pos]) {
        case '\\':
            utf8 += '\\';
            break;
        case '"':
            utf8 += '"';
            break;
        case 'n':
            utf8 += '\n';
            break;
        case 'r':
            utf8 += '\r';
            break;
        case 't':
            utf8 += '\t';
            break;
        case 'x': {
            const int high = pos + 1 < line.size() ? HexDigit(line[pos + 1]) : -1;
            const int low = pos + 2 < line.size() ? HexDigit(line[pos + 2]) : -1;
            // A first digit above 7 would give a lone byte of 0x80 or more, which could break the
            // UTF-8 being collected. For example, \x1f gives 1 * 16 + 15 = 31, while \x80 is
            // refused.
            if (high < 0 || low < 0 || high > 7) {
                problem = "a \\x escape needs two hex digits below 80";
                return false;
            }
            utf8 += static_cast<char>(high * 16 + low);
            // Stops on the second digit; the loop's own increment then steps past it.
            pos += 2;
            break;
        }
        default:
            problem = wxString::Format("unknown escape \\%c", line[pos]);
            return false;
        }
    }
    problem = "a quoted text is not closed";
    return false;
}

// Also true when `from` is at or past the end, so callers can use it as an end-of-line test
// without a check of their own.
bool IsBlank(const std::string& s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] != ' ' && s[i] != '\t')
            return false;
    return true;
}

// Expects pos just after the "=". The type name must match exactly, in lower case and without
// spaces around it. On failure `value` may be partly filled, so the caller must drop it.
bool ParseValueData(const std::string& line, std::size_t pos, ValueData& value, wxString& problem) {
    const std::size_t colon = line.find(':', pos);
    if (colon == std::string::npos) {
        problem = "a value type (sz:, dword: or hex:) was expected";
        return false;
    }
    const std::string type = line.substr(pos, colon - pos);
    pos = colon + 1;
    if (type == "sz") {
        value.type = REG_SZ;
        if (!ReadQuoted(line, pos, value.text, problem))
            return false;
        if (!IsBlank(line, pos)) {
            problem = "unexpected text after the value";
            return false;
        }
        return true;
    }
    if (type == "dword") {
        std::size_t end = pos;
        std::uint32_t number = 0;
        // Eight digits fill 32 bits, so the number cannot overflow; a ninth digit stays unread and
        // fails the blank test below. "1f" runs 1, then 1 * 16 + 15 = 31.
        while (end < line.size() && HexDigit(line[end]) >= 0 && end - pos < 8) {
            number = number * 16 + static_cast<std::uint32_t>(HexDigit(line[end]));
            ++end;
        }
        if (end == pos || !IsBlank(line, end)) {
            problem = "a dword needs one to eight hex digits";
            return false;
        }
        value.type = REG_DWORD;
        value.number = number;
        return true;
    }
    if (type == "hex") {
        value.type = REG_BINARY;
        if (IsBlank(line, pos))
            return true;
        // Each round needs a full byte, so a trailing comma as in "08," fails on the next round,
        // and so does a space after a comma.
        while (true) {
            const int high = pos < line.size() ? HexDigit(line[pos]) : -1;
            const int low = pos + 1 < line.size() ? HexDigit(line[pos + 1]) : -1;
            if (high < 0 || low < 0) {
                problem = "binary data needs bytes of two hex digits separated by commas";
                return false;
            }
            value.bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
            pos += 2;
            if (IsBlank(line, pos))
                return true;
            if (line[pos] != ',') {
                problem = "binary data needs bytes of two hex digits separated by commas";
                return false;
            }
            ++pos;
        }
    }
    problem = wxString::Format("unknown value type \"%s\"", wxString::FromUTF8(type));
    return false;
}

// Walks the path part by part and makes the keys that are missing, so a section may come before or
// without its parent's. An existing key keeps its first spelling. An empty part, as in "a\\b" with
// a doubled or trailing backslash, fails; keys made before it remain until ParseHive clears the
// tree.
KeyNode* CreatePath(KeyNode& root, const wxString& path, wxString& problem) {
    KeyNode* node = &root;
    wxString rest = path;
    while (true) {
        const int sep = rest.Find('\\');
        const wxString part = sep == wxNOT_FOUND ? rest : rest.Left(sep);
        if (!IsValidKeyName(part)) {
            problem = "a key name is empty or holds a control character";
            return nullptr;
        }
        auto& slot = node->subkeys[FoldName(part)];
        if (!slot) {
            slot = std::make_unique<KeyNode>();
            slot->name = part;
        }
        node = slot.get();
        if (sep == wxNOT_FOUND)
            return node;
        rest = rest.Mid(sep + 1);
    }
}

} // namespace

bool ParseHive(const std::string& bytes, KeyNode& root, wxString& problem) {
    root.subkeys.clear();
    root.values.clear();
    // FromUTF8 answers an empty string for invalid input, so an empty result from non-empty bytes
    // means bad encoding. Checking the whole text first lets the later conversions of single
    // pieces rely on it.
    if (!bytes.empty() && wxString::FromUTF8(bytes).empty()) {
        problem = "the file is not UTF-8 text";
        return false;
    }
    KeyNode* current = nullptr;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        // On a last line without a line break this goes one past the size, which ends the loop.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t first = 0;
        while (first < line.size() && (line[first] == ' ' || line[first] == '\t'))
            ++first;
        if (first == line.size() || line[first] == '#' || line[first] == ';')
            continue;

        wxString lineProblem;
        if (line[first] == '[') {
            std::size_t last = line.size();
            while (last > first && (line[last - 1] == ' ' || line[last - 1] == '\t'))
                --last;
            // The shortest section is three characters, such as "[a]"; the path is what remains
            // without the two brackets.
            if (last - first < 3 || line[last - 1] != ']') {
                lineProblem = "a key section must be written as [path]";
            } else {
                current = CreatePath(root, wxString::FromUTF8(line.substr(first + 1, last - first - 2)),
                                     lineProblem);
            }
        } else if (line[first] == '"') {
            if (!current) {
                lineProblem = "a value stands before the first key section";
            } else {
                ValueData value;
                std::size_t pos = first;
                if (ReadQuoted(line, pos, value.name, lineProblem)) {
                    if (pos >= line.size() || line[pos] != '=')
                        lineProblem = "\"=\" was expected after the value name";
                    else if (ParseValueData(line, pos + 1, value, lineProblem)) {
                        // The test uses the folded name, so "Size" and "SIZE" in one key count as
                        // a duplicate, even when the key's section appears twice, since both
                        // sections lead to the same node.
                        const wxString folded = FoldName(value.name);
                        if (current->values.count(folded))
                            lineProblem = wxString::Format("the value \"%s\" is given twice", value.name);
                        else
                            current->values.emplace(folded, std::move(value));
                    }
                }
            }
        } else {
            lineProblem = "the line is neither a [key] section nor a \"value\"";
        }
        // The first bad line ends the parse, and the tree is emptied so that a caller does not see
        // half a hive.
        if (!lineProblem.empty()) {
            problem = wxString::Format("line %d: %s", lineNumber, lineProblem);
            root.subkeys.clear();
            root.values.clear();
            return false;
        }
    }
    return true;
}

// The header starts with "#", so ParseHive skips it on the way back in.
std::string SerializeHive(const KeyNode& root) {
    std::string out = kHeader;
    out += '\n';
    SerializeKey(out, root, wxString());
    return out;
}

} // namespace registry::detail
