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
    double xmin = Double.POSITIVE_INFINITY, ymin = Double.POSITIVE_INFINITY;
    double xmax = Double.NEGATIVE_INFINITY, ymax = Double.NEGATIVE_INFINITY;

    void Extend(double x, double y)
    {
        if (Double.isNaN(x) || Double.isNaN(y) || Double.isInfinite(x) || Double.isInfinite(y))
            return;
        xmin = Math.min(xmin, x); xmax = Math.max(xmax, x);
        ymin = Math.min(ymin, y); ymax = Math.max(ymax, y);
    }

    boolean IsEmpty()
    {
        return xmin > xmax;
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
