// Names that must stay inside a folder: the file names a skin's ini gives,
// taken relative to the skin's folder.
#pragma once

#include "AfxString.h"

// TRUE when pszName (GBK) names something inside the folder it is taken
// relative to: not empty, not absolute, not UNC, no drive or stream colon,
// and no ".." that climbs above the folder. Path elements of dots alone other
// than "." and ".." are refused, as are those with blanks after "..", which
// Windows would read as "..".
BOOL AfxIsContainedName(LPCTSTR pszName);

// pszFolder (ending in a separator) + pszName when the name is contained;
// otherwise FALSE and an empty path.
BOOL AfxJoinContainedPath(LPCTSTR pszFolder, LPCTSTR pszName, CString& strPath);
