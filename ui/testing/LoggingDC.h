#pragma once

// A device context for tests that draws nothing and logs every call that reaches its
// implementation, with its arguments, one line per call ("DrawLine(1, 2, 3, 4)"), so a test
// can check exact call sequences without reading pixels. Text is measured as 7 pixels per
// character (or as SetCharWidth says) and 13 pixels high (3 of them below the base line);
// the page is 1000 x 1000 pixels at 96 pixels per inch unless another resolution is given.
// It needs no display.

#include <wx/dc.h>

#include <ostream>
#include <vector>

class LoggingDC : public wxDC
{
public:
    LoggingDC();
    // Reports the given resolution instead, as a printer or a high-density screen would.
    explicit LoggingDC(const wxSize& pixelsPerInch);

    const std::vector<wxString>& Calls() const;
    // The calls whose line starts with the prefix, in order.
    std::vector<wxString> CallsStartingWith(const wxString& prefix) const;
    void ClearCalls();
    // Every character measures this wide from now on (7 at first).
    void SetCharWidth(int width);
    // While off, calls keep their effect on the DC's state but are not logged (benchmarks
    // measure the caller, not the log).
    void SetLogging(bool on);
    // From now on a logged call whose line starts with the prefix throws std::runtime_error
    // once it is logged, as a drawing that fails half-way would; an empty prefix stops it.
    void ThrowOn(const wxString& prefix);
};

// Test failures show a logged call as its text, not as a list of characters.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
