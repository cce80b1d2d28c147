#pragma once

// The texts the copy and copy-as commands put on the clipboard: the result of the first
// selected item that has one, in one of twenty-three syntaxes (0 MathML with presentation and
// content markup, 1 content MathML, 2 presentation MathML, 3 to 5 TeX in its Wikipedia, inline
// and standalone styles, 6 Mathematica, 7 Maple, 8 Derive, 9 MuPAD, 10 Maxima, 11 TI-Nspire
// input, 12 the program's own linear syntax, and the functions 13 C, 14 C++, 15 Java,
// 16 JavaScript, 17 ActionScript, 18 C#, 19 Lua, 20 VBA, 21 VB.NET, 22 Matlab, named after the
// result). The item visited first in the document's storage order wins, not the one selected
// first; a result still pending gives no text. Main thread only.

#include "ui/view/ktClipboardServices.h"

class ktResult;

class ktExpressionTexts : public ktCopyTextSource
{
public:
    wxString MakeText(ktDoc& document, int format) override;
    // The text of the result in the syntax; empty for a result with no value yet or a format
    // outside 0 to 22. A numeric result (numeric) is written as the number it shows.
    static wxString ResultText(const ktResult& result, int format, bool numeric = false);
};

// Registers the program's one text source with the drawing view; a second call changes
// nothing.
void StartExpressionTexts();
