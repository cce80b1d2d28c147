// The runtime helpers of the Java applet apps, appended to the generated applet's source.

final class Utility
{
    // The words a generated text may hold for values that are not finite.
    static final double infinity = Double.POSITIVE_INFINITY;
    static final double indeterminate = Double.NaN;

    // A power with the real root a negative base has when the exponent is a fraction with an
    // odd denominator (safePow(-8, 1/3) is -2); NaN where no real power exists.
    static double safePow(double base, double exponent)
    {
        if (base >= 0 || Math.floor(exponent) == exponent)
            return Math.pow(base, exponent);
        for (int denominator = 3; denominator <= 99; denominator += 2)
        {
            double numerator = exponent * denominator;
            double whole = Math.rint(numerator);
            if (Math.abs(numerator - whole) < 1e-9)
            {
                double magnitude = Math.pow(-base, exponent);
                return ((long) whole) % 2 == 0 ? magnitude : -magnitude;
            }
        }
        return Double.NaN;
    }

    static double lerp(double a, double b, double t)
    {
        return a + (b - a) * t;
    }

    static DoublePoint lerp(DoublePoint a, DoublePoint b, double t)
    {
        return new DoublePoint(lerp(a.x, b.x, t), lerp(a.y, b.y, t));
    }
}

// A point of the world or of the canvas.
final class DoublePoint
{
    final double x;
    final double y;

    DoublePoint(double x, double y)
    {
        this.x = x;
        this.y = y;
    }
}

// The transform helper: x' = a*x + c*y + e, y' = b*x + d*y + f.
final class DoubleTransform
{
    final double a, b, c, d, e, f;

    DoubleTransform(double a, double b, double c, double d, double e, double f)
    {
        this.a = a; this.b = b; this.c = c; this.d = d; this.e = e; this.f = f;
    }

    DoublePoint Apply(double x, double y)
    {
        return new DoublePoint(a * x + c * y + e, b * x + d * y + f);
    }
}

// The world box: the extent of everything the applet draws, grown by Extend.
final class DoubleBoundingBox
{
    double minX = Double.POSITIVE_INFINITY, minY = Double.POSITIVE_INFINITY;
    double maxX = Double.NEGATIVE_INFINITY, maxY = Double.NEGATIVE_INFINITY;

    void Extend(double x, double y)
    {
        if (Double.isNaN(x) || Double.isNaN(y) || Double.isInfinite(x) || Double.isInfinite(y))
            return;
        minX = Math.min(minX, x); maxX = Math.max(maxX, x);
        minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    }

    boolean IsEmpty()
    {
        return minX > maxX;
    }
}

// The text field of a number input: a text that reads as no finite number keeps the last good
// value, so a half-typed entry never sets the variable to garbage.
final class RealTextField extends java.awt.TextField
{
    private double value;

    RealTextField(double value)
    {
        super(Double.toString(value), 10);
        this.value = value;
    }

    double GetValue()
    {
        try
        {
            double typed = Double.parseDouble(getText().trim());
            if (!Double.isNaN(typed) && !Double.isInfinite(typed))
                value = typed;
        }
        catch (NumberFormatException e)
        {
        }
        return value;
    }
}

// The label of a number output.
final class RealLabel extends java.awt.Label
{
    RealLabel(double value)
    {
        super(Double.toString(value));
    }

    void SetValue(double value)
    {
        setText(Double.toString(value));
    }
}

// A handle the user drags on the applet's canvas: a point of the world whose two coordinates
// are the app's variables. It keeps its world position; the canvas maps it to pixels (and
// back) each time, so a new world box moves the handle's circle but never its point.
final class DraggableHandle
{
    // The circle's radius in pixels, and how far from it a press still takes the handle.
    static final int radius = 6;
    private final RealCanvas canvas;
    private double x;
    private double y;

    DraggableHandle(RealCanvas canvas, double x, double y)
    {
        this.canvas = canvas;
        this.x = x;
        this.y = y;
    }

    // The value of a handle that carries one variable: its x.
    double GetValue()
    {
        return x;
    }

    double GetXValue()
    {
        return x;
    }

    double GetYValue()
    {
        return y;
    }

    void SetPosition(double x, double y)
    {
        this.x = x;
        this.y = y;
    }

    boolean IsUnder(int px, int py)
    {
        DoublePoint p = canvas.ToPixels(x, y);
        double dx = p.x - px, dy = p.y - py;
        return dx * dx + dy * dy <= (radius + 2) * (radius + 2);
    }

    // Moves the handle to the world point under the pixel; a pixel the canvas cannot map
    // (no finite world point) leaves it where it is.
    void MoveTo(int px, int py)
    {
        DoublePoint p = canvas.ToWorld(px, py);
        if (Double.isNaN(p.x) || Double.isNaN(p.y) || Double.isInfinite(p.x) || Double.isInfinite(p.y))
            return;
        x = p.x;
        y = p.y;
    }

    void Draw(java.awt.Graphics g)
    {
        if (Double.isNaN(x) || Double.isNaN(y) || Double.isInfinite(x) || Double.isInfinite(y))
            return;
        DoublePoint p = canvas.ToPixels(x, y);
        g.drawOval((int) Math.round(p.x) - radius, (int) Math.round(p.y) - radius, 2 * radius, 2 * radius);
    }
}

// The applet's handles: the canvas passes its mouse events on, and repaints when a drag
// answers true. At most one handle is dragged at a time, the first one under the press.
final class DraggableHandleList
{
    private final java.util.ArrayList<DraggableHandle> handles = new java.util.ArrayList<DraggableHandle>();
    private DraggableHandle dragged;

    DraggableHandleList()
    {
    }

    void AddHandle(DraggableHandle handle)
    {
        if (handle != null)
            handles.add(handle);
    }

    // True when the press took a handle.
    boolean OnMouseDown(int px, int py)
    {
        dragged = null;
        for (DraggableHandle handle : handles)
            if (handle.IsUnder(px, py))
            {
                dragged = handle;
                return true;
            }
        return false;
    }

    void OnMouseUp(int px, int py)
    {
        dragged = null;
    }

    // True when a handle moved, and the canvas must read its inputs and repaint.
    boolean OnMouseDrag(int px, int py)
    {
        if (dragged == null)
            return false;
        dragged.MoveTo(px, py);
        return true;
    }

    void Draw(java.awt.Graphics g)
    {
        for (DraggableHandle handle : handles)
            handle.Draw(g);
    }

    // The canvas's world box changed: the pointer of a drag under way no longer stands over
    // the world point it took, so the drag ends rather than jump.
    void OnMappingChanged()
    {
        dragged = null;
    }
}
