/*
 * Builds the report names of the renamable item fields from the current captions. Build fetches
 * each caption by its ID, puts "Asset." in front and stores the result at the index its ID has in
 * the caption arrays, so the order of those arrays decides which field a name belongs to.
 */
#include "domain/reports/feed/CaptionNames.h"

#include "data/datafile/DataFileApp.h"

namespace feed {

namespace {

// Index i holds the caption ID of UD(i+1). The runs add up to 2 + 10 + 2 + 10 + 9 + 67 = 100
// entries, which fills the array exactly; one more would write past its end.
constexpr std::array<long, 100> MakeUserFieldIds() {
    std::array<long, 100> ids{};
    int n = 0;
    ids[n++] = 729;                      // UD1
    ids[n++] = 730;                      // UD2
    for (long id = 904; id <= 913; ++id) // UD3 .. UD12
        ids[n++] = id;
    ids[n++] = 80;                     // UD13
    ids[n++] = 82;                     // UD14
    for (long id = 90; id <= 99; ++id) // UD15 .. UD24
        ids[n++] = id;
    // These IDs follow no run, and 922 comes after 929. Sorting them would swap the names of the
    // fields.
    for (long id : {915L, 101L, 918L, 919L, 920L, 921L, 929L, 922L, 147L}) // UD25 .. UD33
        ids[n++] = id;
    for (long id = 205; id <= 271; ++id) // UD34 .. UD100
        ids[n++] = id;
    return ids;
}

} // namespace

const std::array<long, 100> kUserFieldCaptionIds = MakeUserFieldIds();
const std::array<long, 3> kUserDateCaptionIds = {914, 62, 45};
const std::array<long, 2> kUserCurrencyCaptionIds = {63, 64};
const std::array<long, 3> kUserBooleanCaptionIds = {65, 66, 67};

CaptionNames CaptionNames::Build(const CDataFileApp* app) {
    // If no running application is found either, the captions stay empty and most names become a
    // bare "Asset.".
    if (!app)
        app = AfxGetDataFileApp();
    const auto caption = [app](long id, bool ownOnly = false) {
        wxString text;
        if (app)
            app->GetFieldCaption(text, id, ownOnly);
        return text;
    };
    const auto name = [&](long id) { return "Asset." + caption(id); };
    const auto withoutBlanks = [&](long id) {
        wxString text = name(id);
        text.Replace(" ", "");
        return text;
    };
    // The fallback is a full name with its prefix, since "Asset." is added only to a caption that
    // is not empty.
    const auto orDefault = [&](long id, const char* fallback) {
        const wxString text = caption(id);
        return text.empty() ? wxString(fallback) : "Asset." + text;
    };

    CaptionNames names;
    names.location = orDefault(caption::kLocation, "Asset.Location");
    names.room = orDefault(caption::kRoom, "Asset.Room");
    names.tax1 = withoutBlanks(caption::kTax1);
    names.tax2 = withoutBlanks(caption::kTax2);
    names.company = name(caption::kCompany);
    names.section = name(caption::kSection);
    names.status = name(caption::kStatus);
    names.year = name(caption::kYear);
    names.madeOf = name(caption::kMadeOf);
    names.color = name(caption::kColor);
    names.numberMade = name(caption::kNumberMade);
    names.shape = name(caption::kShape);
    names.size = name(caption::kSize);
    const wxString warranty = caption(caption::kWarranty, true);
    // Emptiness is taken from the caption before the prefix is added, because the finished name is
    // never empty. DeclaredWarranty relies on this flag.
    names.warrantyCaptionEmpty = warranty.empty();
    names.warranty = "Asset." + warranty;
    if (names.warranty == "Asset.Warranty Expire")
        names.warranty = "Asset.WarrantyExpire";
    for (size_t i = 0; i < kUserFieldCaptionIds.size(); ++i)
        names.userField[i] = name(kUserFieldCaptionIds[i]);
    for (size_t i = 0; i < kUserDateCaptionIds.size(); ++i)
        names.userDate[i] = name(kUserDateCaptionIds[i]);
    for (size_t i = 0; i < kUserCurrencyCaptionIds.size(); ++i)
        names.userCurrency[i] = name(kUserCurrencyCaptionIds[i]);
    for (size_t i = 0; i < kUserBooleanCaptionIds.size(); ++i)
        names.userBoolean[i] = name(kUserBooleanCaptionIds[i]);
    return names;
}

} // namespace feed
