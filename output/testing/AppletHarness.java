// Stands in for the browser that no longer runs applets: hosts an exported applet in a Frame,
// calls init and start as a browser would, then runs the steps of its arguments on the event
// thread and prints what they read, one "name value" line each, for the test to compare.
//
//   java AppletHarness <applet class> <step>...
//
// Steps:
//   field NAME        the canvas's field (the applet's UICanvas), read by reflection
//   text NAME         the text of the applet's field NAME (a label or a text field)
//   settext NAME T    types T into the applet's text field NAME and presses Enter (an action)
//   press X Y, drag X Y, release X Y
//                     a mouse event at the world point (X, Y) on the canvas, delivered to the
//                     canvas as the window system would
//   increment         the applet's DoIncrement, as one animation step
//   click NAME        presses the applet's button NAME (an action with its label) and prints
//                     its label afterwards; a press that ends the animation thread waits for
//                     the thread to end and prints "ended true"
//   running           whether the animation thread runs
//   stop              the applet's stop, as the browser calls it when the page is left
// Any exception ends the run with "error" and its text, and exit status 1; so does one that
// ended another thread of the applet (its animation).

import java.applet.Applet;
import java.awt.Button;
import java.awt.Component;
import java.awt.Dimension;
import java.awt.EventQueue;
import java.awt.Frame;
import java.awt.Label;
import java.awt.TextField;
import java.awt.event.ActionEvent;
import java.awt.event.InputEvent;
import java.awt.event.MouseEvent;
import java.lang.reflect.Field;
import java.lang.reflect.Method;

@SuppressWarnings("removal")
public class AppletHarness
{
    private static Applet applet;
    private static Frame frame;

    private static volatile Throwable threadFailure;

    public static void main(String[] args) throws Exception
    {
        Thread.setDefaultUncaughtExceptionHandler((thread, e) -> threadFailure = e);
        try
        {
            Class<?> appletClass = Class.forName(args[0]);
            EventQueue.invokeAndWait(() -> {
                try
                {
                    applet = (Applet) appletClass.getDeclaredConstructor().newInstance();
                }
                catch (Exception e)
                {
                    throw new RuntimeException(e);
                }
                frame = new Frame("applet");
                frame.add(applet);
                applet.init();
                frame.pack();
                frame.setSize(400, 460);
                frame.setVisible(true);
                frame.validate();
                applet.start();
            });
            WaitForLayout();
            for (int i = 1; i < args.length; ++i)
            {
                final String step = args[i];
                final String[] operands = new String[Math.min(2, args.length - i - 1)];
                for (int k = 0; k < operands.length; ++k)
                    operands[k] = args[i + 1 + k];
                final int[] consumed = new int[1];
                EventQueue.invokeAndWait(() -> {
                    try
                    {
                        consumed[0] = RunStep(step, operands);
                    }
                    catch (Exception e)
                    {
                        throw new RuntimeException(e);
                    }
                });
                i += consumed[0];
            }
            EventQueue.invokeAndWait(() -> frame.dispose());
            if (threadFailure != null)
                throw threadFailure;
        }
        catch (Throwable e)
        {
            Throwable cause = e;
            while (cause.getCause() != null)
                cause = cause.getCause();
            System.out.println("error " + cause);
            System.out.flush();
            System.exit(1);
        }
        System.out.flush();
        System.exit(0);
    }

    // The canvas has its size once the frame is laid out on the screen. The server may resize
    // the frame once more after it shows (the size set after packing), and a resize refits the
    // canvas's mapping and ends a drag: the steps start only when the frame has the size asked
    // for and the canvas has kept its size over several rounds of the event queue.
    private static void WaitForLayout() throws Exception
    {
        final Dimension[] last = new Dimension[1];
        int steady = 0;
        for (int tries = 0; tries < 1000; ++tries)
        {
            final Dimension[] size = new Dimension[1];
            EventQueue.invokeAndWait(() -> {
                Component canvas = Canvas();
                boolean shown = canvas.isShowing() && canvas.getWidth() > 0 && canvas.getHeight() > 0 &&
                                frame.getWidth() == 400 && frame.getHeight() == 460;
                size[0] = shown ? canvas.getSize() : null;
            });
            steady = size[0] != null && size[0].equals(last[0]) ? steady + 1 : 0;
            last[0] = size[0];
            if (steady >= 10)
                return;
            Thread.sleep(10);
        }
        throw new IllegalStateException("the applet was never laid out");
    }

