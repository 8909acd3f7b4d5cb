#pragma once
// The report names of the item fields that the user can rename: "Asset." followed by the
// field's caption (CDataFileApp::GetFieldCaption), formed once per call so that a caption the
// user changes takes effect at the next row. A caption of the user's keeps its blanks; the
// built-in caption of an ID without a caption row loses them ("User Field 1" gives
// Asset.UserField1). Rules of their own: an empty location or room caption gives
// "Asset.Location" or "Asset.Room"; the two sales-tax names lose every blank; the warranty
// caption is the user's own only, and "Asset.Warranty Expire" reads "Asset.WarrantyExpire".
#include <array>
#include <optional>
#include <wx/string.h>

class CDataFileApp;

namespace feed {

// The caption IDs of the user fields UD1 to UD100, of the three user date fields, the two user
// currency fields and the three user check boxes.
extern const std::array<long, 100> kUserFieldCaptionIds;
extern const std::array<long, 3> kUserDateCaptionIds;
extern const std::array<long, 2> kUserCurrencyCaptionIds;
extern const std::array<long, 3> kUserBooleanCaptionIds;

namespace caption {
constexpr long kLocation = 700, kRoom = 701, kCompany = 723, kSection = 30, kStatus = 749, kWarranty = 706,
               kYear = 728, kMadeOf = 725, kTax1 = 453, kTax2 = 454, kColor = 724, kNumberMade = 708,
               kShape = 7, kSize = 726;
} // namespace caption

struct CaptionNames {
    // From the application's caption list (the running application's when none is given).
    static CaptionNames Build(const CDataFileApp* app = nullptr);

    wxString location, room, company, section, status, year, madeOf, tax1, tax2, color, numberMade, shape,
        size;
    // "Asset." and the user's own warranty caption; "Asset." alone when there is none.
    wxString warranty;
    bool warrantyCaptionEmpty = true;
    // The warranty name of the declarations: "Asset.WarrantyExpire" when the user gave none.
    wxString DeclaredWarranty() const {
        return warrantyCaptionEmpty ? wxString("Asset.WarrantyExpire") : warranty;
    }

    std::array<wxString, 100> userField; // UD1 .. UD100
    std::array<wxString, 3> userDate;
    std::array<wxString, 2> userCurrency;
    std::array<wxString, 3> userBoolean;
};

// The names a row definer reads: those a caller formed for many rows (`kept`), else the current
// captions' names, formed into `built`.
inline const CaptionNames& RowCaptionNames(const CaptionNames* kept, std::optional<CaptionNames>& built) {
    if (kept)
        return *kept;
    built = CaptionNames::Build();
    return *built;
}

} // namespace feed
