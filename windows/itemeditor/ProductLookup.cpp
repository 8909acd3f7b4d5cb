// The General page's product lookup: the barcode goes to the product-data web service, and the
// first product of its reply fills the page and the item being edited (a stored item's working
// copy, a new item's row), with up to four pictures and a web link to the product's page.
#include "core/app/AppCore.h"
#include "document/app/CollectApp.h"
#include "domain/backup/Marketplaces.h"
#include "domain/backup/ProductService.h"
#include "records/pictures/RecordImage.h"
#include "windows/itemeditor/GeneralPage.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/itemeditor/model/ProductLookupFields.h"
#include "platform/ui/UserInterface.h"
#include "records/lookups/LookupCombo.h"

#include <memory>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/sound.h>
#include <wx/textctrl.h>

namespace {

// The marketplaces the item sheet's lookup sends; another setting sends the first.
constexpr int kHighestMarketplace = 11;
// The widths of the columns the reply fills beyond what the reply's own rules cut.
constexpr size_t kMadeOfChars = 50, kYearMadeChars = 50, kAsinChars = 255;

wxTextCtrl* TextField(wxWindow* page, int id) {
    return static_cast<wxTextCtrl*>(page->FindWindow(id));
}

// Re-enables the barcode field on every way out of the lookup.
class FieldDisabled {
public:
    explicit FieldDisabled(wxWindow* field) : m_field(field) { m_field->Enable(false); }
    ~FieldDisabled() { m_field->Enable(true); }
    FieldDisabled(const FieldDisabled&) = delete;
    FieldDisabled& operator=(const FieldDisabled&) = delete;

private:
    wxWindow* m_field;
};

} // namespace

void CCoin1Page::OnBarcodeChanged() {
    if (wxWindow* lookup = FindWindow(IDC_LOOKUP))
        lookup->Enable(!Text(IDC_BARCODE).empty());
}

void CCoin1Page::LookupProduct() {
    ui::WaitCursor wait;
    wxWindow* barcodeField = FindWindow(IDC_BARCODE);
    auto disabled = std::make_unique<FieldDisabled>(barcodeField);
    const wxString code = Text(IDC_BARCODE);
    CCollectApp& app = m_sheet.App();
    if (code.empty())
        return;
    const online::ProductServiceSettings settings = online::ProductServiceSettings::Load(app);
    if (settings.host.empty() || settings.key.empty())
        return; // no service to ask: as when nothing answers
    const online::ProductRequestResult reply = online::RequestProduct(
        online::BuildProductRequestUrl(settings, app.GetAmazonDomain(), kHighestMarketplace, code),
        settings.http);
    using Kind = online::ProductRequestResult::Kind;
    switch (reply.kind) {
    case Kind::NoResponse:
    case Kind::NotAnObject:
        return;
    case Kind::Status:
        if (reply.status == 404) {
            wxTextCtrl* description = TextField(this, IDC_DESCRIPTION);
            description->SetValue("<< Not Found Enter Description. >>");
            description->SetFocus();
            description->SelectAll();
        }
        return;
    case Kind::NoDocument:
        disabled.reset();
        ResetAfterNotFound();
        return;
    case Kind::NoProducts: {
        TextField(this, IDC_DESCRIPTION)->SetHint("Barcode Not Found");
        disabled.reset();
        barcodeField->SetFocus();
        TextField(this, IDC_BARCODE)->SelectAll();
        return;
    }
    case Kind::Product:
        break;
    }
    const itemeditor::ProductLookupFields fields =
        itemeditor::MapProductForItemSheet(online::ProductObject(reply.product), settings.imageHost);
    ApplyProductFields(fields);

    // Pictures 1 to 4 of the item; a failed download leaves its slot as it was.
    CItemsSet* set = m_sheet.GetItemSet();
    if (!set)
        return;
    const wxString folder = app.GetImagesFolder();
    for (size_t k = 0; k < fields.pictureUrls.size(); ++k) {
        wxString file;
        if (!online::DownloadProductImage(fields.pictureUrls[k], folder, settings.http, file))
            continue;
        auto picture = std::make_unique<imaging::RecordImage>();
        picture->Load(file);
        const int slot = static_cast<int>(k) + 1;
        set->SetCachedImage(slot, std::move(picture));
        set->SetCachedThumbnail(slot, nullptr);
        set->m_bImageChanged[k] = true;
        wxRemoveFile(file);
    }
}

void CCoin1Page::ApplyProductFields(const itemeditor::ProductLookupFields& fields) {
    CCollectApp& app = m_sheet.App();
    // The columns go where the save takes them from: a stored item's working copy.
    CItemsSet& item = m_sheet.GetItemTarget();
    if (fields.description)
        TextField(this, IDC_DESCRIPTION)->SetValue(*fields.description);
    if (fields.manufacturer) {
        ILookupCombo& makers = m_combos.Combo(IDC_MANUFACTURER);
        if (const int index = makers.FindStringExact(*fields.manufacturer); index >= 0)
            makers.SetCurSel(index);
        else if (*fields.manufacturer != "null")
            m_combos.Box(IDC_MANUFACTURER)->SetValue(*fields.manufacturer);
    }
    if (fields.comments)
        item.m_Comments = *fields.comments;
    if (fields.asin) {
        const int marketplace = app.GetAmazonDomain();
        long linkId = 0;
        // The link waits under the new-record parent until the save gives it to the item.
        if (app.AddLinkAttachment(online::GetAmazonLinkCaption(marketplace),
                                  online::GetAmazonProductUrlPrefix(marketplace) + *fields.asin,
                                  m_sheet.GetItemSet(), linkId))
            m_sheet.AddNewAttachmentId(linkId);
        item.m_ASIN = fields.asin->Left(kAsinChars);
    }
    if (fields.madeOf)
        item.m_MadeOf = fields.madeOf->Left(kMadeOfChars);
    if (fields.brand)
        TextField(this, IDC_BRAND)->SetValue(*fields.brand);
    if (fields.yearMade)
        item.m_YearMade = fields.yearMade->Left(kYearMadeChars);
    if (fields.model)
        TextField(this, IDC_MODEL)->SetValue(*fields.model);
    if (fields.color)
        item.m_Color = *fields.color;
    if (fields.author)
        item.m_Author = *fields.author;
    if (fields.size)
        item.m_Size = *fields.size;
    if (fields.category)
        m_combos.SelectByText(IDC_CATEGORY, *fields.category);
}

void CCoin1Page::ResetAfterNotFound() {
    // The cue and the sound tell it; the toolkit's flash of a window (its urgency request)
    // brings a dialog down on this platform.
    wxTextCtrl* barcode = TextField(this, IDC_BARCODE);
    barcode->SetFocus();
    barcode->SetHint("<< Not Found >>");
    const wxString sound = CAppCore::GetProgramFolder() + "/drumhit2.wav";
    if (wxFileExists(sound)) {
        wxSound drum(sound);
        if (drum.IsOk())
            drum.Play(wxSOUND_ASYNC);
    }
    for (int id : {IDC_CATEGORY, IDC_MANUFACTURER}) {
        m_combos.Combo(id).SetCurSel(-1);
        m_combos.Box(id)->SetValue(wxString());
    }
    TextField(this, IDC_BRAND)->SetValue(wxString());
    // A new item's pictures are those of this sheet; a stored item keeps its own files.
    if (CItemsSet* set = m_sheet.GetItemSet(); set && !m_sheet.IsExistingRecord())
        set->ReleaseImages();
    TextField(this, IDC_DESCRIPTION)->SetValue(wxString());
}
