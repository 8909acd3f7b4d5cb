#pragma once
// The picture object of a record's cache and of the picture code: a decoded picture held as a
// wxImage, which may be empty (a file that failed to decode still gives an object, which then
// holds no picture). Pictures are written by file name, the format following the extension.
#include "data/datafile/DisplayRecord.h"

#include <memory>
#include <wx/image.h>
#include <wx/string.h>

namespace imaging {

// Registers the decoders and encoders of wxImage the program needs (JPEG, PNG, BMP) once;
// every loader and writer calls it.
void EnsureImageHandlers();

// Decodes a picture file without any message, as DecodePictureFile does (PictureDecoding.h);
// an empty image when it cannot be read or is refused.
wxImage LoadImageFile(const wxString& path);

// Writes a picture; the format follows the name's extension (".jpg": JPEG of quality 75).
// Transparent parts are put onto white first, since JPEG keeps no transparency. False when the
// file could not be written.
bool SaveImageFile(const wxImage& image, const wxString& path);

// The image with its transparency laid onto white (unchanged when it has none).
wxImage FlattenOntoWhite(const wxImage& image);

class RecordImage : public CRecordPicture {
public:
    RecordImage() = default;
    explicit RecordImage(wxImage image) : m_image(std::move(image)) {}

    // True when the object holds no picture.
    bool IsNull() const { return !m_image.IsOk(); }
    // Decodes the file into the object; a failed load leaves it empty and answers false.
    bool Load(const wxString& path);
    bool SaveToFile(const wxString& path) const override;

    int GetWidth() const { return IsNull() ? 0 : m_image.GetWidth(); }
    int GetHeight() const { return IsNull() ? 0 : m_image.GetHeight(); }
    const wxImage& GetImage() const { return m_image; }
    void SetImage(wxImage image) { m_image = std::move(image); }

private:
    wxImage m_image;
};

// The picture object of a cache slot (null for null or for another kind of object).
RecordImage* AsRecordImage(CRecordPicture* picture);
const RecordImage* AsRecordImage(const CRecordPicture* picture);

} // namespace imaging
