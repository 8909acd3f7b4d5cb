#pragma once
// CColumnInfo: one column that a list can show: its heading (a caption id the user may rename),
// width in pixels, column id (the FieldCode by which record sets name and write the column),
// sort state (0 none, 1 ascending, 2 descending), the sort state it takes when it becomes the
// sort column, the SQL text that names it in a list query and the name of its value in the report
// library. The column manager owns every definition; lists hold either the master table's own
// definitions (shared, one width and sort state for all) or copies. Definitions are serialised in
// the column-settings file under the class name "CColumnInfo", schema 0x10.
#include "domain/columns/ColumnControls.h"
#include "domain/columns/ColumnLayoutHost.h"
#include "platform/archive/Archive.h"

#include <cstdint>
#include <memory>
#include <wx/string.h>

class CDisplayRecord;

class CColumnInfo : public archive::Serializable {
public:
    static constexpr std::uint16_t kSchema = 0x10;
    static constexpr std::uint16_t kAssetNumberColumn = 61;

    // Everything zero, both texts empty.
    CColumnInfo() = default;
    CColumnInfo(std::uint16_t headingId, std::uint16_t width, std::uint16_t columnId, const wxString& field,
                const wxString& reportVariable, std::uint16_t defaultSortOrder, std::uint16_t sortState);
    // A copy carries every stored field of its source, the report variable included, so that a
    // report built from copied columns names the same fields as one built from the master's.
    CColumnInfo(const CColumnInfo& other);
    CColumnInfo& operator=(const CColumnInfo&) = delete;
    ~CColumnInfo() override;

    // Copies every stored field; answers this definition.
    CColumnInfo& CopyFrom(const CColumnInfo& source);

    // " ORDER BY " and the keys that sort a list by this column; `record` may be null.
    wxString GetOrderBy(CDisplayRecord* record) const;
    // 1 becomes 2, every other state 1.
    void ToggleSortOrder();
    // The user's caption of the heading id as the host gives it (the label without blanks when
    // the user gave none).
    wxString GetCaption(ColumnLayoutHost& host = DefaultColumnLayoutHost()) const;
    // Adds a row for this definition to a fields-to-print list: the width as its text, the
    // caption in column 1 and the definition as its data; index -1 adds it after the last row.
    void InsertIntoList(int index, IColumnRowList& list, ColumnLayoutHost& host = DefaultColumnLayoutHost());

    std::uint16_t GetHeadingId() const { return m_nHeadingId; }
    std::uint16_t GetWidth() const { return m_nWidth; }
    void SetWidth(std::uint16_t width) { m_nWidth = width; }
    std::uint16_t GetColumnId() const { return m_nColumnId; }
    std::uint16_t GetSortState() const { return m_nSortState; }
    void SetSortState(std::uint16_t state) { m_nSortState = state; }
    std::uint16_t GetDefaultSortOrder() const { return m_nDefaultSortOrder; }
    wxString GetFieldName() const { return m_strField; }
    wxString GetReportVariable() const { return m_strReportVariable; }
    void SetReportVariable(const wxString& name) { m_strReportVariable = name; }
    // The width times the factor in single precision, the fraction dropped.
    std::uint16_t GetScaledWidth(float factor) const;

    // Archive support.
    static const archive::RuntimeClass& GetThisClass();
    static std::unique_ptr<archive::Serializable> CreateObject();
    const archive::RuntimeClass& GetRuntimeClass() const override;
    void Serialize(archive::Archive& ar) override;

private:
    std::uint16_t m_nHeadingId = 0;
    std::uint16_t m_nWidth = 0;
    std::uint16_t m_nColumnId = 0;
    std::uint16_t m_nSortState = 0;
    std::uint16_t m_nDefaultSortOrder = 0;
    std::uint16_t m_nReserved = 0;
    std::int32_t m_lReserved1 = 0;
    std::int32_t m_lReserved2 = 0;
    std::int32_t m_lReserved3 = 0;
    wxString m_strField;
    wxString m_strReportVariable;
};
