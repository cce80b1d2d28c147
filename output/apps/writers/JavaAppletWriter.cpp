// The members of JavaAppletWriter: the Java applet source and the Mathematica expression.
//
// The applet: the applet class (imports, the animation thread, the mouse handlers that pass
// events to the drag handles, the controls' fields, init, which builds the panel of controls
// below the canvas, action, handleEvent and the update functions), then the canvas class
// derived from the runtime's RealCanvas, which holds the app's state as fields, recomputes it in
// GeometryRecalc and paints it. Every line stands at level 0; the few indented ones carry
// their own tabs. The runtime files are appended by the caller.
//
// The animation thread ends by interrupting it and clearing `runner`, which its loop tests:
// Thread.stop throws on current platforms.
//
// The Mathematica expression: a panel around a DynamicModule whose variables are the app's
// state, the computed values as Dynamic assignments, the handles' bindings, then a column of
// the control rows above the dynamic graphic with one locator per handle.

#include "engine/core/IndentWriter.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/UIElement.h"
#include "output/apps/writers/AppletWriter.h"
#include "output/codegen/AlgebraGenerators.h"
#include "output/codegen/AppGenerators.h"

#include <initializer_list>

namespace file_JavaAppletWriter
{
void AddLines(IndentWriter& w, std::initializer_list<std::wstring> lines)
{
    for (const std::wstring& line : lines)
        w.AddLine(line);
}

// The animation thread's end, from stop and from the Stop button alike.
void WriteEndThread(IndentWriter& w)
{
    AddLines(w, {L"if (runner != null) runner.interrupt();", L"runner = null;"});
}
} // namespace file_JavaAppletWriter

JavaAppletWriter::JavaAppletWriter(AppletModel* model, const std::wstring& name) : AppletWriter(model, name) {}

bool JavaAppletWriter::WriteJavaApplet(IndentWriter& w)
{
    Prepare();
    DeclareInputControlVariables();
    WriteAppletClass(w);
    WriteCanvasClass(w);
    return true;
}

void JavaAppletWriter::DeclareInputControlVariables()
{
    SymScalarList controlled;
    for (int i = 0; i < GetInputs().Count(); ++i)
    {
        const UIElement* element = GetInputs().At(i);
        // The simulated velocity is a computed value, not a control's.
        if (element->IsDefinedVelocityInput())
            continue;
        if (const auto* scalar = dynamic_cast<const InputScalarUIElement*>(element))
            controlled.Append(scalar->scalar);
        else if (const auto* vector = dynamic_cast<const InputVectorUIElement*>(element))
        {
            controlled.Append(vector->vector.GetX());
            controlled.Append(vector->vector.GetY());
        }
    }
    for (const SymScalar& variable : controlled)
        if (!internalInputs.Contains(variable) && !internalOutputs.Contains(variable))
            internalInputs.Append(variable);
}

