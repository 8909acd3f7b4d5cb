#pragma once
// The start-up and shut-down sequence of the application object: from the settings through the
// data file, the field captions, the column settings, the locations, the cached lists, the
// data fix-ups and the company record to the document and its main window, and back. The
// subsystems that only start-up calls are handed to the run (document/startup/Subsystems.h); the ones
// the run's commands reach later are put in place on the application object.
#include "document/doc/CollectDoc.h"
#include "document/startup/Subsystems.h"

#include <memory>
#include <wx/string.h>

class CCollectApp;
class IBackupService;
class IDataFileMerge;

namespace startup {

// What start-up asks of the window layer.
class IMainFrameFactory {
public:
    virtual ~IMainFrameFactory() = default;
    // Creates and shows the main window with its views for the document; false when it could
    // not (start-up then fails).
    virtual bool CreateMainFrame(CCollectApp& app, CCollectDoc& document) = 0;
    // Registers the clipboard format of dragged list rows; its number.
    virtual unsigned int RegisterClipboardFormat(const wxString& name) { return 0; }
};

// What one run of the program holds beside the application object: the document, which lives
// from the end of start-up until after shut-down (the exit-time backup is the document's).
struct Run {
    // Out of line: the backup's and the merge's types are start-up's own business.
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Null: a run without windows; the document is made all the same.
    IMainFrameFactory* frames = nullptr;
    // What the program (or a test) hands start-up; not owned.
    Subsystems subsystems;
    std::unique_ptr<CCollectDoc> document;
    // The application's column manager as start-up and shut-down call it, used for the run
    // unless the subsystems name another one.
    std::unique_ptr<IColumnManager> columns;
    // The local backup and restore, put in place on the application object for the run
    // unless another one is there.
    std::unique_ptr<IBackupService> backup;
    // The merge of the data files waiting in the IMPORT folder, the same way.
    std::unique_ptr<IDataFileMerge> merge;
};

// The text the splash window shows.
extern const char* const kSplashText;
// The name of the clipboard format of dragged list rows.
extern const char* const kDragClipboardFormatName;

// Runs start-up; false when a step that ends the program failed (the user has been told why).
// Start-up is complete (CCollectApp::IsStartupComplete) only after the last step.
bool InitInstance(CCollectApp& app, Run& run);
// Runs shut-down. Only a completed start-up saves settings and makes the automatic backup.
void ExitInstance(CCollectApp& app, Run& run);

} // namespace startup
