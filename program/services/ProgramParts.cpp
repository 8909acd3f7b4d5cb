#include "program/services/ProgramParts.h"

#include "data/datafile/RecordKinds.h"
#include "data/users/UserStore.h"
#include "document/app/PreferenceServices.h"
#include "domain/backup/Marketplaces.h"
#include "domain/details/DetailPageSections.h"
#include "windows/editors/RecordEditorsInstall.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"

void InstallProgramParts() {
    // The record kinds' detail pages from the start: the detail pane, the browser pages and the
    // reports' item pages, attachment and notebook tables build them.
    details::PutDetailPageSections(RecordKinds());
    // A record's Properties and a tree node's open their editors, and the Preferences sheet has
    // its company page, its new-category dialog and the marketplaces of the product lookup.
    editors::PutRecordEditors(RecordKinds(), GetPreferenceServices());
    GetPreferenceServices().fillMarketplaces = online::FillAmazonDomainCombo;
    // Items open in the item sheet, with the Notebook, Pictures and Attachments pages; while the
    // sheet the main window opened is open, the main window carries out no command.
    itemeditor::ItemEditorParts items = itemeditor::ItemEditor();
    CCoinFormSheet::SetExtraPages(std::move(items.extraPages));
    RecordKinds().PutEditor(CItemsSet::kListKind, std::move(items.editor));
    RecordKinds().PutNewRecordEditor(CItemsSet::kListKind, std::move(items.newRecordEditor));
    CCoinFormSheet::SetRegistrationHook([](CCoinFormSheet* sheet) {
        if (CMainFrame* main = CMainFrame::GetMainFrame())
            main->GetCommands().SetItemSheetOpen(sheet != nullptr);
    });
    // The user accounts are kept beside the user's settings.
    SetStoreFileName(DefaultStoreFileName());
}
