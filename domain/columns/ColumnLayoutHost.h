#pragma once
// What the column layouts read of the application and the windows. The default host answers
// from the application and through the user-interface services and the document: field
// captions without caption records (the string-table label with its blanks removed, or empty
// when only the user's own caption is asked for), the application's thumbnail setting, the
// desktop's size (0 by 0 without a display), the document's selected node (-1: none) and the
// user's documents folder. The column manager is made with its host: the default unless its
// maker hands it another (the tests do).
#include <wx/string.h>

class ColumnLayoutHost {
public:
    virtual ~ColumnLayoutHost() = default;
    // The caption of a field by caption id; with `flag` 1 only a caption record's text (an empty
    // text when the field has none), with 0 the string-table label without blanks instead.
    virtual wxString GetFieldCaption(unsigned int captionId, int flag);
    // Non-zero when the lists of the list type show item pictures.
    virtual int GetListDisplayMode(int listType);
    // The desktop's width and height in pixels.
    virtual void GetScreenSize(int& width, int& height);
    // The kind of the navigation node whose items the lists show; -1 when none is selected.
    virtual int GetSelectedNodeKind();
    // The user's documents folder.
    virtual wxString GetDocumentsFolder();
};

// The default host, one object for the process.
ColumnLayoutHost& DefaultColumnLayoutHost();
