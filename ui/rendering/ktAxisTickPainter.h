#pragma once

// What the axis picture asks of the view that shows it: the ticks and numbers along one axis.
// The spacing follows the view's zoom and its own axes record, which the picture cannot see,
// so the view implements this and hands itself to the axis picture when it makes it; the
// picture holds this interface, never the view.

class ktDisplayProperties;
class wxDC;

// Which way an axis runs on the screen, as the tick painter takes it.
namespace ktAxisDirection
{
inline constexpr int Horizontal = 1;
inline constexpr int Vertical = 2;
} // namespace ktAxisDirection

class ktAxisTickPainter
{
public:
    virtual ~ktAxisTickPainter() = default;

    // Ticks and labels of one axis on the context, whose font the caller has set to the
    // axis's zoomed text font: axis index 0 with direction Horizontal for a horizontal axis,
    // 1 with Vertical for a vertical one. pageRegion makes the ticks cover the printed page
    // instead of the window.
    virtual void DrawAxisTicks(wxDC* dc, const ktDisplayProperties& properties, int axisIndex, bool pageRegion,
                               int directions) = 0;

    // Set by the implementer while a print page is rendered; the axis picture passes it on as
    // pageRegion.
    bool printingPage = false;
};
