#pragma once

// The questions asked before a new locus, envelope or function is made: the driving variable
// and its range for a locus, the same and a step count for an envelope, a curve type, its
// expressions and range for a function. Each lays out its own controls in the dialog class of
// its item (editing an existing item's domain is the dialogs' own business), runs it through
// the dialog seam (RunModal) and reads it back.
//
// Everything typed is untrusted: names and expressions go through the algebra parser, numbers
// must be finite constants (pi and the like allowed), ranges must run upwards and step counts
// be whole numbers from 1 to 200. While the user works, OK checks the texts and keeps the
// dialog open with the reason shown in it; after the dialog ends the texts are read again, so
// a dialog ended by other means (a test runner) is held to the same rules. Main thread only.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"

#include <wx/string.h>

class ktDoc;

struct ktLocusDomain
{
    SymScalar variable;
    KRReal start{0.0};
    KRReal end{0.0};
};

struct ktEnvelopeDomain
{
    SymScalar variable;
    KRReal start{0.0};
    KRReal end{0.0};
    int steps = 0;
};

struct ktFunctionDefinition
{
    // 0 y in X, 1 r in T (polar), 2 (x, y) in T (parametric).
    int type = 0;
    SymScalar first;
    SymScalar second;
    KRReal start{0.0};
    KRReal end{0.0};
};

// The fewest and most steps an envelope is drawn in.
inline constexpr int kFewestEnvelopeSteps = 1;
inline constexpr int kMostEnvelopeSteps = 200;

// The readers of the dialogs' texts: true with the values written, else false with the reason
// in message and the values left as they were.
bool ReadLocusDomain(const wxString& variable, const wxString& start, const wxString& end, ktLocusDomain& domain,
                     wxString& message);
bool ReadEnvelopeDomain(const wxString& variable, const wxString& start, const wxString& end,
                        const wxString& steps, ktEnvelopeDomain& domain, wxString& message);
// A cartesian function may have equal ends (it is then drawn across the view); the second
// expression is read only for a parametric curve.
bool ReadFunctionDefinition(int type, const wxString& first, const wxString& second, const wxString& start,
                            const wxString& end, ktFunctionDefinition& definition, wxString& message);

// Shows the dialog for the document; true only when it ended with OK and its texts are valid.
bool AskNewLocus(ktDoc& document, ktLocusDomain& domain);
bool AskNewEnvelope(ktDoc& document, ktEnvelopeDomain& domain);
bool AskNewFunction(ktDoc& document, ktFunctionDefinition& definition);

// Registers what the function, locus and envelope dialogs show when an existing item is
// edited (ktDomainDialogContent): its domain, the driving variable of a locus or an envelope
// and an envelope's step count, applied as one undoable edit. StartModes calls it.
void StartDomainDialogs();
