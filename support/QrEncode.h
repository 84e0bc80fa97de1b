// QR Code symbols (model 2, versions 1 to 40) of a byte string: the whole
// string as one byte-mode segment, Reed-Solomon blocks, the eight masks and
// the format and version bits as ISO/IEC 18004 lays them out. Portable; the
// table pane draws the module matrix itself.
#pragma once

#include <cstddef>
#include <vector>

enum QrLevel { QR_LEVEL_L, QR_LEVEL_M, QR_LEVEL_Q, QR_LEVEL_H };

enum {
    QR_MIN_VERSION = 1,
    QR_MAX_VERSION = 40,
    QR_AUTO_MASK = -1, // the mask of least penalty
};

struct QrSymbol {
    int nVersion = 0;
    int nWidth = 0; // modules per side: 17 + 4 x version
    int nMask = -1;
    QrLevel level = QR_LEVEL_L;
    // nWidth x nWidth bytes, top row first; 1 dark, 0 light.
    std::vector<unsigned char> modules;

    bool IsDark(int x, int y) const { return modules[static_cast<size_t>(y) * nWidth + x] != 0; }
};

// The most bytes one byte-mode segment holds in that version and level;
// 0 outside versions 1 to 40.
int QrByteCapacity(int nVersion, QrLevel level);

// Encodes nLength bytes in the least version at or above nMinVersion (0
// counts as 1) that holds them. nMask 0-7 forces that mask. False, with the
// symbol cleared, for an empty text, one that even version 40 cannot hold,
// a version outside 0-40, a bad level or mask.
bool QrEncodeBytes(const void* pData, size_t nLength, int nMinVersion, QrLevel level,
                   QrSymbol* pSymbol, int nMask = QR_AUTO_MASK);

