#pragma once
// The scanner connection of the running program and where its pages go. The pictures page of
// the open item sheet registers itself as the receiver while it is open; pages that arrive
// with no receiver are dropped. Failures are told to the user in plain words.
#include "data/datafile/DisplayRecord.h"
#include "records/pictures/Twain.h"

namespace imaging {

class IScannedPictureReceiver {
public:
    virtual ~IScannedPictureReceiver() = default;
    // One scanned page, the receiver's from now on.
    virtual void ReceiveScannedPicture(wxImage picture) = 0;
};

class CProgramScanner : public CTwain {
public:
    CProgramScanner() = default;
    ~CProgramScanner() override;

    // The receiver of the pages (not owned; null for none) and the one it replaces.
    IScannedPictureReceiver* SetReceiver(IScannedPictureReceiver* receiver);
    IScannedPictureReceiver* GetReceiver() const { return m_pReceiver; }
    // The text told to the user for a failed step.
    wxString DescribeError(ScanStep step) const;

protected:
    void OnImage(wxImage picture) override;
    void OnError(ScanStep step) override;
    // The chosen scanner is kept in the settings ("Scanner", "Source").
    wxString LoadDefaultSource() override;
    void SaveDefaultSource(const wxString& name) override;

private:
    IScannedPictureReceiver* m_pReceiver = nullptr;
};

// The program's one scanner connection.
CProgramScanner& GetProgramScanner();

// Puts scanned pages into a record's picture slots: the first into the current slot (its old
// picture replaced), each further page of the same scan into the next free slot, every one
// marked changed so that the sheet writes it when saved. A page that finds no free slot is
// dropped and counted.
class ScannedPictureSlots : public IScannedPictureReceiver {
public:
    ScannedPictureSlots(CDisplayRecord& record, int currentSlot)
        : m_record(record), m_nCurrentSlot(currentSlot) {}

    void ReceiveScannedPicture(wxImage picture) override;
    // The slots filled so far, in order, and the pages dropped for want of a slot.
    const std::vector<int>& GetFilledSlots() const { return m_filled; }
    int GetDroppedCount() const { return m_nDropped; }

private:
    CDisplayRecord& m_record;
    int m_nCurrentSlot;
    std::vector<int> m_filled;
    int m_nDropped = 0;
};

} // namespace imaging
