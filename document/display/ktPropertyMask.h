#pragma once

// The display-property flags and display kinds that every record, item and writer shares.
//
// A record says which of its properties it holds with a set of flags, one bit per property
// (bits 0 to 32); bits 33 to 43 belong to the output options the display-properties dialog
// edits beside a record, which a record never sets. The groups are unions of flags: the
// applicable-property masks are built from them, the document writer writes one element per
// group and items use the number-format group in their own applicable-property answers.
//
// A display kind (0 to 36) indexes the table of default records; every getter of a record
// names one.

#include <cstdint>

using ktPropertyMask = std::uint64_t;
using ktDisplayKind = int;

inline constexpr int kDisplayKindCount = 37;

namespace DisplayFlag
{
inline constexpr ktPropertyMask FillColour = ktPropertyMask{1} << 0;
inline constexpr ktPropertyMask FillStyle = ktPropertyMask{1} << 1;
inline constexpr ktPropertyMask LineColour = ktPropertyMask{1} << 2;
inline constexpr ktPropertyMask LineStyle = ktPropertyMask{1} << 3;
inline constexpr ktPropertyMask LineWidth = ktPropertyMask{1} << 4;
inline constexpr ktPropertyMask ArrowPlacement = ktPropertyMask{1} << 5;
inline constexpr ktPropertyMask ArrowheadStyle = ktPropertyMask{1} << 6;
inline constexpr ktPropertyMask PointColour = ktPropertyMask{1} << 7;
inline constexpr ktPropertyMask PointSize = ktPropertyMask{1} << 8;
inline constexpr ktPropertyMask TextColour = ktPropertyMask{1} << 9;
inline constexpr ktPropertyMask TextFont = ktPropertyMask{1} << 10;
inline constexpr ktPropertyMask Visible = ktPropertyMask{1} << 11;
inline constexpr ktPropertyMask VisibleCondition = ktPropertyMask{1} << 12;
inline constexpr ktPropertyMask AxisSubdivisions = ktPropertyMask{1} << 13;
inline constexpr ktPropertyMask AngleMode = ktPropertyMask{1} << 14;
inline constexpr ktPropertyMask LineEquationStyle = ktPropertyMask{1} << 15;
inline constexpr ktPropertyMask Pinned = ktPropertyMask{1} << 16;
inline constexpr ktPropertyMask IntVarComplexity = ktPropertyMask{1} << 17;
inline constexpr ktPropertyMask DecimalDigits = ktPropertyMask{1} << 18;
inline constexpr ktPropertyMask AngleDegrees = ktPropertyMask{1} << 19;
inline constexpr ktPropertyMask Transparency = ktPropertyMask{1} << 20;
inline constexpr ktPropertyMask HideDuringDrag = ktPropertyMask{1} << 21;
inline constexpr ktPropertyMask Permanent = ktPropertyMask{1} << 22;
inline constexpr ktPropertyMask PlotProperties = ktPropertyMask{1} << 23;
inline constexpr ktPropertyMask TableProperties = ktPropertyMask{1} << 24;
inline constexpr ktPropertyMask Smartboard = ktPropertyMask{1} << 25;
inline constexpr ktPropertyMask TicCount = ktPropertyMask{1} << 26;
inline constexpr ktPropertyMask HideSymbol = ktPropertyMask{1} << 27;
inline constexpr ktPropertyMask ShowArrowheads = ktPropertyMask{1} << 28;
inline constexpr ktPropertyMask AngleCongruenceStyle = ktPropertyMask{1} << 29;
inline constexpr ktPropertyMask AxisUnits = ktPropertyMask{1} << 30;
inline constexpr ktPropertyMask AxisLabels = ktPropertyMask{1} << 31;
inline constexpr ktPropertyMask PrecisionType = ktPropertyMask{1} << 32;

// Every bit a record may set, and the 44 bits the flag set spans.
inline constexpr ktPropertyMask AllRecordFlags = (ktPropertyMask{1} << 33) - 1;
inline constexpr ktPropertyMask AllBits = (ktPropertyMask{1} << 44) - 1;

inline constexpr ktPropertyMask FillGroup = FillColour | FillStyle | Transparency;
inline constexpr ktPropertyMask LineGroup = LineColour | LineStyle | LineWidth;
inline constexpr ktPropertyMask ArrowGroup = ArrowPlacement | ArrowheadStyle | ShowArrowheads;
inline constexpr ktPropertyMask ArrowheadGroup = ArrowPlacement | ArrowheadStyle;
inline constexpr ktPropertyMask PointGroup = PointColour | PointSize;
inline constexpr ktPropertyMask TextGroup = TextColour | TextFont;
inline constexpr ktPropertyMask MiscGroup = LineEquationStyle | Pinned | AngleDegrees | Transparency | Permanent |
                                            Smartboard | TicCount | HideSymbol | AngleCongruenceStyle;
inline constexpr ktPropertyMask EnvelopeGroup = Transparency | HideDuringDrag;
inline constexpr ktPropertyMask MathGroup = AngleMode | IntVarComplexity | DecimalDigits | PrecisionType;
inline constexpr ktPropertyMask AxisGroup = AxisSubdivisions | AxisUnits | AxisLabels;
inline constexpr ktPropertyMask NumberFormatGroup = DecimalDigits | PrecisionType;
} // namespace DisplayFlag

