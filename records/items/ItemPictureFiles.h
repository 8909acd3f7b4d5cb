#pragma once
// The item's picture file names: they are below the records (data/datafile/ItemPictureNames.h), where the
// picture code finds them too.
#include "data/datafile/ItemPictureNames.h"
