// The canvas the generated Java applet extends: drawing in world coordinates, mapped onto the
// applet's pixels by the world box. Appended to the generated applet's source with Utility.j.

@SuppressWarnings("removal")
abstract class RealCanvas extends java.applet.Applet
{
    // The words a generated text may hold for values that are not finite.
    protected static final double infinity = Utility.infinity;
    protected static final double indeterminate = Utility.indeterminate;

    protected final DoubleBoundingBox world = new DoubleBoundingBox();
    protected java.awt.Graphics graphics;
    private DoubleTransform toPixels = new DoubleTransform(1, 0, 0, -1, 0, 0);
    // The area the mapping was fitted to; -1 until the first fit.
    private int fittedWidth = -1;
    private int fittedHeight = -1;

    // Shows the world box in the applet's area, y upwards, with a margin in pixels.
    protected void FitWorld(int width, int height, int margin)
    {
        double sx = (width - 2 * margin) / Math.max(world.xmax - world.xmin, 1e-12);
        double sy = (height - 2 * margin) / Math.max(world.ymax - world.ymin, 1e-12);
        double s = Math.max(Math.min(sx, sy), 1e-12);
        toPixels = new DoubleTransform(s, 0, 0, -s, margin - s * world.xmin, height - margin + s * world.ymin);
        fittedWidth = width;
        fittedHeight = height;
    }

    // The world box of the figure's extent, grown on every side by slack times its size, fitted
    // to the applet's area. An extent with nothing finite in it shows -10..10 both ways; one
    // without width or height is given one unit round it.
    public void SetSlackBounds(double xmin, double ymin, double xmax, double ymax, double slack)
    {
        if (!IsFinite(xmin, ymin) || !IsFinite(xmax, ymax) || xmin > xmax || ymin > ymax)
        {
            xmin = ymin = -10;
            xmax = ymax = 10;
        }
        if (xmax - xmin < 1e-12)
        {
            xmin -= 1;
            xmax += 1;
        }
        if (ymax - ymin < 1e-12)
        {
            ymin -= 1;
            ymax += 1;
        }
        double dx = (xmax - xmin) * slack, dy = (ymax - ymin) * slack;
        world.xmin = xmin - dx;
        world.xmax = xmax + dx;
        world.ymin = ymin - dy;
        world.ymax = ymax + dy;
        FitWorld(getWidth(), getHeight(), 0);
    }

    // The mapping follows the applet's size: a canvas laid out after its bounds were set (init
    // runs before the first layout) maps onto the area it has now. A canvas with no area yet
    // keeps the mapping it was given.
    private void FollowSize()
    {
        int width = getWidth(), height = getHeight();
        if (width > 0 && height > 0 && (width != fittedWidth || height != fittedHeight))
            FitWorld(width, height, 0);
    }

    protected DoublePoint ToPixels(double x, double y)
    {
        FollowSize();
        return toPixels.Apply(x, y);
    }

    protected void DrawLine(double x1, double y1, double x2, double y2)
    {
        DoublePoint a = ToPixels(x1, y1);
        DoublePoint b = ToPixels(x2, y2);
        graphics.drawLine((int) Math.round(a.x), (int) Math.round(a.y), (int) Math.round(b.x), (int) Math.round(b.y));
    }

    protected void DrawCircle(double cx, double cy, double r)
    {
        DoublePoint c = ToPixels(cx, cy);
        double scale = Math.abs(toPixels.a);
        int d = (int) Math.round(2 * r * scale);
        graphics.drawOval((int) Math.round(c.x - r * scale), (int) Math.round(c.y - r * scale), d, d);
    }

    // A point's dot: a disc of the size in pixels at the world point (the last two arguments
    // are the pen width and the fill flag); a point that is not finite is not drawn.
    protected void DrawCircle(java.awt.Graphics g, double x, double y, double size, int width, int filled)
    {
        if (!IsFinite(x, y))
            return;
        DoublePoint p = ToPixels(x, y);
        int d = (int) Math.round(2 * size);
        if (filled != 0)
            g.fillOval((int) Math.round(p.x - size), (int) Math.round(p.y - size), d, d);
        else
            g.drawOval((int) Math.round(p.x - size), (int) Math.round(p.y - size), d, d);
    }

    // A point's label, up and to the right of the world point.
    protected void DrawString(java.awt.Graphics g, double x, double y, String text)
    {
        if (!IsFinite(x, y))
            return;
        DoublePoint p = ToPixels(x, y);
        g.drawString(text, (int) Math.round(p.x) + 4, (int) Math.round(p.y) - 4);
    }

