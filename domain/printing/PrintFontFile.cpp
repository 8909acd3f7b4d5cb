/*
 * Packs the print font into a fixed 92-byte record and back, and moves the store's font to and
 * from its file. Loading replaces the font only after a complete decode. Saving encodes the font,
 * puts it in place through a temporary file and then drops it from memory, so after a successful
 * save GetPrintFont is null until a font is set or loaded again.
 */
#include "domain/printing/PrintFontFile.h"

#include "platform/files/ReplacedFile.h"

#include <unistd.h>

#include "core/app/AppCore.h"
#include "core/AppParts.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/strconv.h>

namespace {

// Shifting the unsigned bits fixes the byte order whatever the machine's own is: -12 is stored as
// F4 FF FF FF.
void PutInt32(std::uint8_t* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t(at[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

} // namespace

// Five integers take bytes 0 to 19, eight single-byte fields 20 to 27 and the face 28 to 91.
// Decode reads the same offsets, so a change to the layout must be made in both.
std::array<std::uint8_t, PrintFontDescription::kFileBytes> PrintFontDescription::Encode() const {
    std::array<std::uint8_t, kFileBytes> bytes{};
    PutInt32(&bytes[0], height);
    PutInt32(&bytes[4], width);
    PutInt32(&bytes[8], escapement);
    PutInt32(&bytes[12], orientation);
    PutInt32(&bytes[16], weight);
    const std::uint8_t flags[8] = {italic,       underline,     strikeOut, charSet,
                                   outPrecision, clipPrecision, quality,   pitchAndFamily};
    std::copy(std::begin(flags), std::end(flags), &bytes[20]);
    // 32 UTF-16 code units: the face, its terminator and zeros behind it.
    const wxString face = faceName.Left(kFaceChars - 1);
    const wxScopedCharBuffer utf16 = face.mb_str(wxMBConvUTF16LE());
    // The limit is applied again in code units, since one character can take two of them; the last
    // unit stays zero as the terminator.
    const std::size_t units = std::min<std::size_t>(utf16.length() / 2, kFaceChars - 1);
    std::copy(utf16.data(), utf16.data() + 2 * units, reinterpret_cast<char*>(&bytes[28]));
    return bytes;
}

bool PrintFontDescription::Decode(const std::uint8_t* bytes, std::size_t size, PrintFontDescription& font) {
    if (!bytes || size < kFileBytes)
        return false;
    font.height = GetInt32(&bytes[0]);
    font.width = GetInt32(&bytes[4]);
    font.escapement = GetInt32(&bytes[8]);
    font.orientation = GetInt32(&bytes[12]);
    font.weight = GetInt32(&bytes[16]);
    font.italic = bytes[20];
    font.underline = bytes[21];
    font.strikeOut = bytes[22];
    font.charSet = bytes[23];
    font.outPrecision = bytes[24];
    font.clipPrecision = bytes[25];
    font.quality = bytes[26];
    font.pitchAndFamily = bytes[27];
    std::size_t units = 0;
    // Ends at the first zero unit, or after 32 units when there is no terminator, so it does not
    // read past byte 91. Both bytes must be zero to end the name, as a letter such as 'A' is 41
    // 00.
    while (units < kFaceChars && (bytes[28 + 2 * units] || bytes[29 + 2 * units]))
        ++units;
    font.faceName = wxString(reinterpret_cast<const char*>(&bytes[28]), wxMBConvUTF16LE(), 2 * units);
    return true;
}

CPrintFontStore* CPrintFontStore::OfApp(CAppCore* app) {
    return app ? app->GetParts().Find<CPrintFontStore>() : nullptr;
}

wxString CPrintFontStore::GetFilePath() {
    wxString folder = CAppCore::GetDocumentsFolder();
    // A documents path with or without its trailing separator gives the same file.
    if (!folder.EndsWith("/"))
        folder += "/";
    return folder + "Stowly/PrintFont.QJV";
}

int CPrintFontStore::LoadPrintFontFile() {
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
        return 1;
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return 0;
    std::uint8_t bytes[PrintFontDescription::kFileBytes] = {};
    const ssize_t read = file.Read(bytes, sizeof bytes);
    auto font = std::make_unique<PrintFontDescription>();
    if (read < 0 || !PrintFontDescription::Decode(bytes, std::size_t(read), *font))
        return 0; // a short file makes no font
    m_font = std::move(font);
    return 1;
}

int CPrintFontStore::SavePrintFontFile() {
    if (!m_font)
        return 0;
    const wxString path = GetFilePath();
    // The temporary file is made in this folder, so the folder has to exist first.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxLogNull quiet;
    // The bytes go to a temporary file beside it, which takes the file's name only once it is
    // complete and on the disk: a write cut short (a kill, a full disk) leaves the font as it was.
    CReplacedFile replaced(path);
    if (!replaced.IsReady())
        return 0;
    wxFile file;
    if (!file.Open(replaced.TempPath(), wxFile::write))
        return 0;
    const auto bytes = m_font->Encode();
    // fsync needs the open descriptor, so it comes before Close, and all three steps must succeed
    // before Commit gives the file its name.
    if (file.Write(bytes.data(), bytes.size()) != bytes.size() || ::fsync(file.fd()) != 0 || !file.Close())
        return 0;
    if (!replaced.Commit())
        return 0;
    // A failed save returns before this point and keeps the font, so saving can be tried again.
    m_font.reset();
    return 1;
}
