// The report variable names of the columns whose fields the user may rename: "Asset." and the
// field's current caption, so that reports built from chosen columns find the fields under the
// names the report data feed declares.
#include "domain/columns/ColumnLayoutHost.h"
#include "domain/columns/HeaderMgr.h"

#include <vector>

namespace {

constexpr int kWarrantyExpireColumn = 7;

// The columns named after their captions: the location, room, warranty expiry, number made,
// company, colour, material, size, year, shape, status, sales tax and section fields and every
// user field.
std::vector<int> CaptionNamedColumns() {
    std::vector<int> ids = {1,   2,   7,   9,   24,  25,  26,  27,  29,  30,  31,  32,
                            54,  68,  69,  71,  97,  98,  99,  100, 101, 102, 103, 104,
                            105, 106, 107, 108, 249, 109, 110, 111, 112, 114};
    for (int id = 133; id <= 220; ++id)
        ids.push_back(id);
    return ids;
}

} // namespace

void CHeaderMgr::BuildReportVariableNames() {
    for (int id : CaptionNamedColumns()) {
        CColumnInfo* column = GetMasterColumn(id);
        if (!column)
            continue;
        const wxString caption =
            m_host.GetFieldCaption(column->GetHeadingId(), id == kWarrantyExpireColumn ? 1 : 0);
        wxString name = "Asset." + caption;
        if (id == 1 && caption.empty())
            name = "Asset.Location";
        else if (id == 2 && caption.empty())
            name = "Asset.Room";
        else if (id == kWarrantyExpireColumn && name == "Asset.Warranty Expire")
            name = "Asset.WarrantyExpire";
        else if (id == 68 || id == 69)
            name.Replace(" ", "");
        column->SetReportVariable(name);
    }
}
