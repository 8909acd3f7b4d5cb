#pragma once
// File > Import: the file dialog with its separator and column-heading options, then the merge
// of a data file of the program or the import dialog for any other file; the document reloads
// after an import or merge.
#include <wx/string.h>

class CCollectApp;
class IAppDocument;
class wxWindow;

namespace import_wx {

// The options the file dialog gives with the chosen path.
struct ImportFileChoice {
    wxString path;
    // "\t", ";", ",", " " or the text of "Other:" (maybe empty).
    wxString separator;
    bool headerRow = true;
};

// Runs the file dialog; false when the user cancelled it.
bool RunImportFileDialog(wxWindow* parent, ImportFileChoice& choice);

// The rest of the command for a chosen file: merge or import dialog, then the reload.
void ImportChosenFile(CCollectApp& app, IAppDocument& document, const ImportFileChoice& choice);

// The whole command.
void OnFileImport(wxWindow* parent, CCollectApp& app, IAppDocument& document);

} // namespace import_wx
