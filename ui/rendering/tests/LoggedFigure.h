#pragma once

// What a logging context recorded of a figure: its lines, its arcs and its filled heads, read
// back from the calls, for the tests that check a figure's exact pixels.

#include "ui/testing/LoggingDC.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace rendering_testing
{
struct LoggedLine
{
    int x1, y1, x2, y2;
};

// DrawArc's start, end and centre: counter-clockwise on the screen from start to end.
struct LoggedArc
{
    wxPoint start, end, centre;
};

// A triangle's tip (its first vertex) and the way it points: from the middle of its base to
// the tip, of unit length.
struct LoggedHead
{
    wxPoint tip;
    double dx = 0, dy = 0;
    // The distance from the base's middle to the tip.
    double length = 0;
};

struct LoggedFigure
{
    std::vector<LoggedLine> lines;
    std::vector<LoggedArc> arcs;
    std::vector<LoggedHead> heads;
};

inline LoggedFigure ReadLoggedFigure(const LoggingDC& dc)
{
    LoggedFigure figure;
    for (const wxString& call : dc.Calls())
    {
        const std::string text = call.utf8_string();
        LoggedLine line{};
        if (std::sscanf(text.c_str(), "DrawLine(%d, %d, %d, %d)", &line.x1, &line.y1, &line.x2, &line.y2) == 4)
            figure.lines.push_back(line);
        int v[6] = {};
        if (std::sscanf(text.c_str(), "DrawArc(%d, %d, %d, %d, %d, %d)", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6)
            figure.arcs.push_back(LoggedArc{wxPoint(v[0], v[1]), wxPoint(v[2], v[3]), wxPoint(v[4], v[5])});
        if (std::sscanf(text.c_str(), "DrawPolygon([%d %d %d %d %d %d]", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6)
        {
            LoggedHead head;
            head.tip = wxPoint(v[0], v[1]);
            const double mx = (v[2] + v[4]) / 2.0, my = (v[3] + v[5]) / 2.0;
            head.length = std::hypot(v[0] - mx, v[1] - my);
            if (head.length > 0)
            {
                head.dx = (v[0] - mx) / head.length;
                head.dy = (v[1] - my) / head.length;
            }
            figure.heads.push_back(head);
        }
    }
    return figure;
}

inline std::string DumpCalls(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

// Whether any call carries a coordinate that is not a number.
inline bool HasNonFiniteCall(const LoggingDC& dc)
{
    for (const wxString& call : dc.Calls())
        if (call.Find("nan") != wxNOT_FOUND || call.Find("inf") != wxNOT_FOUND)
            return true;
    return false;
}
// The pixel points of one logged polyline or polygon call.
inline std::vector<wxPoint> LoggedPoints(const wxString& call)
{
    std::vector<wxPoint> points;
    const int open = call.Find('[');
    const int close = call.Find(']');
    if (open < 0 || close < open)
        return points;
    const wxArrayString words = wxSplit(call.Mid(open + 1, close - open - 1), ' ');
    for (std::size_t i = 0; i + 1 < words.size(); i += 2)
    {
        long x = 0, y = 0;
        words[i].ToLong(&x);
        words[i + 1].ToLong(&y);
        points.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    return points;
}

} // namespace rendering_testing
