/*
 * Reads the date picture of the current C locale and widens its year, so "%d.%m.%y" becomes
 * "%d.%m.%Y"; a missing or empty picture becomes "%m/%d/%Y".
 */
#include "platform/ole/ShortDate.h"

#include <langinfo.h>

namespace ole {

std::string LocaleShortDatePicture() {
    const char* picture = nl_langinfo(D_FMT);
    return picture && *picture ? picture : "%m/%d/%Y";
}

std::string ShortDatePicture() {
    std::string picture = LocaleShortDatePicture();
    for (size_t at = picture.find("%y"); at != std::string::npos; at = picture.find("%y", at + 2))
        picture[at + 1] = 'Y';
    return picture;
}

} // namespace ole
