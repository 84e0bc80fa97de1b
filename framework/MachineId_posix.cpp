// The host build has no adapter reader: the id always comes from gmrl.ini,
// which lives in the program folder there.
#include "MachineId.h"

#include "ZflSystem.h"

BOOL ReadSystemAdapters(std::vector<AdapterAddress>& adapters)
{
    adapters.clear();
    return FALSE;
}

CString GetSystemIniPath()
{
    CString strPath(ZflGetProgramFolder());
    strPath += "gmrl.ini";
    return strPath;
}
