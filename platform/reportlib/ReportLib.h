#pragma once
// The report library: print jobs, their options, the data model and the values the program
// defines, the print of list, label and card projects, previews and the object model of project
// files. Every call but OpenJob, ErrorText, SetReportUi and the object calls takes the job first and answers
// an int: 0 (or a count, a length, a handle) on success, a code of ReportErrors.h below 0 on failure. A call
// on a null, closed or unknown job answers kErrBadJob. Jobs are independent: two threads may print on two
// jobs at once, and AbortPrint may come from any thread.
//
// Text getters follow one protocol: with no buffer (or capacity 0, or the length-query flag) they
// answer the text's length; with a buffer they fill at most capacity - 1 characters and a
// terminator and answer the number of characters written.
#include "platform/reportlib/ReportErrors.h"
#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/ReportValue.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <wx/string.h>

namespace reportlib {

// Option numbers with a meaning inside the engine; the others are kept and answered as set.
namespace option {
constexpr int kCallbackUserValue = 7; // handed back to the notification callback
} // namespace option
namespace print_option {
constexpr int kLastPage = 6; // the last page to print: a call that would start a later page answers -99
// The row and column (from 1) of the first label of a label print on its first sheet; set
// after start-print, before the first label.
constexpr int kFirstLabelRow = 200;
constexpr int kFirstLabelColumn = 201;
} // namespace print_option
namespace print_option_string {
// "PRN" printer, "PRV" preview, or an export: "PDF", "HTML", "XLS" (written as an .xlsx workbook),
// "PICTURE_PNG", "PICTURE_JPEG", "PICTURE_BMP", "PICTURE_TIFF" (one file a page, like PNG),
// "PICTURE_MULTITIFF" (every page in one file). "PICTURE_EMF" is refused with kErrPrintWrite.
constexpr int kTarget = 2;
} // namespace print_option_string
namespace string_option {
constexpr int kProjectPath = 28;
} // namespace string_option
// project-open mode bits: open for writing, and start an empty project (replacing the file).
constexpr uint32_t kProjectOpenWrite = 0x40000000;
constexpr uint32_t kProjectOpenCreate = 0x10000000;
// get-project-info entry that gives the record kind of a project ("Asset", "Employee" ...).
constexpr int kProjectInfoKind = 8;

using NotificationCallback = std::function<intptr_t(unsigned message, void* data, intptr_t userValue)>;

// Jobs
int OpenJob(int language);
int CloseJob(int job);
int SetOption(int job, int option, intptr_t value);
int GetOption(int job, int option, intptr_t& value);
int SetStringOption(int job, int option, const wxString& value);
int GetStringOption(int job, int option, wchar_t* buffer, int capacity);
int SetNotificationCallback(int job, NotificationCallback callback);
// Sends a notification to the job's callback with the value of option 7; the callback's answer.
intptr_t SendNotification(int job, unsigned message, void* data);
// Sends the job's preview pages to the asker of a designer-preview or drill-down request
// (ReportLinks.h): the request's link value with mode 1 or 3; value 0 unlinks. kErrBadParameter
// for a value that no asker holds (or of the other mode), kErrBadState once the output has begun.
int LinkJob(int job, intptr_t value, int mode);
int AbortPrint(int job);
int ErrorText(int code, wchar_t* buffer, int capacity);
// Why the job's last print call failed, where its code alone does not tell (an export format that
// is not written here, an output file that cannot be written, no printer); empty when there is
// nothing to add. Also logged as an error, once for the same reason.
int GetLastErrorText(int job, wchar_t* buffer, int capacity);

// Designer and files
int RunDesigner(int job, void* window, const wxString& title, int type, const wxString& path);
int SelectProjectFile(int job, void* window, const wxString& title, int type, wchar_t* buffer, int capacity,
                      int flags);
int GetProjectInfo(int job, const wxString& path, int entry, wchar_t* buffer, int capacity);

// Data model
int ResetFields(int job);
int ResetVariables(int job);
int ResetSortOrders(int job);
int DeclareTable(int job, const wxString& table, const wxString& displayText);
int DeclareTableEx(int job, const wxString& table, const wxString& displayText, int options);
int DeclareRelation(int job, const wxString& childTable, const wxString& parentTable,
                    const wxString& relationId, const wxString& displayText);
int DeclareSortOrder(int job, const wxString& id, const wxString& displayText);
int DeclareSortOrderEx(int job, const wxString& table, const wxString& id, const wxString& displayText);
// The identifiers the job's project uses (the print's project, else the one last chosen with
// select-project-file or set as string option 28): a handle above 0 for each, 0 after the last.
int FirstIdentifier(int job, uint32_t flagMask);
int NextIdentifier(int job, int handle, uint32_t flagMask);
int IdentifierText(int job, int handle, wchar_t* name, int nameCapacity, wchar_t* second, int secondCapacity);

// Values: variables are the current table line's, fields the page's (and every value of labels
// and cards). Defining a name again replaces its value.
int DefineVariable(int job, const wxString& name, const wxString& text);
int DefineTypedVariable(int job, const wxString& name, const wxString& text, uint32_t type, int reserved = 0);
int DefineField(int job, const wxString& name, const wxString& text);
int DefineTypedField(int job, const wxString& name, const wxString& text, uint32_t type, int reserved = 0);
// A field whose text `form` gives each time the field is read (by a printed object, a formula,
// the job's contents) rather than once when it is defined: a value that many labels define and
// few of them print. `form` is kept by the job until the field is defined again or reset, and
// runs on the thread that reads the field.
int DefineFormedField(int job, const wxString& name, uint32_t type, std::function<wxString()> form);
// A defined name's slot on the job, for a caller that defines the same names row after row: it
// then sets them by slot, without the job looking each name up. 0 when the name is not defined.
// A reset of the job's variables or fields gives every name a new slot.
int VariableSlot(int job, const wxString& name);
int FieldSlot(int job, const wxString& name);
// Defines the value of the slot's name as the typed definitions do; kErrBadParameter for a slot
// the job does not have (any more).
int DefineTypedAt(int job, int slot, const wxString& text, uint32_t type);
// How many definitions of variables, or of fields, and resets of either the job has taken (each
// call counts, whether or not it changed a value): a caller that keeps what it defined of one
// kind can tell that nothing else defined a value of that kind since. Negative for an unknown job.
long long VariableDefinitionCount(int job);
long long FieldDefinitionCount(int job);
// 1 when the project uses the name, else 0; "Asset*" asks for any name that begins with "Asset".
// Before a project is loaded every name counts as used.
int IsVariableUsed(int job, const wxString& name);
int IsFieldUsed(int job, const wxString& name);

// What a job holds, for checks of what the program declared and defined: the tables,
// relations and sort orders in declaration order (a general sort order has no table), and the
// variables and fields with their last value, in the order of their first definition since the
// last reset.
struct JobValue {
    wxString name, text;
    uint32_t type = 0;
};
struct JobContents {
    std::vector<std::pair<wxString, int>> tables; // name, options
    struct Relation {
        wxString child, parent, id;
    };
    std::vector<Relation> relations;
    struct Sort {
        wxString table, id, text;
    };
    std::vector<Sort> sortOrders;
    std::vector<JobValue> variables, fields;
};
int GetJobContents(int job, JobContents& contents);

// Print
int StartPrint(int job, int projectType, const wxString& path, uint32_t flags, int boxStyle, void* window,
               const wxString& title);
int StartPrintSilent(int job, int projectType, const wxString& path, uint32_t flags, void* window);
int GetProjectSortOrder(int job, wchar_t* buffer, int capacity);
int SetPrintOption(int job, int option, int value);
int GetPrintOption(int job, int option);
int SetPrintOptionString(int job, int option, const wxString& value);
int GetPrintOptionString(int job, int option, wchar_t* buffer, int capacity);
int PrintOptionsDialog(int job, void* window, const wxString& title);
int GetPrinter(int job, wchar_t* name, int nameCapacity, wchar_t* port, int portCapacity);
int SetExportParameter(int job, const wxString& format, const wxString& key, const wxString& value,
                       int reserved);
int Print(int job);
int PrintFields(int job);
int RecordDone(int job);
int EndFields(int job);
// Completes the output of what was printed (nothing is written when no page was begun);
// kErrPrintWrite when the output could not be written, at any time during the print.
int EndPrint(int job, int flags);
int GetCurrentPage(int job);
int GetTableCount(int job);
int GetCurrentTable(int job, wchar_t* buffer, int capacity, int lengthQuery);
int GetCurrentTableDetail(int job, wchar_t* buffer, int capacity, int lengthQuery);
int GetCurrentSortOrder(int job, wchar_t* buffer, int capacity, int lengthQuery);
int SetProgress(int job, const wxString& text, int percent);
int ShowPreview(int job, const wxString& projectPath, const wxString& reserved, void* window);
int DeletePreview(int job, const wxString& projectPath, const wxString& reserved);
// The pages of the preview of a project (what a print to "PRV" left), or null.
std::shared_ptr<const PreviewPages> GetPreview(const wxString& projectPath);

// Object model of projects. Object handles are unique across jobs, so the object calls take no
// job; 0 is the null object, and a handle ends with project-close (or the removal of its entry).
int ProjectOpen(int job, int projectType, const wxString& path, uint32_t mode);
int ProjectGetRoot(int job, int& handle);
int ProjectSave(int job, const wxString* path);
int ProjectClose(int job);
int ObjectGetProperty(int object, const wxString& name, wchar_t* buffer, int capacity);
int ObjectSetProperty(int object, const wxString& name, const wxString& value);
int ObjectGetMember(int object, const wxString& name, int& member);
int ListCount(int list, int& count);
int ListGetItem(int list, int index, int& item);
int ListInsertItem(int list, int position, const wxString& typeName, int& item);
int ListRemoveItem(int list, int position);

// Copies a text into a caller's buffer by the getters' protocol.
int CopyToBuffer(const wxString& text, wchar_t* buffer, int capacity);

} // namespace reportlib
