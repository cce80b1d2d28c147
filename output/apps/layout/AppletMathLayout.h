#pragma once

// The app formula layout that typeset expressions of exported apps call (AppletMathExpression.h):
// the target's math canvas, a display system over it holding the formula's font before any
// glyph is measured, and the symbolic layout's three passes. The output layer registers it at
// start-up.

// Registers the layer's one instance; called by StartOutput.
void RegisterAppletMathLayout();
