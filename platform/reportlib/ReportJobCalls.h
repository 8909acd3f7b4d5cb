/*
 * Forwards a second set of names to the calls of ReportLib.h. Each function hands its arguments on
 * in the same order and returns the answer as it came, with no check, state or conversion of error
 * codes here, so the rules for arguments and order of calls are those of the call behind it. Being
 * inline, they can be included in several source files without clashing definitions.
 */
#pragma once
// The report library calls under the names that the report data feed gives them. They are the
// same calls as in ReportLib.h.
#include "platform/reportlib/ReportLib.h"

namespace reportlib {

inline int ReportJobResetFields(int job) {
    return ResetFields(job);
}
inline int ReportJobResetVariables(int job) {
    return ResetVariables(job);
}
inline int ReportJobResetSortOrders(int job) {
    return ResetSortOrders(job);
}
inline int ReportJobPutField(int job, const wxString& name, const wxString& text) {
    return DefineField(job, name, text);
}
// The reserved argument is passed on, not dropped, so its value still reaches the library.
inline int ReportJobPutTypedField(int job, const wxString& name, const wxString& text, uint32_t type,
                                  int reserved) {
    return DefineTypedField(job, name, text, type, reserved);
}
// The function object is taken by value and moved on, which saves a second copy of whatever it has
// captured.
inline int ReportJobPutFormedField(int job, const wxString& name, uint32_t type,
                                   std::function<wxString()> form) {
    return DefineFormedField(job, name, type, std::move(form));
}
inline int ReportJobVariableSlot(int job, const wxString& name) {
    return VariableSlot(job, name);
}
inline int ReportJobFieldSlot(int job, const wxString& name) {
    return FieldSlot(job, name);
}
inline int ReportJobPutTypedAt(int job, int slot, const wxString& text, uint32_t type) {
    return DefineTypedAt(job, slot, text, type);
}
inline long long ReportJobVariableDefinitionCount(int job) {
    return VariableDefinitionCount(job);
}
inline long long ReportJobFieldDefinitionCount(int job) {
    return FieldDefinitionCount(job);
}
inline int ReportJobPutVariable(int job, const wxString& name, const wxString& text) {
    return DefineVariable(job, name, text);
}
inline int ReportJobPutTypedVariable(int job, const wxString& name, const wxString& text, uint32_t type,
                                     int reserved) {
    return DefineTypedVariable(job, name, text, type, reserved);
}
// The answer is a number, not a bool. By the rule in ReportErrors.h a failure is negative, and a
// plain truth test would take that as yes: kErrBadJob is -1.
inline int ReportJobWantsField(int job, const wxString& name) {
    return IsFieldUsed(job, name);
}
inline int ReportJobWantsVariable(int job, const wxString& name) {
    return IsVariableUsed(job, name);
}
inline int ReportJobPutSortOrder(int job, const wxString& id, const wxString& text) {
    return DeclareSortOrder(job, id, text);
}
inline int ReportJobPutTable(int job, const wxString& table, const wxString& text) {
    return DeclareTable(job, table, text);
}
inline int ReportJobPutTableWithOptions(int job, const wxString& table, const wxString& text, int options) {
    return DeclareTableEx(job, table, text, options);
}
// The child table comes before the parent. All four names have the same type, so the compiler does
// not notice a swap.
inline int ReportJobPutRelation(int job, const wxString& child, const wxString& parent, const wxString& id,
                                const wxString& text) {
    return DeclareRelation(job, child, parent, id, text);
}
// Goes to the Ex call, which takes the table ahead of the id; ReportJobPutSortOrder names no
// table.
inline int ReportJobPutTableSortOrder(int job, const wxString& table, const wxString& id,
                                      const wxString& text) {
    return DeclareSortOrderEx(job, table, id, text);
}
inline int ReportJobFirstIdentifier(int job, uint32_t mask) {
    return FirstIdentifier(job, mask);
}
inline int ReportJobNextIdentifier(int job, int handle, uint32_t mask) {
    return NextIdentifier(job, handle, mask);
}
// Both buffers belong to the caller, and each is followed by its own capacity; keep the pairs
// together when changing the arguments.
inline int ReportJobIdentifierText(int job, int handle, wchar_t* name, int nameCapacity, wchar_t* second,
                                   int secondCapacity) {
    return IdentifierText(job, handle, name, nameCapacity, second, secondCapacity);
}

} // namespace reportlib
