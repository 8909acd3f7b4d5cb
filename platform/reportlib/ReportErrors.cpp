/*
 * Turns a result code of the report calls into a fixed English text by one switch, with no state
 * and no failure of its own. Each constant of the header has a case here, so a code added there
 * needs one too, or it comes out as unknown.
 */
#include "platform/reportlib/ReportErrors.h"

namespace reportlib {

wxString ErrorText(int code) {
    switch (code) {
    case kOk:
        return "No error";
    case kErrBadJob:
        return "The report job is not open";
    case kErrBadState:
        return "The call does not fit the state of the print job";
    case kErrBadParameter:
        return "An argument is out of its range";
    case kErrBadObject:
        return "The object handle is not valid";
    case kErrNotFound:
        return "No such property, member or entry";
    case kErrNoProject:
        return "No project is open on the job";
    case kErrUnknownTable:
        return "The data model declares no such table";
    case kErrPrintWrite:
        return "The output file cannot be written";
    case kErrNoPrinter:
        return "No printer is available";
    case kErrExprEvaluate:
        return "The expression could not be evaluated";
    case kErrExpression:
        return "An expression of the project has an error";
    case kErrProjectFormat:
        return "The project file has the wrong format or is defective";
    case kErrNotListProject:
        return "Table functions were used on a project that is not a list";
    case kErrTempFile:
        return "A temporary file could not be created";
    case kErrDrawingMissing:
        return "A required drawing file is missing";
    case kErrNoUi:
        return "This call needs the report windows, which are not available";
    case kErrUserAbort:
        return "The print was aborted";
    case kErrLanguageFile:
        return "The language file is missing";
    case kErrNoMemory:
        return "Not enough memory";
    // This code and the next are negative but mean that the work goes on, so a caller has to test
    // for them before it takes a negative answer as a failure.
    case kNextTable:
        return "A further table follows";
    case kCallAgain:
        return "Page full: call again";
    // Positive answers of successful calls land here as well: 5 gives "Unknown error 5". Pass only
    // 0 or a negative code.
    default:
        return wxString::Format("Unknown error %d", code);
    }
}

} // namespace reportlib
