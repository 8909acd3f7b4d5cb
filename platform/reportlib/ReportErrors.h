#pragma once
// Result codes of the report library calls: 0 or a positive answer on success, a negative code on
// failure. The program tests several of these numbers, so they never change.
#include <wx/string.h>

namespace reportlib {

constexpr int kOk = 0;
constexpr int kErrBadJob = -1;          // null, closed or unknown job; also "job can't be opened"
constexpr int kErrBadState = -2;        // the call does not fit what the job is doing
constexpr int kErrBadParameter = -3;    // an argument out of its range
constexpr int kErrBadObject = -4;       // null or unknown object handle
constexpr int kErrNotFound = -5;        // no such property, member, list entry or table
constexpr int kErrNoProject = -6;       // no project is open on the job
constexpr int kErrUnknownTable = -7;    // a table the data model does not declare
constexpr int kErrPrintWrite = -13;     // the output file cannot be written
constexpr int kErrNoPrinter = -15;      // no printer device available
constexpr int kErrExprEvaluate = -19;   // an expression could not be evaluated
constexpr int kErrExpression = -23;     // an expression of the project has an error
constexpr int kErrProjectFormat = -24;  // project file of the wrong format or defective
constexpr int kErrNotListProject = -32; // field functions on a project that is not a list
constexpr int kErrTempFile = -46;       // a temporary file could not be created
constexpr int kErrDrawingMissing = -53; // a required drawing file is missing
constexpr int kErrNoUi = -60;           // the call needs windows, and none are installed
constexpr int kErrUserAbort = -99;      // the user (or another thread) aborted the print
constexpr int kErrLanguageFile = -101;  // language file missing (never given here)
constexpr int kErrNoMemory = -102;
constexpr int kNextTable = -996; // a further table or child table follows
constexpr int kCallAgain = -998; // page, line or footer full: call again

// The engine's own text of a code; "Unknown error" plus the code for one it does not know.
wxString ErrorText(int code);

} // namespace reportlib
