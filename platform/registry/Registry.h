#pragma once
// The program's settings store: a registry of keys and typed values kept in one text file per
// hive. The current user's hive lives under $XDG_CONFIG_HOME (default ~/.config) as
// "stowly/registry.user"; the machine hive is "/etc/xdg/stowly/registry.machine". The
// environment variables STOWLY_USER_HIVE and STOWLY_MACHINE_HIVE name other files (tests use
// them). Key paths use "\" between their parts, as the program writes them; key and value
// names compare without regard to the case of ASCII letters.
//
// Every call works on the file as it is now: another process's change is seen at the next
// call, and every change is written at once, atomically (a temporary file "<hive>.tmp-XXXXXX"
// renamed over the hive). The file is parsed once per change, and temporary files that a killed
// writer left behind are removed at the first use of the hive. A hive file that cannot be read or parsed is
// never emptied or rewritten: every open of that hive answers ERROR_REGISTRY_CORRUPT until the file is
// repaired or removed, and DescribeHiveProblem says what is wrong with which file.
#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/string.h>

namespace registry {

// The roots of the two hives.
enum class HKEY : int { CurrentUser = 0, LocalMachine = 1 };
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::LocalMachine;

// Result codes (the numbers of the system error codes they stand for).
enum : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,        // key or value absent
    ERROR_ACCESS_DENIED = 5,         // the key was not opened with the right, or the hive is read-only
    ERROR_INVALID_HANDLE = 6,        // the key object is not open
    ERROR_INVALID_DATA = 13,         // the value has another type
    ERROR_INVALID_PARAMETER = 87,    // an empty or malformed key name
    ERROR_REGISTRY_CORRUPT = 1015,   // the hive file is damaged or unreadable
    ERROR_REGISTRY_IO_FAILED = 1016, // the hive file could not be written
    ERROR_KEY_DELETED = 1018,        // the open key has been deleted meanwhile
};

// Access rights of an open key.
using REGSAM = unsigned long;
enum : REGSAM {
    KEY_QUERY_VALUE = 0x0001,
    KEY_SET_VALUE = 0x0002,
    KEY_CREATE_SUB_KEY = 0x0004,
    KEY_ENUMERATE_SUB_KEYS = 0x0008,
    KEY_READ = 0x20019,
    KEY_WRITE = 0x20006,
    KEY_ALL_ACCESS = 0xF003F,
};

// Value types.
enum ValueType : unsigned long { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

// One open key. Closed when destroyed; an open key names its path, so it stays valid across
// changes of the file and answers ERROR_KEY_DELETED once its key is gone.
class Key {
public:
    Key() = default;
    ~Key() { Close(); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    Key(Key&& other) noexcept;
    Key& operator=(Key&& other) noexcept;

    // Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist. Rights that write
    // (KEY_SET_VALUE, KEY_CREATE_SUB_KEY) are refused with ERROR_ACCESS_DENIED when the hive
    // file cannot be written by this user.
    long Open(HKEY root, const wxString& path, REGSAM rights = KEY_READ);
    long Open(const Key& parent, const wxString& subPath, REGSAM rights = KEY_READ);
    // Opens the key, creating it and every missing key above it. `created` tells whether the
    // key itself was new.
    long Create(HKEY root, const wxString& path, REGSAM rights = KEY_READ | KEY_WRITE,
                bool* created = nullptr);
    long Create(const Key& parent, const wxString& subPath, REGSAM rights = KEY_READ | KEY_WRITE,
                bool* created = nullptr);
    void Close();
    bool IsOpen() const { return open_; }
    HKEY Root() const { return root_; }
    // The key's path as opened (parts joined with "\").
    wxString Path() const;

    long QueryStringValue(const wxString& name, wxString& value) const;
    // A REG_DWORD read as unsigned or as signed 32 bits.
    long QueryDWORDValue(const wxString& name, std::uint32_t& value) const;
    long QueryDWORDValue(const wxString& name, std::int32_t& value) const;
    long QueryBinaryValue(const wxString& name, std::vector<std::uint8_t>& value) const;
    long QueryValueType(const wxString& name, ValueType& type) const;

    long SetStringValue(const wxString& name, const wxString& value);
    long SetDWORDValue(const wxString& name, std::uint32_t value);
    long SetBinaryValue(const wxString& name, const void* data, std::size_t size);

    long DeleteValue(const wxString& name);
    // Deletes a subkey that has no subkeys of its own (ERROR_ACCESS_DENIED otherwise).
    long DeleteSubKey(const wxString& name);
    // Deletes a subkey with everything below it.
    long RecurseDeleteKey(const wxString& name);

    // Names of the subkeys and values, as they were written.
    long EnumSubKeyNames(std::vector<wxString>& names) const;
    long EnumValueNames(std::vector<wxString>& names) const;

private:
    long OpenPath(HKEY root, const std::vector<wxString>& parts, REGSAM rights, bool create, bool* created);

    bool open_ = false;
    HKEY root_ = HKEY_CURRENT_USER;
    std::vector<wxString> parts_;
    REGSAM rights_ = 0;
};

// The file that holds a hive, as the environment gives it now.
wxString HiveFilePath(HKEY root);
// What is wrong with a hive's file (damaged, unreadable, or the last write failed), naming the
// file; empty when the hive is fine.
wxString DescribeHiveProblem(HKEY root);
// A short text for a result code.
wxString DescribeResult(long result);

// A hive file larger than this is damaged: no settings file comes near it.
inline constexpr long long kMaxHiveFileBytes = 16LL * 1024 * 1024;

// While a batch is open (start-up and shut-down hold one), each hive is read once, at its first
// use, and changes stay in memory: they are seen by every call of this process and written
// when the outermost batch ends, once per changed hive. Changes another process made to the
// file meanwhile are kept: the batch's own changes are laid over the file as it is then. A
// batch whose hive cannot be written leaves the file as it was (DescribeHiveProblem tells why).
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

namespace detail {
// How many times this process has parsed a hive file (each change of a file is parsed once).
unsigned long long HiveParseCount();
// How many times this process has read a hive file, and written one.
unsigned long long HiveReadCount();
unsigned long long HiveWriteCount();
} // namespace detail

} // namespace registry
