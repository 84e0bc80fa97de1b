// Card sets written as text for the rules tests: "3 3 4 10 J Q K A 2 SJ BJ".
// Each name takes the next unused copy of that face, so a set never holds
// one id twice; "x" stands for the filler -1.
#pragma once

#include "RulesTypes.h"

#include <sstream>
#include <string>
#include <vector>

namespace cardtext {

inline int FaceOf(const std::string& name)
{
    static const char* const names[] = {"3", "4", "5", "6", "7", "8", "9",
                                        "10", "J", "Q", "K", "A", "2"};
    for (int i = 0; i < 13; ++i)
        if (name == names[i])
            return i + 1;
    return 0;
}

// Ids of the named cards, in the order given.
inline std::vector<int> Ids(const std::string& text)
{
    std::vector<int> ids;
    std::vector<int> used(CARD_COUNT, 0);
    std::istringstream in(text);
    std::string name;
    while (in >> name) {
        if (name == "x") {
            ids.push_back(INVALID_OBJECT_ID);
            continue;
        }
        int found = INVALID_OBJECT_ID;
        for (int id = 0; id < CARD_COUNT && found < 0; ++id) {
            if (used[id])
                continue;
            const bool joker = id >= 104;
            if ((name == "SJ" && joker && id % 2 == 0) || (name == "BJ" && joker && id % 2 == 1) ||
                (!joker && FaceOf(name) == id % 13 + 1))
                found = id;
        }
        if (found >= 0)
            used[found] = 1;
        ids.push_back(found);
    }
    return ids;
}

// The named cards in an array of n entries filled up with -1.
inline std::vector<int> List(const std::string& text, int n = HAND_SIZE)
{
    std::vector<int> ids = Ids(text);
    if (static_cast<int>(ids.size()) < n)
        ids.resize(n, INVALID_OBJECT_ID);
    return ids;
}

} // namespace cardtext
