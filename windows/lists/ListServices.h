#pragma once
// The commands and dialogs that the lists of the main window reach in other parts of the
// program: the main window's own commands, the item editor's dialogs over the selected items,
// asset tracking, the report runs and the picture file chooser. The window that makes a list
// gives it these (CTesselListView::SetServices); an entry left empty greys its command.
#include <functional>
#include <vector>
#include <wx/string.h>

class CDisplayRecord;
class CTesselListView;
class CValueListView;
class wxWindow;

struct ListServices {
    // Picture files dropped on a list start one new item with them.
    using PictureFilesDrop = std::function<void(CTesselListView& list, const std::vector<wxString>& files)>;
    // "Add Item(s)" of the context menu: the main window's own command.
    using AddItemsCommand = std::function<void()>;
    // "Add Item(s) to this Location..." and the other entries of command 32784 on a record's
    // row: the item sheet preset from the selected row's record.
    using AddItemsForRowCommand = std::function<void(CDisplayRecord& row, wxWindow* parent)>;
    // "Dispose" (command 33095, and item rows dropped on "Disposed Assets"): the disposal of
    // the selected items.
    using DisposeCommand = std::function<void(CTesselListView& list)>;
    // Check Out and Check In of the selected item rows (commands 32997 and 32998) and the
    // check-out to and check-in from the selected employee row (33139 and 33138).
    using CheckOutInCommand = std::function<void(CTesselListView& list, int commandId)>;
    // The report commands of the context menu ("Run Report Using" and the "Output ... Using"
    // entries): `handles` answers whether a command id is one of theirs, `run` prints it over
    // the list.
    struct ReportCommands {
        std::function<bool(int id)> handles;
        std::function<void(int id, CTesselListView& list)> run;
    };
    // "Properties" for several items: shows the dialog for that many selected items and answers
    // the SET part of the statement ("UPDATE [Assets] SET ... "), empty after Cancel or when
    // nothing was given.
    using SeveralItemsEditor = std::function<wxString(CTesselListView& list, long selectedCount)>;
    // "Move or Copy Items" to a location or room: true after OK, with the copy flag the dialog
    // reports.
    using MoveItemsDialog = std::function<bool(CTesselListView& list, bool& copy)>;
    // "Move or Copy Items" of the Categories list: the dialog that gives the selected items
    // their new category (it shows the main window's category tree).
    using MoveOrCopyItemsDialog = std::function<void(CValueListView& list)>;
    // "Add an Image...": the picture file the user picks (empty when none).
    using PictureFileChooser = std::function<wxString(wxWindow* parent)>;
    // "Add an Attachment..." of the main menu: the one attachment the user enters.
    struct AttachmentEntry {
        wxString description;
        wxString path;
        wxString notes;
    };
    using AttachmentEntryDialog = std::function<bool(wxWindow* parent, AttachmentEntry& entry)>;

    PictureFilesDrop pictureFilesDrop;
    AddItemsCommand addItems;
    AddItemsForRowCommand addItemsForRow;
    DisposeCommand dispose;
    CheckOutInCommand checkOutIn;
    ReportCommands reports;
    SeveralItemsEditor severalItemsEditor;
    MoveItemsDialog moveItemsDialog;
    MoveOrCopyItemsDialog moveOrCopyItemsDialog;
    PictureFileChooser pictureFileChooser;
    AttachmentEntryDialog attachmentEntryDialog;
};
