#pragma once
// The keys a command works on (the selected rows of a list, the asset numbers a dialog handed
// back) as a temporary table of the database's connection, filled through one prepared
// statement, so that a statement over them keeps one size however many there are:
//
//   CDaoSelectionTable selected(database, ids);
//   database->Execute("UPDATE [Assets] SET ... WHERE [ID] In " + selected.Subquery());
//
// A list of the keys in the statement's own text grows with the selection, and SQLite refuses
// an expression nested a thousand deep ("ID = 1 OR ID = 2 OR ..."). The table is no table of
// the data file: it lives on the connection until the object goes, and a rollback of the
// transaction it was made in takes it back. Objects made while another lives get tables of
// their own.
#include <cstdint>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class CDaoDatabase;

class CDaoSelectionTable {
public:
    // Whole-number keys (each once). Throws CDaoException.
    CDaoSelectionTable(CDaoDatabase* database, const std::vector<long>& keys);
    CDaoSelectionTable(CDaoDatabase* database, const std::vector<std::uint32_t>& keys);
    // Text keys, compared without regard to case as the data file's text columns are. Throws
    // CDaoException.
    CDaoSelectionTable(CDaoDatabase* database, const wxArrayString& keys);
    ~CDaoSelectionTable();
    CDaoSelectionTable(const CDaoSelectionTable&) = delete;
    CDaoSelectionTable& operator=(const CDaoSelectionTable&) = delete;

    // "(SELECT [Key] FROM temp.[<table>])", for "<column> In " + Subquery().
    wxString Subquery() const;

private:
    enum class KeyKind { Number, Text };
    CDaoSelectionTable(CDaoDatabase* database, KeyKind kind);
    void Create(KeyKind kind);
    template <typename Keys> void FillNumbers(const Keys& keys);

    CDaoDatabase* database_;
    wxString name_;
};
