#include "windows/pictures/WxPictureInputs.h"

#include "core/Folders.h"
#include "widgets/pictures/PreviewFileDialog.h"
#include "records/pictures/PictureLayout.h"
#include "platform/ui/Prompt.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>

namespace imaging {

std::unique_ptr<RecordImage> CWxPictureInputs::TakeClipboardPicture() {
    EnsureImageHandlers(); // the clipboard carries bitmaps as PNG
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_BITMAP))
        return nullptr;
    wxBitmapDataObject data;
    if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
        return nullptr;
    return std::make_unique<RecordImage>(data.GetBitmap().ConvertToImage());
}

wxString ChoosePictureFile(wxWindow* parent) {
    CPreviewGraphic preview;
    CPreviewFileDialog dialog(&preview, parent, BuildPictureFilter(false));
    const bool chosen = dialog.ShowModal() == wxID_OK;
    wxSetWorkingDirectory(folders::GetProgramFolder());
    return chosen ? dialog.GetPath() : wxString();
}

std::unique_ptr<RecordImage> CWxPictureInputs::PickImageFile() {
    const wxString path = ChoosePictureFile(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (path.empty())
        return nullptr;
    auto picture = std::make_unique<RecordImage>();
    if (!picture->Load(path)) {
        // An empty picture would take a slot and write nothing: say so and add none.
        AfxMessageBox(path + "\r\n\r\nThis file does not hold a picture that can be read.",
                      MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return picture;
}

} // namespace imaging
