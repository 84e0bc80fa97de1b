// The checks a placeable Windows metafile passes before GDI plays it
// (both builds): the placeable header with its checksum and a picture
// frame, the metafile header, then every record walked within the bytes
// the header claims up to the end record. Escape records (0x0626), which
// hand raw data to a device driver, are refused.
#pragma once

#include "AfxTypes.h"

#include <cstddef>

struct MetafileInfo
{
    int left, top, right, bottom; // the picture frame, in metafile units
    int unitsPerInch;
    size_t offset, size;          // the metafile after the placeable header, through its end record
};

bool WalkPlaceableMetafile(const BYTE* data, size_t size, MetafileInfo& info);
