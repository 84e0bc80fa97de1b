// The script compiler over arbitrary text: blocks, comments, statements and
// expressions.
#include "ScriptHost.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScriptHost host;
    host.CompileScriptText(CScriptValue(reinterpret_cast<const char*>(data), size));
    return 0;
}
