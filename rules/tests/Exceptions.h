// The one reviewed list of places where the engine deliberately answers
// otherwise than the plain rules that the reference recogniser follows.
// Every row names its reason; a row that no longer matches anything in the
// sweep is reported so that the list stays short and true.
#pragma once

#include "Reference.h"

namespace ref {

struct Exception {
    const char* name;
    const char* reason;
    // True when the engine's answer for these cards is the documented one.
    bool (*matches)(int nRoomOptions, const Counts& cards, const Play& reference, const Play& engine);
};

extern const Exception kExceptions[];
extern const int kExceptionCount;

// The row that accepts the difference, or -1 when none does.
int FindException(int nRoomOptions, const Counts& cards, const Play& reference, const Play& engine);

}  // namespace ref
