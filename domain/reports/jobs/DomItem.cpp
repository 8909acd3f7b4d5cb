/*
 * Wraps the report library's object calls, which return a code and hand results back through out
 * arguments. Calls that yield another object turn a negative code into handle 0, so lookups can be
 * chained and tested once at the end.
 */
#include "domain/reports/jobs/DomItem.h"

#include "platform/reportlib/ReportLib.h"

#include <vector>

CDomItem CDomItem::InsertItem(int position, const wxString& typeName) const {
    int item = 0;
    return CDomItem(reportlib::ListInsertItem(m_hItem, position, typeName, item) < 0 ? 0 : item);
}

int CDomItem::RemoveItem(int position) const {
    return reportlib::ListRemoveItem(m_hItem, position);
}

int CDomItem::GetItemCount(int& count) const {
    return reportlib::ListCount(m_hItem, count);
}

CDomItem CDomItem::GetItem(int index) const {
    int item = 0;
    return CDomItem(reportlib::ListGetItem(m_hItem, index, item) < 0 ? 0 : item);
}

CDomItem CDomItem::GetMember(const wxString& name) const {
    int member = 0;
    return CDomItem(reportlib::ObjectGetMember(m_hItem, name, member) < 0 ? 0 : member);
}

int CDomItem::GetProperty(const wxString& name, wxString& value) const {
    const int length = reportlib::ObjectGetProperty(m_hItem, name, nullptr, 0);
    if (length <= 0)
        return length;
    // A length of 5 needs 6 characters with the terminator. The returned code is that of the
    // second call, and the text is replaced whatever that code is.
    std::vector<wchar_t> buffer(size_t(length) + 1);
    const int rc = reportlib::ObjectGetProperty(m_hItem, name, buffer.data(), length + 1);
    value = wxString(buffer.data());
    return rc;
}

int CDomItem::SetProperty(const wxString& name, const wxString& value) const {
    return reportlib::ObjectSetProperty(m_hItem, name, value);
}
