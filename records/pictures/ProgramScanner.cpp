/*
 * Connects the scanner layer to the program: pages go to a replaceable receiver, failures become
 * message boxes, and the chosen scanner is kept in the settings. CTwain drives this through the
 * overridden methods, and OnImage hands each page on by move. ScannedPictureSlots is a receiver
 * that files the pages of one scan into a record, using its list of filled slots to tell the first
 * page from later ones.
 */
#include "records/pictures/ProgramScanner.h"

#include "core/app/AppCore.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/RecordPictures.h"
#include "platform/ui/Prompt.h"

namespace imaging {

namespace {

const char* const kSettingsSection = "Scanner";
const char* const kSourceEntry = "Source";

} // namespace

// Has to happen here and not in the base destructor, because by then virtual calls no longer reach
// the overrides of this class.
CProgramScanner::~CProgramScanner() {
    // The connection closes on the program's own steps while the receiving side still exists.
    DropToState(1);
}

// Only the raw pointer is kept, so a receiver must be taken out before it is destroyed. The
// returned one lets the caller put the earlier receiver back.
IScannedPictureReceiver* CProgramScanner::SetReceiver(IScannedPictureReceiver* receiver) {
    IScannedPictureReceiver* previous = m_pReceiver;
    m_pReceiver = receiver;
    return previous;
}

void CProgramScanner::OnImage(wxImage picture) {
    if (m_pReceiver)
        m_pReceiver->ReceiveScannedPicture(std::move(picture));
}

wxString CProgramScanner::DescribeError(ScanStep step) const {
    const wxString detail = GetLastErrorText();
    switch (step) {
    case ScanStep::OpenManager:
        return "The scanner support could not be started. Please check that the SANE scanner drivers are "
               "installed.";
    case ScanStep::OpenSource:
        switch (GetLastReturnCode()) {
        case scan::ScanStatus::NotFound:
            return "No scanner was found. Please check that the scanner is connected and switched on.";
        case scan::ScanStatus::Busy:
            return "The scanner is in use by another program. Please try again when it is free.";
        default:
            return "The scanner could not be opened: " + detail;
        }
    case ScanStep::EnableSource:
        return "The scanner's settings could not be shown.";
    case ScanStep::FeederEmpty:
        return "The document feeder is empty. Please put the pages into the feeder and scan again.";
    case ScanStep::Cancelled:
        return "The scan was cancelled. The page being scanned was not kept.";
    case ScanStep::Transfer:
    default:
        return "The scan stopped: " + detail + ". The page being scanned was not kept.";
    }
}

void CProgramScanner::OnError(ScanStep step) {
    AfxMessageBox(DescribeError(step),
                  MB_OK | (step == ScanStep::Cancelled ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

// Loading and saving make the same choice: the program's settings when the application object
// exists, else the store of CTwain. A name is thus read back from where it was written.
wxString CProgramScanner::LoadDefaultSource() {
    CAppCore* app = AfxGetAppCore();
    return app ? app->GetProfileString(kSettingsSection, kSourceEntry, "") : CTwain::LoadDefaultSource();
}

void CProgramScanner::SaveDefaultSource(const wxString& name) {
    if (CAppCore* app = AfxGetAppCore())
        app->WriteProfileString(kSettingsSection, kSourceEntry, name);
    else
        CTwain::SaveDefaultSource(name);
}

CProgramScanner& GetProgramScanner() {
    static CProgramScanner scanner;
    return scanner;
}

// ---- Into the record's slots ----

void ScannedPictureSlots::ReceiveScannedPicture(wxImage picture) {
    // Only the first page may replace a picture. With current slot 3 and only slot 1 free besides,
    // page one goes to 3 and page two to 1.
    int slot = m_filled.empty() ? m_nCurrentSlot : FirstFreePictureSlot(m_record);
    // Catches the 0 that FirstFreePictureSlot returns for a full record, and a current slot out of
    // range. In the latter case nothing is ever filled, so every page of the scan is dropped.
    if (slot < 1 || slot > CDisplayRecord::kPictureSlots) {
        ++m_nDropped;
        return;
    }
    m_record.SetCachedImage(slot, std::make_unique<RecordImage>(std::move(picture)));
    // The marks are counted from 0, the slots from 1. WriteImageFiles writes only slots marked
    // here.
    m_record.m_bImageChanged[static_cast<std::size_t>(slot - 1)] = true;
    m_filled.push_back(slot);
}

} // namespace imaging
