#pragma once

// The small texts every app object writes: colours per target and the numbers of its calls.
//
// Colour components and transparencies come from documents, so they are untrusted: each is
// clamped to its range (0 to 255, 0 to 100) before it is written; a component of 300 would
// otherwise make a four-digit hexadecimal colour and a call the runtime cannot read.
//
// Numbers are written without the process locale. A value that is not finite is written as
// the word the app runtimes define for it ("infinity", "-infinity", "indeterminate"), never
// as the C library's "inf" or "nan", which no target reads as a number.

#include <string>

class KRReal;

int ClampColourComponent(int component);
int ClampTransparency(int transparency);

// "#rrggbb", lower-case hexadecimal digits.
std::wstring FormatHtmlColour(int red, int green, int blue);
// "r, g, b, a" with a = (100 - transparency) / 100 to two decimals.
std::wstring FormatRgbaComponents(int red, int green, int blue, int transparency);
// "{r, g, b}".
std::wstring FormatLuaColour(int red, int green, int blue);

// Six decimals, as "%f" writes them, or the runtime's word for a value that is not finite.
std::wstring FormatAppReal(double value);
// (100 - transparency) / 100 with six decimals: the opacity of pictures and traces.
std::wstring FormatOpacity(int transparency);
// 15 significant digits ("0.0" within 1e-12 of zero), or the runtime's word for a value that
// is not finite: a finite-kind real may still hold the C library's infinity or NaN, which
// "%g" would write as "inf" or "nan".
std::wstring FormatAppGeneral(const KRReal& value);
// A real's number, the non-finite kinds as the double infinities and NaN (a KRReal of such a
// kind holds only a marker in its value).
double AppDouble(const KRReal& value);

// The languages of the app programs.
enum class AppTarget { JavaScript, Lua, Java, Mathematica };

// A value, a limit or a step of an app program: 15 significant digits ("%1.15g" in the C
// locale), "0.0" below 1e-12 in magnitude. A value that is not finite is written as each
// target reads it: the JavaScript and Lua runtimes' words ("infinity", "-infinity",
// "indeterminate"), Java's Double constants (the applet class, unlike its canvas class, does
// not inherit the runtime's words); Mathematica's numbers as its module generator writes them.
std::wstring AppNumberText(const KRReal& value, AppTarget target);
