// CPoint, CSize and CRect: value types over POINT, SIZE and RECT with the
// MFC member names. Header only and portable: the host build gets the three
// structs here, the win32 build takes them from <windows.h>.
#pragma once

#include "AfxTypes.h"

#ifndef _WIN32
// Adds arithmetic, comparison and set operations to the plain Win32 structs without adding data
// members or virtual functions, so an object can be used wherever its base struct is expected.
// CPoint and CSize convert into each other, and the CPoint members that mention SIZE or CSize are
// defined after CSize because one of them returns it by value. CRect builds on both: it exposes
// its corners as CPoint references and its extent as a CSize. Its in-place methods do the work,
// and the binary operators call them on a copy or a fresh result.
struct tagPOINT { LONG x; LONG y; };
struct tagSIZE { LONG cx; LONG cy; };
struct tagRECT { LONG left; LONG top; LONG right; LONG bottom; };
typedef tagPOINT POINT;
typedef tagSIZE SIZE;
typedef tagRECT RECT;
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
#endif

class CSize;
class CRect;

class CPoint : public tagPOINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT pt) { x = pt.x; y = pt.y; }
    inline CPoint(SIZE sz);
#ifdef _WIN32
    // Packed coordinates as in a mouse message's lParam (signed 16 bits each).
    explicit CPoint(LPARAM packed)
    {
        // The cast to short restores the sign: a low word of 0xFFF6 becomes -10, where the masked
        // value alone would be 65526. Negative coordinates occur when the mouse is captured or a
        // monitor lies left of or above the primary one.
        x = static_cast<short>(packed & 0xFFFF);
        y = static_cast<short>((packed >> 16) & 0xFFFF);
    }
#endif

    void Offset(int dx, int dy) { x += dx; y += dy; }
    inline void Offset(POINT pt);
    inline void Offset(SIZE sz);
    void SetPoint(int X, int Y) { x = X; y = Y; }

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    inline CPoint& operator+=(SIZE sz);
    inline CPoint& operator-=(SIZE sz);
    CPoint& operator+=(POINT pt) { x += pt.x; y += pt.y; return *this; }
    CPoint& operator-=(POINT pt) { x -= pt.x; y -= pt.y; return *this; }
    inline CPoint operator+(SIZE sz) const;
    inline CPoint operator-(SIZE sz) const;
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // The difference of two points is a distance, hence a CSize: (10,8) - (4,3) gives (6,5).
    // Subtracting a SIZE moves the point and stays a CPoint.
    inline CSize operator-(POINT pt) const;
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CSize : public tagSIZE {
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE sz) { cx = sz.cx; cy = sz.cy; }
    CSize(POINT pt) { cx = pt.x; cy = pt.y; }

    void SetSize(int CX, int CY) { cx = CX; cy = CY; }
    bool operator==(SIZE sz) const { return cx == sz.cx && cy == sz.cy; }
    bool operator!=(SIZE sz) const { return !(*this == sz); }
    CSize& operator+=(SIZE sz) { cx += sz.cx; cy += sz.cy; return *this; }
    CSize& operator-=(SIZE sz) { cx -= sz.cx; cy -= sz.cy; return *this; }
    CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
    CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

inline CPoint::CPoint(SIZE sz) { x = sz.cx; y = sz.cy; }
inline void CPoint::Offset(POINT pt) { x += pt.x; y += pt.y; }
inline void CPoint::Offset(SIZE sz) { x += sz.cx; y += sz.cy; }
inline CPoint& CPoint::operator+=(SIZE sz) { x += sz.cx; y += sz.cy; return *this; }
inline CPoint& CPoint::operator-=(SIZE sz) { x -= sz.cx; y -= sz.cy; return *this; }
inline CPoint CPoint::operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
inline CPoint CPoint::operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }
inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }

