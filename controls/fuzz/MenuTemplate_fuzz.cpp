// Menu templates over arbitrary bytes: the reader stays within the template,
// every item it answers lies at a depth the template opened, and what it
// reads aligns as the accelerators are padded.
#include "MenuMetrics.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In a block of its own size, so a read past the template is seen.
    std::vector<uint8_t> copy(data, data + size);
    std::vector<MenuTemplateItem> items;
    if (!MenuParseTemplate(copy.empty() ? nullptr : copy.data(), copy.size(), items))
        return 0;
    if (items.empty() || items[0].nDepth != 0)
        std::abort();
    std::vector<std::u16string> texts;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].nDepth < 0 || (i > 0 && items[i].nDepth > items[i - 1].nDepth + 1))
            std::abort();
        texts.push_back(items[i].strText);
    }
    MenuAlignAccelerators(texts, [](const std::u16string& s) { return static_cast<int>(s.size()) * 7; });
    return 0;
}
