// A stand-in "iexplore.exe": placed in the client's folder, where the
// shell's "iexplore" finds it first, it appends its command line (without
// its own name) as one line to iexplore.txt beside it and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The arguments after the program's name, which may be quoted.
const char* Arguments(const char* pszLine)
{
    const char* p = pszLine;
    if (*p == '"') {
        p = std::strchr(p + 1, '"');
        p = p ? p + 1 : pszLine + std::strlen(pszLine);
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path);
    file = file.substr(0, file.find_last_of("\\/") + 1) + "iexplore.txt";
    if (FILE* f = std::fopen(file.c_str(), "ab")) {
        std::fprintf(f, "%s\n", Arguments(GetCommandLineA()));
        std::fclose(f);
    }
    return 0;
}
