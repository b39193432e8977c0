#pragma once

namespace orvalen {

// Keeps `latest` (a window class's global, such as Form1) pointing at the
// newest window of that class while it lives, and empties it when that window
// goes; an older window going leaves it alone. A window class takes this as
// a second base, after its QWidget one.
template <class Form, Form*& latest>
class LatestWindow {
protected:
    explicit LatestWindow(Form* self) : m_self(self) { latest = self; }
    ~LatestWindow()
    {
        if (latest == m_self)
            latest = nullptr;
    }

    LatestWindow(const LatestWindow&) = delete;
    LatestWindow& operator=(const LatestWindow&) = delete;

private:
    // Kept rather than worked out from `this` again, which by then would
    // point into a window already partly destroyed.
    Form* const m_self;
};

} // namespace orvalen
