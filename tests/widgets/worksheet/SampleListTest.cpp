// The sample rows of a source in the import dialog's report list.
#include "data/worksheet/WorksheetFile.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace {

// Writes a small CSV file, opens it as a worksheet source and lets the source fill a report list
// whose columns come from its field names. The cell texts are then read back and the window is
// saved as a picture. WaitShown is called before the fill and again before the picture, because a
// window appears and lays out its rows only while events and idle work are handled.
void WaitShown(wxWindow& window) {
    for (int i = 0; i < 50 && !window.IsShownOnScreen(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    wxMilliSleep(80);
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle(); // the list lays its rows out when idle
    }
}

TEST(SampleList, ShowsTwentyRowsOfACsvFile) {
    testing_support::TempDir dir;
    const wxString path = dir.File("items.csv");
    {
        // The file object lives in its own block, so that it is closed and its text written out
        // before the source opens the path.
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.Write(wxString::FromUTF8("Description,Serial Number,Cost\n"
                                                  "Reading lamp,SN-1001,49.90\n"
                                                  "\"Desk, oak\",SN-2002,310\n"
                                                  "Office chair,SN-3003,125.50\n")));
    }
    CWorksheetFile source(path, "", false);
    ASSERT_TRUE(source.OpenSource(true));

    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "Sample of items.csv", wxDefaultPosition, wxSize(520, 300));
    wxListCtrl* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    wxArrayString names;
    source.CopyFieldNames(names);
    // The columns are made before the fill, since a report list shows texts only in columns it
    // has.
    for (size_t c = 0; c < names.size(); ++c)
        list->AppendColumn(names[c], wxLIST_FORMAT_LEFT, 160);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND | wxALL, 8);
    frame->SetSizer(sizer);
    frame->Show();
    WaitShown(*frame);

    ASSERT_TRUE(source.FillSampleList(*list));
    EXPECT_EQ(list->GetItemCount(), 20) << "a CSV sample always has 20 rows";
    // The heading line is no row, so row 1 is the second record; its quoted comma does not split
    // the field.
    EXPECT_EQ(list->GetItemText(1, 0), "Desk, oak");
    EXPECT_EQ(list->GetItemText(2, 2), "125.50");
    // Only rows 0 to 2 hold records; the rest up to row 19 are blank.
    EXPECT_EQ(list->GetItemText(19, 1), "");
    WaitShown(*frame);
    testing_support::SaveClientAreaPng(*frame, "worksheet_sample_list.png");
    frame->Destroy();
    wxTheApp->Yield(true);
}

} // namespace
