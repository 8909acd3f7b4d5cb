#pragma once
// CPrintFontStore: the list print font, the font the user chose for the program's own list printouts, kept
// between runs in "PrintFont.QJV" in the program's documents folder as the 92 bytes of a
// platform font description (integers little-endian, the face name in 32 UTF-16 code units).
// The application object holds the store; start-up loads it and shut-down saves it.

#include <array>
#include <cstdint>
#include <memory>
#include <wx/string.h>

class CAppCore;

struct PrintFontDescription {
    static constexpr std::size_t kFileBytes = 92;
    static constexpr std::size_t kFaceChars = 32;

    std::int32_t height = 0; // device units; negative: the character height
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
    std::uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    wxString faceName; // at most 31 characters are kept

    std::array<std::uint8_t, kFileBytes> Encode() const;
    // False for fewer than 92 bytes: no font is made from a part of a description.
    static bool Decode(const std::uint8_t* bytes, std::size_t size, PrintFontDescription& font);
};

// The list print font and its settings file as start-up and shut-down reach them.
class IPrintFontStore {
public:
    virtual ~IPrintFontStore() = default;
    virtual void LoadPrintFont() = 0;
    virtual void SavePrintFont() = 0;
};

class CPrintFontStore : public IPrintFontStore {
public:
    // 1 when the file is absent or was read, 0 when it could not be read.
    int LoadPrintFontFile();
    // 1 when the file was written (the font is then dropped), 0 without a font or when writing
    // failed.
    int SavePrintFontFile();
    void LoadPrintFont() override { LoadPrintFontFile(); }
    void SavePrintFont() override { SavePrintFontFile(); }

    // The list print font; null until one is chosen or loaded.
    const PrintFontDescription* GetPrintFont() const { return m_font.get(); }
    void SetPrintFont(std::unique_ptr<PrintFontDescription> font) { m_font = std::move(font); }
    // The face the list printouts use: the font's face when one is set, else empty (the page
    // keeps its own).
    wxString GetPrintFace() const { return m_font ? m_font->faceName : wxString(); }

    // The documents folder, "Stowly" and "PrintFont.QJV".
    static wxString GetFilePath();

    // The application object's store (the print dialog chooses the font into it, the list
    // printouts take their face from it); null without an application object.
    static CPrintFontStore* OfApp(CAppCore* app);

private:
    std::unique_ptr<PrintFontDescription> m_font;
};