    // The operands taken.
    private static int RunStep(String step, String[] operands) throws Exception
    {
        switch (step)
        {
        case "field":
            System.out.println(operands[0] + " " + FieldOf(Canvas(), operands[0]));
            return 1;
        case "text":
        {
            Object control = FieldOf(applet, operands[0]);
            String text = control instanceof Label ? ((Label) control).getText() : ((TextField) control).getText();
            System.out.println(operands[0] + " " + text);
            return 1;
        }
        case "settext":
        {
            TextField field = (TextField) FieldOf(applet, operands[0]);
            field.setText(operands[1]);
            field.dispatchEvent(new ActionEvent(field, ActionEvent.ACTION_PERFORMED, operands[1]));
            return 2;
        }
        case "press":
            Mouse(MouseEvent.MOUSE_PRESSED, operands);
            return 2;
        case "drag":
            Mouse(MouseEvent.MOUSE_DRAGGED, operands);
            return 2;
        case "release":
            Mouse(MouseEvent.MOUSE_RELEASED, operands);
            return 2;
        case "increment":
            Call(applet, "DoIncrement");
            System.out.println("increment done");
            return 0;
        case "click":
        {
            Button button = (Button) FieldOf(applet, operands[0]);
            Thread before = (Thread) FieldOf(applet, "runner");
            button.dispatchEvent(new ActionEvent(button, ActionEvent.ACTION_PERFORMED, button.getLabel()));
            System.out.println(operands[0] + " " + button.getLabel());
            if (before != null && FieldOf(applet, "runner") == null)
            {
                before.join(10000);
                System.out.println("ended " + !before.isAlive());
            }
            return 1;
        }
        case "running":
            System.out.println("running " + (FieldOf(applet, "runner") != null));
            return 0;
        case "stop":
            applet.stop();
            System.out.println("stop done");
            return 0;
        default:
            throw new IllegalArgumentException("no step " + step);
        }
    }

    private static Component Canvas()
    {
        try
        {
            return (Component) FieldOf(applet, "UICanvas");
        }
        catch (Exception e)
        {
            throw new RuntimeException(e);
        }
    }

    private static void Mouse(int id, String[] world) throws Exception
    {
        Component canvas = Canvas();
        Method toPixels = Class.forName("RealCanvas").getDeclaredMethod("ToPixels", double.class, double.class);
        toPixels.setAccessible(true);
        Object pixel = toPixels.invoke(canvas, Double.parseDouble(world[0]), Double.parseDouble(world[1]));
        int x = (int) Math.round(pixel.getClass().getDeclaredField("x").getDouble(pixel));
        int y = (int) Math.round(pixel.getClass().getDeclaredField("y").getDouble(pixel));
        int modifiers = id == MouseEvent.MOUSE_RELEASED ? 0 : InputEvent.BUTTON1_DOWN_MASK;
        canvas.dispatchEvent(new MouseEvent(canvas, id, System.currentTimeMillis(), modifiers, x, y, 1, false,
                                            MouseEvent.BUTTON1));
    }

    private static Object FieldOf(Object owner, String name) throws Exception
    {
        for (Class<?> c = owner.getClass(); c != null; c = c.getSuperclass())
        {
            try
            {
                Field field = c.getDeclaredField(name);
                field.setAccessible(true);
                return field.get(owner);
            }
            catch (NoSuchFieldException e)
            {
            }
        }
        throw new NoSuchFieldException(name);
    }

    private static void Call(Object owner, String name) throws Exception
    {
        Method method = owner.getClass().getDeclaredMethod(name);
        method.setAccessible(true);
        method.invoke(owner);
    }
}
