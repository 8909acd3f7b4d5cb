#pragma once
// The workspace calls of the DAO-shaped layer: the compacted copy and the repair of a data file
// that is not open.
#include "platform/jet/JetMaintenance.h"

#include <wx/string.h>

// The locale text of the general sort order, as callers pass it to CompactDatabase.
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// What a repair found: jet::RepairReport (damaged or not, where the damaged original went, the
// rows copied and one text per part that could not be read).
using CDaoRepairReport = jet::RepairReport;

class CDaoWorkspace {
public:
    // Writes a compacted copy of `srcName` to `destName`. `password` is the connect text that
    // opens the source: ";PWD=<password>" or ";" (no password). The copy keeps the source's
    // password unless `locale` carries a ";PWD=<new>" of its own, which sets, changes or (empty)
    // removes it. The password is everything after "PWD=", so it may hold ";". `options` is
    // accepted for the callers' sake. Throws CDaoException: 3204 when the target exists, 3045
    // when the source is open exclusively, 3024/3031/3049 for the source, 3035 when the disk is
    // full (no target is left behind then).
    static void CompactDatabase(const wxString& srcName, const wxString& destName,
                                const wxString& locale = dbLangGeneral, int options = 0,
                                const wxString& password = ";");

    // Checks a data file and, when it is damaged, rebuilds it from every readable row; the
    // damaged original is kept beside it as "<name>.damaged-<date and time>". `connect` opens a
    // protected file (";PWD=<password>"). Answers what could not be read. Throws CDaoException
    // for a file that cannot be opened or repaired (which is then left as it was).
    static CDaoRepairReport RepairDatabase(const wxString& name, const wxString& connect = wxString());

    // The password in a connect text: what follows "PWD=" (at the start or after ";") up to the
    // end of the text; empty when there is none.
    static wxString PasswordOfConnect(const wxString& connect, bool* present = nullptr);
};
