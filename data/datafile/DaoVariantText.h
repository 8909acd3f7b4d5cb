#pragma once
// The text of a record-set field value as the program shows it in messages and lists of
// values: numbers, money and dates in the user's locale, other kinds by their type name.
#include "platform/ole/OleVariant.h"

#include <wx/string.h>

wxString DaoVariantToText(const COleVariant& value);
