#pragma once

// The formats of the command script's "Print" element. A format comes from the script, so it
// is never handed to a printf-style function as it stands: it is read here first, and only a
// format of literal text ("%%" for a percent sign) with at most one conversion that fits the
// value is applied. The conversions are "%d" and "%i" for an integer, "%g", "%f" and "%e" for
// a real number, "%s" for a text, each with an optional width of at most kMaxWidth and the
// flags of its kind ("-" for a text; "-", "+", space, "0" and "#" for numbers); a real number
// may have a precision of at most kMaxPrecision. Length modifiers, "%n", "*" and every other
// conversion are refused. The text a format gives is logged as text, never as a format again.

#include <wx/string.h>

#include <cstdint>

struct ktPrintValue
{
    enum Kind
    {
        // No value: the format must hold no conversion.
        None,
        Integer,
        Real,
        Text
    };
    Kind kind = None;
    std::int64_t integer = 0;
    double real = 0.0;
    wxString text;
};

class ktScriptPrint
{
public:
    static constexpr int kMaxWidth = 64;
    static constexpr int kMaxPrecision = 64;

    // The format applied to the value, numbers written without the process locale. False,
    // with out unchanged and the reason in reason, when the format is refused.
    static bool Format(const wxString& format, const ktPrintValue& value, wxString& out, wxString& reason);

    // Writes the text to the standard error stream through a log target installed for this
    // one message, at the toolkit's message level; the previous target comes back after.
    static void Log(const wxString& text);
};