void JavaAppletWriter::WriteAppletClass(IndentWriter& w)
{
    using namespace file_JavaAppletWriter;
    const std::wstring canvas = GetCanvasName();
    const std::wstring handles = GetHandlesName();
    const std::wstring panel = GetPanelName();

    AddLines(w, {L"import java.applet.*;", L"import java.awt.*;", L"import java.util.*;", L" "});
    AddLines(w, {L"public class " + ClassName() + L" extends Applet implements Runnable", L"{"});
    w.AddLine(L"DraggableHandleList " + handles + L";");

    // The thread: one animation step every 200 ms until stop clears runner.
    AddLines(w, {L"private volatile Thread runner;", L"int direction = 1;", L"Button animbutton;"});
    AddLines(w, {L"public void start()", L"{", L"}", L" "});
    AddLines(w, {L"public void stop()", L"{"});
    WriteEndThread(w);
    AddLines(w, {L"}", L" "});
    AddLines(w, {L"public void run()", L"{", L"while (runner != null)", L"{", L"DoIncrement();", canvas + L".repaint();",
                 L"try { Thread.sleep(200);} catch(InterruptedException e) {}", L"}", L"}", L" "});

    AddLines(w, {L"public boolean mouseDown(Event evt, int x, int y)", L"{",
                 L"if (" + handles + L".OnMouseDown(x,y)) " + canvas + L".repaint();", L"return true;", L"}", L" "});
    AddLines(w, {L"public boolean mouseUp(Event evt, int x, int y)", L"{",
                 L"if (" + handles + L".OnMouseUp(x,y)) " + canvas + L".repaint();", L"return true;", L"}", L" "});
    AddLines(w, {L"public boolean mouseDrag(Event evt, int x, int y)", L"{", L"if (" + handles + L".OnMouseDrag(x,y)) ",
                 L"{", L"UpdateInputs();", canvas + L".ComputeGeometry();", canvas + L".repaint();", L"UpdateOutputs();",
                 L"}", L"return true;", L"}", L" "});

    GetInputs().WriteJavaDeclaration(w);
    GetOutputs().WriteJavaDeclaration(w);
    w.AddLine(GetCanvasClassName() + L"  " + canvas + L";");
    w.AddLine(L"Panel " + panel + L";");

    AddLines(w, {L"public void init()", L"{",
                 L"resize( " + std::to_wstring(appletWidth) + L" , " + std::to_wstring(appletHeight) + L" );",
                 canvas + L" = new " + GetCanvasClassName() + L"();", handles + L" = new DraggableHandleList();",
                 canvas + L"." + GetCanvasHandlesName() + L" = " + handles + L";", L"setLayout(new BorderLayout()); ",
                 L"add(\"Center\"," + canvas + L");", panel + L" = new Panel();",
                 panel + L".setLayout(new GridLayout( " +
                     std::to_wstring(GetInputs().CountJavaPanelRows() + GetOutputs().CountJavaPanelRows()) + L" , 2));"});
    GetInputs().WriteJavaConstruction(canvas, panel, w);
    GetOutputs().WriteJavaConstruction(canvas, panel, w);
    AddLines(w, {L"add(" + panelPosition + L"," + panel + L");", L"DoUpdate();", L"}"});

    AddLines(w, {L"public boolean action(Event evt, Object arg)", L"{", L"if (arg.equals(\"Go\"))", L"{",
                 L"if (runner == null)", L"{", L"runner = new Thread(this);", L"runner.start();", L"}",
                 L"animbutton.setLabel(\"Stop\");", L"}", L"else if (arg.equals(\"Stop\"))", L"{"});
    WriteEndThread(w);
    AddLines(w, {L"animbutton.setLabel(\"Go\");", L"}", L"DoUpdate();", L"return true;", L"}", L" "});

    AddLines(w, {L"public boolean handleEvent(Event evt)", L"{", L"if (evt.id == Event.WINDOW_DESTROY) System.exit(0);",
                 L"else if (evt.id == Event.SCROLL_ABSOLUTE", L"|| evt.id == Event.SCROLL_LINE_DOWN",
                 L"|| evt.id == Event.SCROLL_LINE_UP", L"|| evt.id == Event.SCROLL_PAGE_DOWN",
                 L"|| evt.id == Event.SCROLL_PAGE_UP)", L"{", L"DoUpdate();", L"return true;", L"}",
                 L"return super.handleEvent(evt);", L"}", L" "});

    AddLines(w, {L"void DoUpdate()", L"{", L"UpdateInputs();", canvas + L".ComputeGeometry();", canvas + L".ResetBounds();",
                 canvas + L".repaint();", L"UpdateOutputs();", L"}", L" "});
    AddLines(w, {L"void DoIncrement()", L"{"});
    model->WriteJavaInputSteps(canvas, w);
    // The outputs show the animated values, as the page's do after each tick.
    AddLines(w, {canvas + L".ComputeGeometry();", canvas + L".repaint();", L"UpdateOutputs();", L"}", L" "});
    AddLines(w, {L"public void UpdateInputs()", L"{"});
    GetInputs().WriteJavaReadInput(canvas, w);
    AddLines(w, {L"}", L"public void UpdateOutputs()", L"{"});
    GetOutputs().WriteJavaWriteOutput(canvas, w);
    AddLines(w, {L"}", L"}", L"  "});
}

