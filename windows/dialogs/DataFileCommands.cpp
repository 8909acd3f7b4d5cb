/*
 * Lets the user switch to the data file of another folder and falls back to the previous one when
 * that fails. OpenAnotherDataFile fills the picker with the texts of DataFileChoiceTexts, rejects
 * a wrong extension before anything is closed, and only then releases the lists, closes the
 * database and changes the data directory. Each way out that leaves a data file open passes
 * through ReloadAll.
 */
#include "windows/dialogs/DataFileCommands.h"

#include "core/app/Paths.h"
#include "document/app/CollectApp.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <wx/filename.h>

namespace {

constexpr unsigned int IDS_OPEN_DATA_FILE_TITLE = 961;
constexpr unsigned int IDS_DATA_FILE_FILTER = 152;
constexpr unsigned int IDS_CANNOT_IMPORT_TYPE = 280;
constexpr unsigned int IDS_NEITHER_DATA_FILE_OPENS = 42403;

// A pattern that matches the name in any letter case ("[Aa][Ss]...").
wxString AnyCasePattern(const wxString& name) {
    wxString pattern;
    for (wxUniChar c : name) {
        const wxString lower = wxString(c).Lower(), upper = wxString(c).Upper();
        // A character without case, such as "*" or ".", is copied as it is; a letter becomes a set
        // of both forms, so "*.MDB" gives "*.[Mm][Dd][Bb]".
        pattern += lower == upper ? lower : "[" + upper + lower + "]";
    }
    return pattern;
}

} // namespace

wxString DataFileChoiceTexts::Title() {
    return LoadStringResource(IDS_OPEN_DATA_FILE_TITLE);
}

wxString DataFileChoiceTexts::Filter() {
    // "Description|pattern||" as the string table has it; the pattern matches in any case.
    const wxString text = LoadStringResource(IDS_DATA_FILE_FILTER);
    const wxString description = text.BeforeFirst('|');
    // From "Data|*.MDB||" this takes "*.MDB", the part between the first two bars; the closing
    // bars are dropped.
    const wxString pattern = text.AfterFirst('|').BeforeFirst('|');
    return description + "|" + AnyCasePattern(pattern);
}

wxString DataFileChoiceTexts::Note() {
    return "IMPORTANT:  Only .MDB files created by Stowly can be imported.";
}

bool OpenAnotherDataFile(CCollectApp& app) {
    ui::FileChoice choice;
    choice.open = true;
    choice.title = DataFileChoiceTexts::Title();
    choice.filter = DataFileChoiceTexts::Filter();
    choice.defaultName = "ASSETS.MDB";
    choice.defaultFolder = app.GetDataDirectory();
    choice.mustExist = true;
    choice.note = DataFileChoiceTexts::Note();
    wxString path;
    if (!ui::UserInterface().ChooseFile(choice, path))
        return false;

    IAppDocument& document = app.GetAppDocument();
    const wxFileName chosen(path);
    if (chosen.GetExt().CmpNoCase("MDB") != 0) {
        AfxMessageBox(IDS_CANNOT_IMPORT_TYPE, MB_OK);
        document.ReloadAll();
        // Nothing has been closed yet, so the answer depends on whether a file was open before the
        // command.
        return app.GetDatabase() && app.GetDatabase()->IsOpen();
    }

    ui::WaitCursor wait;
    // The recordsets read from the open database, so they are let go before it closes.
    document.ReleaseListRecordsets();
    app.CloseDatabase(false);
    const wxString previousFolder = app.GetDataDirectory();
    // Only the folder of the chosen file is passed on, not the file's own name.
    app.SetDataDirectory(paths::WithTrailingSeparator(chosen.GetPath()));
    if (app.OpenDataFile(false)) {
        app.ImportDroppedDataFiles();
        app.LoadNotebookTypes();
    } else {
        app.SetDataDirectory(previousFolder);
        if (!app.OpenDataFile(false)) {
            // Nothing is open: the lists stay empty rather than read a closed file.
            AfxMessageBox(FormatStringResource(IDS_NEITHER_DATA_FILE_OPENS, app.GetDataFilePath()),
                          MB_OK | MB_ICONERROR);
            return false;
        }
    }
    document.ReloadAll();
    return true;
}
