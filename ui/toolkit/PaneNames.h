#pragma once

// The names under which the main frame adds its docked panes. Layouts refer to panes by
// these names, so the frame, the built-in layouts and the menu commands that show and hide
// panes must all take them from here. Captions are their translations; the names themselves
// are never translated.

#include <array>

namespace PaneNames
{
inline constexpr const char* MainToolbar = "Main Toolbar";
inline constexpr const char* FrameNotebook = "FrameNotebook";
inline constexpr const char* Draw = "Draw";
inline constexpr const char* Constrain = "Constrain (Input)";
inline constexpr const char* Annotate = "Annotate";
inline constexpr const char* Construct = "Construct";
inline constexpr const char* Calculate = "Calculate (Output)";
inline constexpr const char* Symbols = "Symbols";
inline constexpr const char* AnnotationSymbols = "Annotation Symbols";
inline constexpr const char* Variables = "Variables";

// In the order the built-in layouts list them.
inline constexpr std::array<const char*, 10> All = {MainToolbar, FrameNotebook, Draw,    Constrain, Annotate,
                                                    Construct,   Calculate,     Symbols, AnnotationSymbols, Variables};
} // namespace PaneNames
