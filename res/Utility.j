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

// A slider of the applet: a scroll bar over [minimum, maximum] with the animation's button
// ("Go", which the applet relabels "Stop" and back) beside it. The applet's animation moves the
// canvas's variable itself; the bar follows that value ten times a second and answers it from
// GetValue while nobody has moved the bar since, so that the update after Stop keeps the
// animated value instead of the bar's last position.
final class AnimateScrollbar extends java.awt.Panel
{
    private static final int STEPS = 1000;
    private final java.awt.Scrollbar bar;
    private final java.awt.Button button = new java.awt.Button("Go");
    private final double minimum;
    private final double maximum;
    private double value;
    // The position this control last gave the bar: another one is the user's.
    private int shownPosition;
    private Object canvas;
    private java.lang.reflect.Field variable;
    private javax.swing.Timer follower;

    AnimateScrollbar(int orientation, double minimum, double maximum, double value)
    {
        super(new java.awt.BorderLayout());
        this.minimum = minimum;
        this.maximum = maximum;
        this.value = value;
        bar = new java.awt.Scrollbar(orientation, 0, 1, 0, STEPS + 1);
        Show(value);
        add("Center", bar);
        add("East", button);
    }

    java.awt.Button GetButton()
    {
        return button;
    }

    double GetValue()
    {
        if (bar.getValue() != shownPosition)
        {
            shownPosition = bar.getValue();
            double span = maximum - minimum;
            if (!Double.isNaN(span) && !Double.isInfinite(span) && span > 0)
                value = minimum + span * shownPosition / STEPS;
        }
        else
            Follow();
        return value;
    }

    public void addNotify()
    {
        super.addNotify();
        if (follower == null)
        {
            follower = new javax.swing.Timer(100, e -> Follow());
            follower.start();
        }
    }

    public void removeNotify()
    {
        if (follower != null)
        {
            follower.stop();
            follower = null;
        }
        super.removeNotify();
    }

    private void Show(double shown)
    {
        double span = maximum - minimum;
        double fraction = (shown - minimum) / span;
        int position = 0;
        if (!Double.isNaN(fraction) && !Double.isInfinite(span) && span > 0)
            position = (int) Math.round(Math.max(0.0, Math.min(1.0, fraction)) * STEPS);
        shownPosition = position;
        bar.setValue(position);
    }

    // Takes the canvas's value unless the user has moved the bar and the applet has not read it.
    private void Follow()
    {
        if (bar.getValue() != shownPosition || !Locate())
            return;
        try
        {
            double current = variable.getDouble(canvas);
            if (Double.compare(current, value) != 0)
            {
                value = current;
                Show(current);
            }
        }
        catch (IllegalAccessException e)
        {
            variable = null;
        }
    }

    // The applet holds this control in a field "UI" + the variable's name, and its canvas, the
    // object with a public double field of that name.
    private boolean Locate()
    {
        if (variable != null)
            return true;
        for (java.awt.Container owner = getParent(); owner != null; owner = owner.getParent())
        {
            java.lang.reflect.Field[] fields = owner.getClass().getDeclaredFields();
            String name = null;
            for (java.lang.reflect.Field field : fields)
                if (FieldValue(field, owner) == this)
                    name = field.getName();
            if (name == null || !name.startsWith("UI"))
                continue;
            for (java.lang.reflect.Field field : fields)
            {
                Object held = FieldValue(field, owner);
                if (held == null || held == this || !(held instanceof java.awt.Container))
                    continue;
                try
                {
                    java.lang.reflect.Field found = held.getClass().getField(name.substring(2));
                    if (found.getType() == double.class)
                    {
                        canvas = held;
                        variable = found;
                        return true;
                    }
                }
                catch (NoSuchFieldException e)
                {
                }
            }
            return false;
        }
        return false;
    }

    private static Object FieldValue(java.lang.reflect.Field field, Object owner)
    {
        try
        {
            field.setAccessible(true);
            return field.get(owner);
        }
        catch (Exception e)
        {
            return null;
        }
    }
}
