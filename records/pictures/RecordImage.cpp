#include "records/pictures/RecordImage.h"

#include "records/pictures/PictureDecoding.h"

#include <mutex>

#include <wx/log.h>

namespace imaging {

namespace {

constexpr int kJpegQuality = 75;

} // namespace

void EnsureImageHandlers() {
    // Only the formats the program reads and writes: JPEG and PNG (wx's handlers over libjpeg and
    // libpng) and BMP for writing (BMP files are read by the program's own DIB reader). Other
    // decoders of wx are never registered, so no outside file reaches them.
    static std::once_flag handlers;
    std::call_once(handlers, [] {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
    });
}

wxImage LoadImageFile(const wxString& path) {
    // An undecodable file is an expected case here; DecodePictureFile tells why.
    return DecodePictureFile(path);
}

wxImage FlattenOntoWhite(const wxImage& image) {
    if (!image.IsOk() || (!image.HasAlpha() && !image.HasMask()))
        return image;
    wxImage flat = image.Copy();
    if (flat.HasMask()) {
        // Masked pixels become white.
        const unsigned char r = flat.GetMaskRed(), g = flat.GetMaskGreen(), b = flat.GetMaskBlue();
        flat.SetMask(false);
        flat.Replace(r, g, b, 255, 255, 255);
    }
    if (flat.HasAlpha()) {
        unsigned char* rgb = flat.GetData();
        const unsigned char* alpha = flat.GetAlpha();
        const long pixels = static_cast<long>(flat.GetWidth()) * flat.GetHeight();
        for (long i = 0; i < pixels; ++i) {
            const unsigned a = alpha[i];
            for (int c = 0; c < 3; ++c) {
                unsigned char& v = rgb[i * 3 + c];
                v = static_cast<unsigned char>((v * a + 255u * (255u - a) + 127u) / 255u);
            }
        }
        flat.ClearAlpha();
    }
    return flat;
}

bool SaveImageFile(const wxImage& image, const wxString& path) {
    EnsureImageHandlers();
    if (!image.IsOk() || path.empty())
        return false;
    const wxString extension = path.AfterLast('.').Lower();
    const bool jpeg = extension == "jpg" || extension == "jpeg" || extension == "jpe";
    wxImage out = jpeg ? FlattenOntoWhite(image) : image;
    if (jpeg)
        out.SetOption(wxIMAGE_OPTION_QUALITY, kJpegQuality);
    wxLogNull quiet;
    return jpeg ? out.SaveFile(path, wxBITMAP_TYPE_JPEG) : out.SaveFile(path);
}

bool RecordImage::Load(const wxString& path) {
    m_image = LoadImageFile(path);
    return !IsNull();
}

bool RecordImage::SaveToFile(const wxString& path) const {
    return SaveImageFile(m_image, path);
}

RecordImage* AsRecordImage(CRecordPicture* picture) {
    return dynamic_cast<RecordImage*>(picture);
}

const RecordImage* AsRecordImage(const CRecordPicture* picture) {
    return dynamic_cast<const RecordImage*>(picture);
}

} // namespace imaging