// The display kinds by the names the display-properties dialog shows; kinds 17, 19, 23, 24
// and 26 have none.
namespace DisplayKind
{
inline constexpr ktDisplayKind Point = 0;
inline constexpr ktDisplayKind Line = 1;
inline constexpr ktDisplayKind Polygon = 2;
inline constexpr ktDisplayKind Constraint = 3;
inline constexpr ktDisplayKind Calculation = 4;
inline constexpr ktDisplayKind Expression = 5;
inline constexpr ktDisplayKind Text = 6;
inline constexpr ktDisplayKind Selection = 7;
inline constexpr ktDisplayKind Label = 8;
inline constexpr ktDisplayKind MajorGrid = 9;
inline constexpr ktDisplayKind MinorGrid = 10;
inline constexpr ktDisplayKind Axes = 11;
inline constexpr ktDisplayKind PageBoundary = 12;
inline constexpr ktDisplayKind ErrorHighlight = 13;
inline constexpr ktDisplayKind FoundHighlight = 14;
inline constexpr ktDisplayKind SearchHighlight = 15;
inline constexpr ktDisplayKind Math = 16;
inline constexpr ktDisplayKind Unused17 = 17;
inline constexpr ktDisplayKind Curve = 18;
inline constexpr ktDisplayKind CurveDefaults19 = 19;
inline constexpr ktDisplayKind SecondarySelection = 20;
inline constexpr ktDisplayKind Trace = 21;
inline constexpr ktDisplayKind Picture = 22;
inline constexpr ktDisplayKind Defaults23 = 23;
inline constexpr ktDisplayKind SystemVariable = 24;
inline constexpr ktDisplayKind Annotation = 25;
inline constexpr ktDisplayKind AnnotationExpression = 26;
inline constexpr ktDisplayKind ConicType0 = 27;
inline constexpr ktDisplayKind ConicType2 = 28;
inline constexpr ktDisplayKind ConicType1 = 29;
inline constexpr ktDisplayKind Circle = 30;
inline constexpr ktDisplayKind Plots = 31;
inline constexpr ktDisplayKind Table = 32;
inline constexpr ktDisplayKind Vector = 33;
inline constexpr ktDisplayKind MechanicsInput = 34;
inline constexpr ktDisplayKind MechanicsOutput = 35;
inline constexpr ktDisplayKind Background = 36;
} // namespace DisplayKind

// The properties that apply to a display kind; empty outside 0 to 36.
ktPropertyMask GetDisplayPropertyMask(ktDisplayKind kind);
