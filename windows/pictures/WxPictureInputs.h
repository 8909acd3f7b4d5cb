#pragma once
// The pictures the window layer gives the record picture cache: the clipboard's bitmap and
// the picture chosen in the picture file dialog with preview (CCollectApp::PickImageFile).
#include "records/pictures/RecordPictures.h"

class wxWindow;

namespace imaging {

class CWxPictureInputs : public IPictureInputs {
public:
    std::unique_ptr<RecordImage> TakeClipboardPicture() override;
    // The chosen file loaded into a new picture; null when the user cancels or the file holds
    // no picture (which is said in a message). The process's folder is put back afterwards.
    std::unique_ptr<RecordImage> PickImageFile() override;
};

// Shows the picture file dialog over a parent; the chosen path, or an empty text on cancel.
// The process's folder is put back to the program's afterwards.
wxString ChoosePictureFile(wxWindow* parent);

} // namespace imaging
