#pragma once
// The accounts of the login feature: an SQLite database with the one table `login` (id, name,
// hash, data, root), reached through one process-wide store object that holds one connection
// for the run. Every file SQLite writes for it goes through the encrypting file layer
// (data/users/SectorCipher.h). Rows are numbered 0, 1, 2 … without gaps: the user list shows row
// id n at position n.
//
// Failures come back as false (the count as its last known value); the store shows no message
// and logs nothing, its callers tell the user.
#include "data/users/PasswordHash.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

// A row as the dialogs hold it.
struct CUserRecord {
    wxString name;
    // The stored password hash (data/users/PasswordHash.h); empty for a user without a password yet.
    PasswordHashBytes hash;
    // One letter per right box of the user editor, "Y" granted or "N" refused; at most 127.
    std::string rightsText;
    bool root = false;
};

constexpr std::size_t kMaxRightsTextLength = 127;

class CUserStore {
public:
    // Opens the database file `fileName` (an empty name: a temporary database that starts empty
    // and is gone when the store closes) and makes the table when it is missing.
    explicit CUserStore(const wxString& fileName);
    ~CUserStore();
    CUserStore(const CUserStore&) = delete;
    CUserStore& operator=(const CUserStore&) = delete;

    // False when the database could not be opened (every later call then fails).
    bool Open(const wxString& fileName);
    bool IsOpen() const { return m_db != nullptr; }
    // Whether the open file reads as a database (false for a damaged file, or one made with
    // another installation's key).
    bool IsReadable();
    // The number of rows, asked of the table on every call.
    std::int64_t GetCount();
    // Reads row `id` into `record`; false (and `record` as it was) when no row has that id.
    bool GetUserByIndex(std::int64_t id, CUserRecord& record);
    // Writes the record's name, hash, rights text and root flag to row `id` (the name is not
    // compared with the other rows).
    bool UpdateUser(std::int64_t id, const CUserRecord& record);
    // Appends the record as row GetCount(); false, writing nothing, when a row has its name
    // (compared exactly, letter case included).
    bool AddUser(const CUserRecord& record);
    // Deletes row `id` and moves the rows after it up by one, in one transaction.
    bool DeleteUserByIndex(std::int64_t id);
    // The row named `name`: its hash and root flag (each when asked for).
    bool FindUserByName(const wxString& name, PasswordHashBytes* hash, bool* root);
    // The same with the rights text; `id` gets the row's id when asked for.
    bool FindUserByNameWithRights(const wxString& name, PasswordHashBytes* hash, std::string* rightsText,
                                  bool* root, std::int64_t* id = nullptr);

private:
    bool CreateTable();
    std::int64_t CountUsers();
    bool ReadUser(std::int64_t id, CUserRecord& record);
    bool WriteUser(std::int64_t id, const CUserRecord& record);
    bool InsertUser(const CUserRecord& record);
    bool DeleteUser(std::int64_t id);
    bool Exec(const char* sql);

    sqlite3* m_db = nullptr;
    std::int64_t m_count = 0;
};

// The file the process-wide store opens; empty (a temporary store) until the program names one
// (the default file below, before its start-up).
void SetStoreFileName(const wxString& fileName);
const wxString& GetStoreFileName();
// The store's file in the user's settings folder, beside the settings file.
wxString DefaultStoreFileName();

// The process-wide store, opened on the first call with the store file name of that moment.
CUserStore& GetUserStore();
// Closes the process-wide store (shut-down); the next GetUserStore opens it again.
void CloseUserStore();
// Whether the process-wide store has been opened (and not closed since).
bool IsUserStoreOpen();