void JavaAppletWriter::WriteCanvasClass(IndentWriter& w)
{
    using namespace file_JavaAppletWriter;
    const std::wstring graphics = GetGraphicsName();
    const std::wstring box = GetBoundingBoxName();
    const std::wstring handles = GetCanvasHandlesName();

    AddLines(w, {L"class " + GetCanvasClassName() + L" extends RealCanvas", L"{"});
    AddLines(w, {L" \tboolean bounds_computed = false; ", L" \tpublic DraggableHandleList handles;", L"  "});
    WriteJavaVariables(internalInputs, w);
    w.AddLine(L"  ");
    WriteJavaVariables(internalOutputs, w);
    w.AddLine(L"  ");
    // What some objects keep beside the app's values (none of the simple shapes do).
    model->WriteJavaDeclarations(w);

    AddLines(w, {L"public void paint(Graphics " + graphics + L")", L"{", L"if (!bounds_computed)", L"\t{",
                 L"\t\tbounds_computed = true;", L"\t\tResetBounds();", L"\t}"});
    model->WriteJavaDraw(graphics, w);
    AddLines(w, {handles + L".Draw(" + graphics + L");", L"}", L"  "});

    AddLines(w, {L"public void ResetBounds()", L"{", L"int i;",
                 L"DoubleBoundingBox " + box + L" = new DoubleBoundingBox ();"});
    model->WriteJavaBounds(box, w);
    w.AddLine(L"SetSlackBounds(" + box + L".xmin , " + box + L".ymin , " + box + L".xmax , " + box + L".ymax , 0.075);");
    AddLines(w, {handles + L".OnMappingChanged();", L"}"});

    {
        // Written as the generator writes it, with its own indentation.
        JavaAppletCodeGenerator generator;
        UseAppIdentifiers(generator);
        IndentWriter recompute;
        generator.WriteOutputsProcedure(L"GeometryRecalc", internalOutputs, recompute);
        w.AppendRaw(recompute.Text());
    }
    AddLines(w, {L"void ComputeGeometry()", L"{", L"GeometryRecalc();"});
    model->WriteJavaCompute(w);
    AddLines(w, {L"}", L"}"});
}

bool JavaAppletWriter::WriteMathematicaApp(IndentWriter& w)
{
    Prepare();
    w.AddLine(L"Panel@DynamicModule[ {");
    if (!GetInputs().IsEmpty() && GetInputs().WriteMathematicaModuleVariable(w))
        w.AppendRaw(L",");
    {
        MathematicaDynamicModuleCodeGenerator generator;
        UseAppIdentifiers(generator);
        generator.WriteOutputsProcedure(L"", internalOutputs, w);
    }
    GetInputs().WriteMathematicaLocatorBindings(w);
    w.AddLine(L"Column@{");
    for (UIElementList* list : {&GetInputs(), &GetOutputs()})
    {
        // A list whose last element has no row (a drag handle) leaves the "," of the row
        // before it: one "," stands between the rows and what follows, and a list without
        // rows adds none, as Mathematica reads ",," as an empty entry.
        IndentWriter rows;
        list->WriteMathematicaControl(rows);
        std::wstring text = rows.TakeText();
        if (text.empty())
            continue;
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, L",\n") == 0)
            text.erase(text.size() - 2, 1);
        w.AppendRaw(text);
        w.AppendRaw(L",");
    }
    w.AddLine(L"Dynamic@Show[Graphics[{");
    model->WriteMathematicaGraphics(w);
    GetInputs().WriteMathematicaGraphicsLocator(w);
    w.AppendRaw(L"}]");
    w.AppendRaw(L"]");
    w.AppendRaw(L"}]");
    return true;
}
