#pragma once
// Conversions between the date pickers' dates and OLE dates.
#include "platform/ole/OleDateTime.h"

#include <wx/datetime.h>

// An OLE date that is not valid gives wxInvalidDateTime, and back.
wxDateTime ToWxDate(const COleDateTime& value);
COleDateTime FromWxDate(const wxDateTime& value);