    // A polygon through the first n world points of the arrays, filled in the current colour
    // when the flag is not 0; corners that are not finite are left out, and n is cut to the
    // arrays' length.
    protected void DrawPolygon(java.awt.Graphics g, double[] xs, double[] ys, int n, int filled)
    {
        n = Math.max(0, Math.min(n, Math.min(xs.length, ys.length)));
        int[] px = new int[n];
        int[] py = new int[n];
        int count = 0;
        for (int i = 0; i < n; ++i)
        {
            if (!IsFinite(xs[i], ys[i]))
                continue;
            DoublePoint p = ToPixels(xs[i], ys[i]);
            px[count] = (int) Math.round(p.x);
            py[count] = (int) Math.round(p.y);
            ++count;
        }
        if (count == 0)
            return;
        if (filled != 0)
            g.fillPolygon(px, py, count);
        g.drawPolygon(px, py, count);
    }

    // A circle of the figure: its radius in world units, filled (1) or outlined (0) with the pen
    // width given. Marked by the last argument, so that a point's dot, whose size is in pixels,
    // keeps the overload above. A zero radius or a value that is not finite draws nothing.
    protected void DrawCircle(java.awt.Graphics g, double x, double y, double r, int filled, int width,
                              boolean worldRadius)
    {
        if (!IsFinite(x, y) || !IsFinite(r, 0) || r == 0)
            return;
        DoublePoint p = ToPixels(x, y);
        double radius = Math.abs(r) * Math.sqrt(Math.abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
        if (!IsFinite(radius, 0) || radius > 1e6)
            return;
        int d = (int) Math.round(2 * radius);
        int left = (int) Math.round(p.x - radius), top = (int) Math.round(p.y - radius);
        if (filled != 0)
            g.fillOval(left, top, d, d);
        else
            WithPen(g, width, () -> g.drawOval(left, top, d, d));
    }

    // A segment between two world points, with the pen width given.
    protected void DrawLine(java.awt.Graphics g, double x1, double y1, double x2, double y2, int width)
    {
        if (!IsFinite(x1, y1) || !IsFinite(x2, y2))
            return;
        DoublePoint a = ToPixels(x1, y1);
        DoublePoint b = ToPixels(x2, y2);
        WithPen(g, width, () -> g.drawLine((int) Math.round(a.x), (int) Math.round(a.y), (int) Math.round(b.x),
                                           (int) Math.round(b.y)));
    }

    // The line a x + b y + c = 0 across the applet's whole area; nothing for coefficients that
    // are not finite or a line without a direction.
    protected void DrawInfiniteLine(java.awt.Graphics g, double a, double b, double c)
    {
        if (!IsFinite(a, b) || !IsFinite(c, 0) || (a == 0 && b == 0))
            return;
        // The area's corners in the world, and a margin of the area's size round them.
        DoublePoint p = ToWorld(0, 0), q = ToWorld(getWidth(), getHeight());
        double minX = Math.min(p.x, q.x), maxX = Math.max(p.x, q.x);
        double minY = Math.min(p.y, q.y), maxY = Math.max(p.y, q.y);
        double grow = Math.max(Math.max(maxX - minX, maxY - minY), 1);
        minX -= grow; maxX += grow; minY -= grow; maxY += grow;
        if (Math.abs(b) >= Math.abs(a))
            DrawLine(g, minX, -(a * minX + c) / b, maxX, -(a * maxX + c) / b, 1);
        else
            DrawLine(g, -(b * minY + c) / a, minY, -(b * maxY + c) / a, maxY, 1);
    }

    // The world point at a pixel; the origin when the transform cannot be inverted.
    protected DoublePoint ToWorld(double px, double py)
    {
        FollowSize();
        DoubleTransform t = toPixels;
        double det = t.a * t.d - t.b * t.c;
        if (det == 0 || Double.isNaN(det) || Double.isInfinite(det))
            return new DoublePoint(0, 0);
        double x = px - t.e, y = py - t.f;
        return new DoublePoint((t.d * x - t.c * y) / det, (t.a * y - t.b * x) / det);
    }

    // Runs the drawing with a pen of the width given (at least one pixel), then restores the pen.
    private static void WithPen(java.awt.Graphics g, int width, Runnable draw)
    {
        if (!(g instanceof java.awt.Graphics2D) || width <= 1)
        {
            draw.run();
            return;
        }
        java.awt.Graphics2D g2 = (java.awt.Graphics2D) g;
        java.awt.Stroke previous = g2.getStroke();
        g2.setStroke(new java.awt.BasicStroke(width));
        draw.run();
        g2.setStroke(previous);
    }

    private static boolean IsFinite(double x, double y)
    {
        return !Double.isNaN(x) && !Double.isNaN(y) && !Double.isInfinite(x) && !Double.isInfinite(y);
    }

    protected void DrawString(String text, double x, double y)
    {
        DoublePoint p = ToPixels(x, y);
        graphics.drawString(text, (int) Math.round(p.x), (int) Math.round(p.y));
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

    // True when the release ended a drag.
    boolean OnMouseUp(int px, int py)
    {
        boolean wasDragging = dragged != null;
        dragged = null;
        return wasDragging;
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
