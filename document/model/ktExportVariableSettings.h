#pragma once

// How one variable or result appears in an exported app or page: its name, the label shown
// beside it, the kind of control, whether it is shown, the timer style and whether the
// control is split; and, for the controls the app export dialogs set up, the variables'
// indices, a handle's size and the engine objects it moves. The document file keeps the first
// six; the rest is set again by the dialog of each export.

#include "engine/core/KRReal.h"

#include <wx/string.h>

#include <cstdint>

class gobject;

// The controls a record asks for, the codes the document file stores in "ui_type".
namespace ktExportUIType
{
// Outputs of the exports that offer no choice of control.
constexpr std::int32_t kNone = 0;
constexpr std::int32_t kSlider = 1;
constexpr std::int32_t kTextBox = 2;
// A pair of variables fixing a point's coordinates, dragged as one handle.
constexpr std::int32_t kDragHandle = 3;
// A variable that places a point on a curve, dragged along it.
constexpr std::int32_t kDraggableAlongCurve = 4;
constexpr std::int32_t kFunctionTextBox = 5;
constexpr std::int32_t kFunctionMultilineTextBox = 6;
constexpr std::int32_t kAdvanceButton = 7;
constexpr std::int32_t kMediaControls = 8;
constexpr std::int32_t kTimer = 9;
constexpr std::int32_t kRandom = 10;
constexpr std::int32_t kPlainText = 11;
constexpr std::int32_t kShowHideButton = 12;
} // namespace ktExportUIType

// The periods of a timer input, the codes the document file stores in "timer_style", in the
// order the export dialog lists them; 2 is not offered.
namespace ktExportTimerStyle
{
constexpr std::int32_t kAnimationPeriod = 8;
constexpr std::int32_t kMinuteContinuous = 7;
constexpr std::int32_t kMinuteBySeconds = 6;
constexpr std::int32_t kHourContinuous = 5;
constexpr std::int32_t kHourByMinutes = 4;
constexpr std::int32_t kTwelveHoursContinuous = 3;
constexpr std::int32_t kDayContinuous = 1;
// What a record read without a "timer_style" attribute gets.
constexpr std::int32_t kWhenMissing = kAnimationPeriod;
} // namespace ktExportTimerStyle

struct ktExportVariableSettings
{
    // Everything empty, zero, false or null.
    ktExportVariableSettings() = default;
    // A record of the export dialogs: the five given, the animation period, no variable index.
    ktExportVariableSettings(const wxString& variableName, const wxString& variableLabel, std::int32_t type,
                             bool isShown, bool isSplit)
        : name(variableName), label(variableLabel), uiType(type), shown(isShown),
          timerStyle(ktExportTimerStyle::kAnimationPeriod), variableIndex(-1), secondVariableIndex(-1), split(isSplit)
    {
    }

    // Equal to the key the record is stored under.
    wxString name;
    wxString label;
    std::int32_t uiType = 0;
    bool shown = false;
    std::int32_t timerStyle = 0;
    // The variable's index in the document's variables (a function input's in its functions),
    // and a drag handle's second (y) variable; not saved.
    std::int32_t variableIndex = 0;
    std::int32_t secondVariableIndex = 0;
    bool split = false;
    // Not saved: a drag handle's or draggable point's size, the point it moves, the curve it
    // moves along and a further point. The engine owns the objects; a record only names them
    // while the engine keeps them, and they are compared, never followed, until the app
    // export has checked them.
    KRReal handleSize{0.0};
    gobject* point = nullptr;
    gobject* path = nullptr;
    gobject* secondPoint = nullptr;
};
