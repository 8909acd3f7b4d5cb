#pragma once
// The item's picture file names: they are below the records (db/ItemPictureNames.h), where the
// picture code finds them too.
#include "db/ItemPictureNames.h"
