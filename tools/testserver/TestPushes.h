// The notifications the test server pushes by name: one layout per
// notification the client handles (its id, its size and its named fields
// with their offsets), and the builder that turns "field=value" words into
// a body. Values are decimal ints, comma lists for int arrays, texts with
// %XX escapes (a text that fills its field gets no zero), and players as
// user/chair/name lists; int@OFFSET=V and hex@OFFSET=HEX write anywhere,
// len=N cuts or zero-extends the body. Unnamed fields stay zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PushField {
    enum Kind { INT, INTS, TEXT, PLAYERS };
    const char* pszName;
    int nOffset;
    Kind kind;
    // INTS: ints; TEXT: bytes (-1: up to the body's end, which grows to
    // hold the text and its zero); PLAYERS: entries.
    int nSize;
};

struct PushLayout {
    const char* pszName;
    int nId;
    int nSize; // the body's size before open texts and players grow it
    std::vector<PushField> fields;
};

// Every layout, in the order of their ids.
const std::vector<PushLayout>& PushLayouts();
// The layout of a name, null for none.
const PushLayout* FindPushLayout(const std::string& strName);

// Builds the body from "name=value" words; false with a reason for an
// unknown field or a bad value.
bool BuildPushBody(const PushLayout& layout, const std::vector<std::string>& assignments,
                   std::vector<uint8_t>& body, std::string& strError);

// %XX escapes turned into their bytes, everything else as it stands;
// false for a broken escape.
bool UnescapeText(const std::string& s, std::string& out);
