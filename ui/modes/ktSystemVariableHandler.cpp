#include "ui/modes/ktSystemVariableHandler.h"

#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/CircVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktZoom.h"

#include <wx/dc.h>

#include <cmath>

namespace file_ktSystemVariableHandler
{
// The pixel gap between an annotation's anchor and its text.
constexpr int kTextGap = 4;

// Every point class of the engine derives from its plain point.
bool IsPoint(const KRGObject& object)
{
    return dynamic_cast<const gpoint*>(object.Get()) != nullptr;
}

bool Finite(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite();
}

// The screen place of a point object; false for any other object or a place not finite.
bool ScreenPoint(const KRGObject& object, const ktZoom& zoom, s_point& pixel)
{
    if (!IsPoint(object))
        return false;
    pixel = zoom.WorldToScreen(object->point());
    return Finite(pixel);
}

void Label(vnDC& dc, const wxString& text, const s_point& pixel)
{
    dc.DrawText(text, static_cast<int>(std::lround(pixel.x.value)) + kTextGap,
                static_cast<int>(std::lround(pixel.y.value)) + kTextGap);
}

s_point Middle(const s_point& p, const s_point& q)
{
    return s_point((p.x.value + q.x.value) / 2.0, (p.y.value + q.y.value) / 2.0);
}
} // namespace file_ktSystemVariableHandler

void ktSystemVariableHandler::SetExpressionVariables(const SymExpression& expression)
{
    OrderedSymScalarList& variables = Variables();
    variables.DeleteAll();
    if (SymExpressionObject* object = expression.Object())
        object->VarList(variables);
}

void ktSystemVariableHandler::Keep(Kind kind, const KRGObject& first, const KRGObject& second, const std::wstring& text)
{
    // Keyed by kind and text: the same variable reported for a second measurement is one
    // annotation.
    const std::wstring key = std::to_wstring(static_cast<int>(kind)) + L":" + text;
    annotations_.insert_or_assign(key, Annotation{kind, first, second, wxString(text)});
}

void ktSystemVariableHandler::DistanceAdded(const KRGObject& a, const KRGObject& b, const SymScalar& value)
{
    Keep(Kind::Distance, a, b, SymScalar(value).AsString(0));
}

void ktSystemVariableHandler::DirectionAdded(const KRGObject& a, const KRGObject& b, const SymScalar& angle)
{
    Keep(Kind::Direction, a, b, SymScalar(angle).AsString(0));
}

void ktSystemVariableHandler::RadiusAdded(const KRGObject& circle, const SymScalar& value)
{
    Keep(Kind::Radius, circle, KRGObject(), SymScalar(value).AsString(0));
}

void ktSystemVariableHandler::CoordinatesAdded(const KRGObject& object, const SymVector& value)
{
    const std::wstring text = L"(" + value.GetX().AsString(0) + L", " + value.GetY().AsString(0) + L")";
    Keep(Kind::Coordinates, object, KRGObject(), text);
}

void ktSystemVariableHandler::AnimationAdded(const KRGObject& point, const KRGObject& curve, const SymScalar& parameter)
{
    Keep(Kind::PointProportion, point, curve, SymScalar(parameter).AsString(0));
}

bool ktSystemVariableHandler::Draw(vnDC* dc, ktZoom* zoom) const
{
    using namespace file_ktSystemVariableHandler;
    if (!dc || !dc->GetDC() || !zoom || annotations_.empty())
        return false;
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    const wxColour savedText = target->GetTextForeground();
    // One colour for every engine variable, apart from the figure's own items.
    const wxColour colour(0, 128, 0);
    wxPen pen(colour, 1, wxPENSTYLE_SHORT_DASH);
    target->SetPen(pen);
    target->SetBrush(*wxTRANSPARENT_BRUSH);
    target->SetTextForeground(colour);
    bool drawn = false;
    for (const auto& [key, annotation] : annotations_)
    {
        s_point p;
        s_point q;
        switch (annotation.kind)
        {
        case Kind::Distance:
            // Between two points: the segment, named at its middle.
            if (!ScreenPoint(annotation.first, *zoom, p) || !ScreenPoint(annotation.second, *zoom, q))
                continue;
            dc->DrawSegment(p, q);
            Label(*dc, annotation.text, Middle(p, q));
            break;
        case Kind::Direction:
            // From the first point toward the second when there is one, else named at the point.
            if (!ScreenPoint(annotation.first, *zoom, p) && !ScreenPoint(annotation.second, *zoom, p))
                continue;
            if (ScreenPoint(annotation.first, *zoom, p) && ScreenPoint(annotation.second, *zoom, q))
                dc->DrawArrow(p, q, 0, 4, 8);
            Label(*dc, annotation.text, p);
            break;
        case Kind::Radius: {
            if (!annotation.first)
                continue;
            const s_circle circle = annotation.first->circle();
            p = zoom->WorldToScreen(circle.center);
            q = zoom->WorldToScreen(
                s_point(circle.center.x.value + circle.radius.value, circle.center.y.value));
            if (!Finite(p) || !Finite(q))
                continue;
            dc->DrawSegment(p, q);
            Label(*dc, annotation.text, Middle(p, q));
            break;
        }
        case Kind::Coordinates:
        case Kind::PointProportion:
            if (!ScreenPoint(annotation.first, *zoom, p))
                continue;
            Label(*dc, annotation.text, p);
            break;
        }
        drawn = true;
    }
    target->SetPen(savedPen);
    target->SetBrush(savedBrush);
    target->SetTextForeground(savedText);
    return drawn;
}
