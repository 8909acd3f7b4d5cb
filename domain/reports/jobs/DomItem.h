#pragma once
// One object of a report project's object model, as the new-report wizard and the quick report
// build their projects through it. It holds only the object's handle: copies share it, and nothing
// is released at the end, since every object belongs to the open project and ends with
// project-close. Handle 0 is the null object: a failed lookup or insertion yields it, and every
// call on it fails inside the library.
#include <wx/string.h>

class CDomItem {
public:
    explicit CDomItem(int handle = 0) : m_hItem(handle) {}
    virtual ~CDomItem() = default;

    int GetHandle() const { return m_hItem; }

    // The element inserted at the position of this list; the null object on failure.
    CDomItem InsertItem(int position, const wxString& typeName) const;
    int RemoveItem(int position) const;
    // The library's code; the count in the out argument.
    int GetItemCount(int& count) const;
    // The entry at the zero-based index of this list; the null object on failure.
    CDomItem GetItem(int index) const;
    // The named member; the null object on failure.
    CDomItem GetMember(const wxString& name) const;
    // Asks for the length first, then fetches length + 1 characters into the out text. A length
    // of 0 or less leaves the text unchanged and is returned as it is.
    int GetProperty(const wxString& name, wxString& value) const;
    int SetProperty(const wxString& name, const wxString& value) const;

private:
    int m_hItem;
};
