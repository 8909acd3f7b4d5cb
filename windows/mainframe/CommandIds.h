#pragma once
// The command ids as the toolkit sees them are shared with the controls' menus.
#include "platform/ui/wx/CommandIds.h"
