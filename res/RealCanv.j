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

    // Shows the world box in the applet's area, y upwards, with a margin in pixels.
    protected void FitWorld(int width, int height, int margin)
    {
        double sx = (width - 2 * margin) / Math.max(world.maxX - world.minX, 1e-12);
        double sy = (height - 2 * margin) / Math.max(world.maxY - world.minY, 1e-12);
        double s = Math.min(sx, sy);
        toPixels = new DoubleTransform(s, 0, 0, -s, margin - s * world.minX, height - margin + s * world.minY);
    }

    protected DoublePoint ToPixels(double x, double y)
    {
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
