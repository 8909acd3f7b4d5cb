#pragma once
// Record binding of the report path: a class derived from CADORecordBinding answers a table of
// ADO_BINDING_ENTRY rows, each naming a column of the result by name and the buffer that
// receives its value on every move of the record set it is bound to (CADORecordset::BindRecord).
//
// Buffers: adInteger a 32-bit integer, adDate an OLE date number, adCurrency a 64-bit count of
// 1/10,000 units, adBoolean a 16-bit 0 or -1, adVarWChar and adLongVarWChar an array of UTF-16
// units whose size in bytes the entry gives. A text always ends in a 0 unit, so a buffer of B
// bytes holds at most B / 2 - 1 units; a longer text is cut to that and its status says
// truncated. A Null column empties the buffer (empty text, 0) and its status says Null. The
// modify flag tells whether the column could be written back through the binding; the program
// only reads.
#include <cstddef>
#include <cstdint>
#include <wx/string.h>

enum AdoDataType : int {
    adEmpty = 0,
    adInteger = 3,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adVarWChar = 202,
    adLongVarWChar = 203,
};

// The status word of a bound field after a fill.
enum AdoFieldStatus : std::uint32_t {
    adFldOK = 0,
    adFldCantConvertValue = 2,
    adFldNull = 3,
    adFldTruncated = 4,
    adFldDataOverflow = 6,
};

struct ADO_BINDING_ENTRY {
    const char* columnName = nullptr; // null in the entry that closes the table
    int dataType = adEmpty;
    void* buffer = nullptr;
    std::size_t bufferBytes = 0; // the size of the buffer in bytes
    std::uint32_t* status = nullptr;
    bool modify = false;
};

class CADORecordBinding {
public:
    virtual ~CADORecordBinding() = default;
    // The table of entries, closed by an all-zero entry. It must stay valid while bound.
    virtual const ADO_BINDING_ENTRY* GetADOBindingEntries() = 0;
};

// Entries of the buffer kinds.
ADO_BINDING_ENTRY AdoBindInteger(const char* column, std::int32_t& buffer, std::uint32_t& status,
                                 bool modify);
ADO_BINDING_ENTRY AdoBindDate(const char* column, double& buffer, std::uint32_t& status, bool modify);
ADO_BINDING_ENTRY AdoBindCurrency(const char* column, std::int64_t& buffer, std::uint32_t& status,
                                  bool modify);
ADO_BINDING_ENTRY AdoBindBoolean(const char* column, std::int16_t& buffer, std::uint32_t& status,
                                 bool modify);
ADO_BINDING_ENTRY AdoBindText(const char* column, int dataType, char16_t* buffer, std::size_t bytes,
                              std::uint32_t& status, bool modify);
template <std::size_t Units>
ADO_BINDING_ENTRY AdoBindVarWChar(const char* column, char16_t (&buffer)[Units], std::uint32_t& status,
                                  bool modify) {
    return AdoBindText(column, adVarWChar, buffer, Units * sizeof(char16_t), status, modify);
}
template <std::size_t Units>
ADO_BINDING_ENTRY AdoBindLongVarWChar(const char* column, char16_t (&buffer)[Units], std::uint32_t& status,
                                      bool modify) {
    return AdoBindText(column, adLongVarWChar, buffer, Units * sizeof(char16_t), status, modify);
}

// The text of a 0-terminated UTF-16 buffer.
wxString AdoBufferText(const char16_t* buffer);
// Copies `text` into a buffer of `bytes` bytes, cut to fit with its ending 0 and never between
// the two halves of a surrogate pair; true when it had to be cut.
bool CopyToAdoBuffer(const wxString& text, char16_t* buffer, std::size_t bytes);
