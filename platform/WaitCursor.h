// CWaitCursor: the wait cursor for the object's lifetime, counted through
// the application so nested waits restore the cursor only at the end.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    // Shows the wait cursor again, after something (a message box) reset it.
    void Restore();

private:
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
