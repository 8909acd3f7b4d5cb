#pragma once
// The values of one item for the report library: as the variables of a table line of a list
// project (DAO item rows of the list runs, ADO item rows of the report threads and the
// designer's samples) or as the fields of a label or card. Every name is asked first; only a
// used name is read, looked up and formatted. The caller positions the record and owns it.
#include "domain/reports/feed/ReportFeed.h"

#include <atomic>
#include <memory>

class CADOItemsSet;
class CItemsSet;

namespace feed {

class ReportValues;

// The item variables of the ADO item record's current row. Look-ups by ID go through
// `context.ado` (the calling thread's connection); nothing here touches the DAO data file.
void DefineItemVariablesAdo(int job, CADOItemsSet& item, const ReportFeedContext& context);
// The item variables of a DAO item row; the yes-or-no questions and look-ups go to the data
// file, the depreciation values and notebook ranges follow `context.period`.
void DefineItemVariables(int job, CItemsSet& item, const ReportFeedContext& context);
// The item fields of a label or card.
void DefineItemLabelFields(int job, CItemsSet& item, const ReportFeedContext& context);

// The sixteen picture paths ("Asset.Image1" to "Asset.Image16") of the item labels of one print
// run. Every label gets them unasked and few labels print one, so the run defines them on its job
// once, as fields whose paths are formed when they are read, from the picture folder and the
// item of the label being defined. While the run lasts, nothing else defines those names on its
// job; after it, the job's fields keep the last label's paths.
class LabelPicturePaths {
public:
    explicit LabelPicturePaths(const wxString& picturesFolder);
    // The label of item `id` is being defined through `fields`: their job's picture fields give
    // its paths from now on.
    void DefineFor(const ReportValues& fields, long id);

private:
    struct Shown {
        wxString folder;
        std::atomic<long> id{0};
    };
    std::shared_ptr<Shown> m_shown; // shared with the job's fields, which may outlive the run
    int m_definedOn = 0;            // the job whose fields form from m_shown; 0 before the first label
};

// The picture that reports show for an unticked box: "NotChecked.BMP" in the program's folder.
wxString GetNotCheckedBitmapPath();

// The code texts of the barcode names: the bar code, else the asset number, else the ID; the
// asset number, else the ID.
wxString BarcodeChain(const wxString& barcode, const wxString& assetNumber, long id);
wxString AssetNumberChain(const wxString& assetNumber, long id);

struct BarcodeName;
// The code text of one barcode name for an item.
wxString BarcodeContents(const BarcodeName& name, const wxString& barcode, const wxString& assetNumber,
                         const wxString& serialNumber, long id);

// One barcode name of the item with its symbology, the contents it takes, the lists that name
// it (the letters of ItemReportNames.inc) and the designers' sample.
struct BarcodeName {
    enum class Contents { Chain, AssetNumberOrId, AssetNumber, SerialNumber };
    const char* name;
    int symbology;
    Contents contents;
    const char* uses;
    const char* sample;
};
// The barcode names of ItemReportNames.inc.
inline constexpr int kItemBarcodeNameCount = 0
#define ITEM_MEMBER(name, member, form, caption, uses, modelSample, labelSample)
#define ITEM_COMPUTED(name, form, caption, uses, modelSample, labelSample)
#define ITEM_BARCODE(name, symbology, contents, uses, sample) +1
#include "domain/reports/feed/ItemReportNames.inc"
#undef ITEM_BARCODE
#undef ITEM_COMPUTED
#undef ITEM_MEMBER
    ;
extern const BarcodeName kItemBarcodeNames[kItemBarcodeNameCount];

} // namespace feed
