// Precompiled header shared by every target: wxBase headers and the standard library. No window
// headers here: their inline virtual tables would pull the GUI libraries into the non-GUI core.
#pragma once
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
