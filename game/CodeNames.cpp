#include "CodeNames.h"

#include <cstring>

namespace {

// Ten figures of myth and the classical novels, then the Three Kingdoms,
// with the agent at 18.
const char* const kNames[kCodeNameCount] = {
    "孙悟空", "猪八戒", "沙和尚", "唐三藏", "哪吒", "二郎神", "嫦娥", "后羿", "女娲", "姜子牙",
    "刘备",   "关羽",   "张飞",   "诸葛亮", "曹操", "孙权",   "赵云", "周瑜", "007",  "吕布",
};

} // namespace

void FillCodenames(char aNames[kCodeNameCount][kCodeNameSize])
{
    static const char kPrefix[] = "代号:";
    for (int i = 0; i < kCodeNameCount; ++i) {
        std::memset(aNames[i], 0, kCodeNameSize);
        std::strncpy(aNames[i], kPrefix, kCodeNameSize - 1);
        std::strncat(aNames[i], kNames[i], kCodeNameSize - 1 - std::strlen(aNames[i]));
    }
}