// The rectangle rules are Win32's: right and bottom are exclusive, a
// rectangle with no area is empty, and the set operations on empty input
// give an empty result (all zero) with FALSE.
class CRect : public tagRECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rc) { left = rc.left; top = rc.top; right = rc.right; bottom = rc.bottom; }
    // prc is dereferenced, so it must point to a valid RECT.
    CRect(const RECT* prc) { *this = *prc; }
    // Adding the size to the origin gives the exclusive edges: point (10,20) with size (30,40)
    // becomes (10,20,40,60).
    CRect(POINT pt, SIZE sz) { left = pt.x; top = pt.y; right = pt.x + sz.cx; bottom = pt.y + sz.cy; }
    // The corners are stored as given. If they may be in the wrong order, as after a drag up or
    // left, call NormalizeRect afterwards.
    CRect(POINT topLeft, POINT bottomRight)
    {
        left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
    }

    // Negative while left is greater than right; NormalizeRect makes it positive.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Relies on left and top lying next to each other exactly like x and y, so CPoint must not
    // gain fields or virtual functions. The reference aliases the rectangle: writing through it
    // moves this corner alone and so changes the size.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division rounds toward zero: edges 1 and 4 give 2, edges -4 and -1 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // The pointer is to this object, so an API that fills a RECT writes straight into it.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    // A rectangle with swapped edges counts as empty too: (30,0,10,5) is empty until normalized.
    BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    // Stricter than empty: (5,5,5,5) is empty but not null.
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // In (0,0,10,10) the point (9,9) is inside and (10,9) is not, so rectangles that share an edge
    // never both claim a point.
    BOOL PtInRect(POINT pt) const
    {
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }
    BOOL EqualRect(const RECT* prc) const
    {
        return left == prc->left && top == prc->top && right == prc->right && bottom == prc->bottom;
    }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void CopyRect(const RECT* prc) { *this = *prc; }
    // Each axis is swapped on its own: (30,5,10,20) becomes (10,5,30,20).
    void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
    // The offsets are computed from the old corner before anything moves, so width and height are
    // kept.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    // Both sides move, so the width grows by twice dx: (10,10,20,20) inflated by 3 and 2 becomes
    // (7,8,23,22). Negative values shrink, and may push the edges past each other.
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(SIZE sz) { InflateRect(sz.cx, sz.cy); }
    // The four fields of prc are margins for the four sides, not a position.
    void InflateRect(const RECT* prc)
    {
        left -= prc->left; top -= prc->top; right += prc->right; bottom += prc->bottom;
    }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE sz) { InflateRect(-sz.cx, -sz.cy); }
    void DeflateRect(const RECT* prc)
    {
        left += prc->left; top += prc->top; right -= prc->right; bottom -= prc->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }

    BOOL IntersectRect(const RECT* a, const RECT* b)
    {
        // The edges are gathered in locals because a or b may be this object, as in operator&=.
        // Rectangles that only touch, such as (0,0,10,10) and (10,0,20,10), give l = r = 10 and
        // count as not overlapping.
        LONG l = a->left > b->left ? a->left : b->left;
        LONG t = a->top > b->top ? a->top : b->top;
        LONG r = a->right < b->right ? a->right : b->right;
        LONG bt = a->bottom < b->bottom ? a->bottom : b->bottom;
        if (l >= r || t >= bt) {
            SetRectEmpty();
            return FALSE;
        }
        SetRect(l, t, r, bt);
        return TRUE;
    }
    BOOL UnionRect(const RECT* a, const RECT* b)
    {
        // Copies, because operator|= passes this object as a and the writes below would change the
        // input.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) {
            if (rb.IsRectEmpty()) {
                SetRectEmpty();
                return FALSE;
            }
            *this = rb;
            return TRUE;
        }
        if (rb.IsRectEmpty()) {
            *this = ra;
            return TRUE;
        }
        // The bounding box may cover area that is in neither input: (0,0,10,10) and (20,5,30,15)
        // give (0,0,30,15). Empty inputs were handled above so that their coordinates cannot
        // stretch it.
        SetRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
                ra.right > rb.right ? ra.right : rb.right,
                ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
        return TRUE;
    }

    CRect& operator=(const RECT& rc)
    {
        left = rc.left; top = rc.top; right = rc.right; bottom = rc.bottom;
        return *this;
    }
    // Compares the coordinates, so two empty rectangles at different places are unequal.
    bool operator==(const RECT& rc) const { return EqualRect(&rc) != 0; }
    bool operator!=(const RECT& rc) const { return !EqualRect(&rc); }
    void operator+=(POINT pt) { OffsetRect(pt.x, pt.y); }
    void operator+=(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
    void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
    void operator-=(SIZE sz) { OffsetRect(-sz.cx, -sz.cy); }
    // The BOOL result is dropped; test IsRectEmpty afterwards to learn whether anything
    // overlapped.
    void operator&=(const RECT& rc) { IntersectRect(this, &rc); }
    void operator|=(const RECT& rc) { UnionRect(this, &rc); }
    CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt.x, pt.y); return r; }
    CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    CRect operator+(SIZE sz) const { CRect r(*this); r.OffsetRect(sz.cx, sz.cy); return r; }
    CRect operator-(SIZE sz) const { CRect r(*this); r.OffsetRect(-sz.cx, -sz.cy); return r; }
    CRect operator&(const RECT& rc) const { CRect r; r.IntersectRect(this, &rc); return r; }
    CRect operator|(const RECT& rc) const { CRect r; r.UnionRect(this, &rc); return r; }
};
