// The canvas the generated Java applet extends: drawing in world coordinates, mapped onto the
// applet's pixels by the world box. Appended to the generated applet's source with Utility.j.

@SuppressWarnings("removal")
abstract class RealCanvas extends java.applet.Applet
{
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

    protected void DrawString(String text, double x, double y)
    {
        DoublePoint p = ToPixels(x, y);
        graphics.drawString(text, (int) Math.round(p.x), (int) Math.round(p.y));
    }
}
