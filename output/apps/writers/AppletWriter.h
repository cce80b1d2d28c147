#pragma once

// The app program writers: one per target family, each turning one app model into the source
// text of an interactive app. JavaScriptAppletWriter writes the HTML page around its JavaScript
// program, LuaAppletWriter the Lua program, JavaAppletWriter the Java applet and, with the same
// object, the Mathematica program.
//
// The writer decides the skeleton of a program (the order of its sections, its fixed lines, the
// function heads, the calls into the runtime); the figure's pieces come from the model's
// sections, from the controls through the model's two lists, and from the code generators,
// which write the recompute function. Every generator a writer builds shares the model's
// identifier table (UseAppIdentifiers), so a variable is spelled alike in the declarations, the
// controls and the recompute function.
//
// Prepare collects what the app recomputes: the objects' intermediate values and the output
// controls' values that are not app variables (internalOutputs), and the plain variables those
// depend on (internalInputs, canonical order), which the app keeps as its state, declared with
// their values at export. It walks each shared intermediate value once (the generators'
// variable analysis), so a model of thousands of chained values prepares in linear time.
//
// Lifetime: the facade builds a writer on its stack for one export, calls one entry, takes the
// text and destroys the writer; the writer borrows the model for that call. A writer is used
// once: its lists are filled by the entry and never cleared. Writers never touch files.

#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"

#include <string>
#include <vector>

class AlgebraCodeGenerator;
class AppletModel;
class CodeGenerator;
class IndentWriter;
class UIElementList;
class gobject;

class AppletWriter
{
public:
    AppletWriter(AppletModel* model, const std::wstring& name);
    AppletWriter(const AppletWriter&) = delete;
    AppletWriter& operator=(const AppletWriter&) = delete;

    // Fills the lists; true.
    bool Prepare();
    UIElementList& GetInputs();
    UIElementList& GetOutputs();
    // Hands the declared app variables to every geometry object, which declares a parameter
    // variable of its own that is not among them.
    void NoteDeclaredVariables(const SymScalarList& list);

    // --- one declaration line: the value's identifier and its value at export ("0" when that
    // is no finite number, 15 significant digits, "0.0" below 1e-12 in magnitude) ---
    // "var " + name + " = " + value + ";", without "var " when omitVar.
    void WriteJSVariable(const SymScalar& scalar, IndentWriter& w, bool omitVar);
    // name + " = " + value
    void WriteLuaVariable(const SymScalar& scalar, IndentWriter& w);
    // "public double " + name + " = " + value + ";"
    void WriteJavaVariable(const SymScalar& scalar, IndentWriter& w);
    // One line per element, in list order.
    void WriteJSVariables(const SymScalarList& list, IndentWriter& w, bool omitVar);
    void WriteLuaVariables(const SymScalarList& list, IndentWriter& w);
    void WriteJavaVariables(const SymScalarList& list, IndentWriter& w);

    // A constant of the program (FIXED_ASPECT_RATIO, FIXED_BOUNDS): a variable of that name
    // holding 1 or 0, declared through the operations above under its own name, which the
    // identifier table keeps from every document variable.
    SymScalar ProgramConstant(const std::wstring& constantName, bool set);
    // FIXED_BOUNDS: set while the model has fixed bounds.
    SymScalar FixedBoundsConstant();

    // The generator spells every name through the model's identifier table.
    void UseAppIdentifiers(CodeGenerator& generator);
    void UseAppIdentifiers(AlgebraCodeGenerator& generator);

    // The recompute function "recalcGeometry" over internalOutputs, from a generator spelling
    // every name through the app's table and knowing the user functions, appended as the
    // generator wrote it (with its own indentation), then the line " ".
    void AppendRecompute(CodeGenerator& generator, IndentWriter& w);
    // The fixed bounds' two opposite corners, one line each: call + x + ", " + y + end, each
    // number "%f".
    void WriteFixedBounds(IndentWriter& w, const std::wstring& call, const std::wstring& end);

    // --- the names of the Java applet's objects ---
    std::wstring GetPanelName() const { return L"UIPanel"; }
    std::wstring GetCanvasName() const { return L"UICanvas"; }
    std::wstring GetHandlesName() const { return L"UIhandles"; }
    // The canvas class's field that holds the handle list.
    std::wstring GetCanvasHandlesName() const { return L"handles"; }
    std::wstring GetCanvasClassName() const { return ClassName() + L"Canvas"; }
    // The parameter of paint.
    std::wstring GetGraphicsName() const { return ClassName() + L"Graphics"; }
    // The local box of ResetBounds.
    std::wstring GetBoundingBoxName() const { return ClassName() + L"BB"; }

    // Borrowed; outlives the writer.
    AppletModel* model;
    // What the recompute function computes: the objects' intermediate values, then the output
    // controls' values that are not app variables.
    SymScalarList internalOutputs;
    // The plain variables those depend on, in canonical order: the app's state.
    SymScalarList internalInputs;
    // Scratch of Prepare: the values the output controls show.
    SymScalarList outputValues;
    // Given by the caller; only the Java applet writes it (its class names).
    std::wstring name;

    // The app name as a Java class name (JavaClassName), as the applet's file is named.
    std::wstring ClassName() const;

private:
    std::wstring DeclaredName(const SymScalar& scalar);
    std::wstring DeclaredValue(const SymScalar& scalar) const;

    // The nodes of the program constants made by ProgramConstant.
    SymScalarList constants_;
};

class JavaAppletWriter : public AppletWriter
{
public:
    // The Mathematica export passes an empty name.
    JavaAppletWriter(AppletModel* model, const std::wstring& name);

    // The applet class, then its canvas class.
    bool WriteJavaApplet(IndentWriter& w);
    // One Mathematica expression.
    bool WriteMathematicaApp(IndentWriter& w);

    // Where the control panel is added to the applet's border layout.
    std::wstring GetPanelPosition() const { return panelPosition; }

    // Written by the applet's init: "resize( %ld , %ld );".
    int appletWidth = 400;
    int appletHeight = 400;
    // Quotes included.
    std::wstring panelPosition = L"\"South\"";

private:
    // Every input control's variable joins internalInputs: a text box or handle on a variable
    // nothing computed needs still reads and writes its canvas field.
    void DeclareInputControlVariables();
    void WriteAppletClass(IndentWriter& w);
    void WriteCanvasClass(IndentWriter& w);
};

class JavaScriptAppletWriter : public AppletWriter
{
public:
    // The caller then sets styleSheet and embedStyleSheet.
    JavaScriptAppletWriter(AppletModel* model, const std::wstring& name, bool fixedAspectRatio, bool showCredit);

    // The script; the page up to the line that opens the script element; the page from the
    // line that closes it.
    bool WriteJavaScriptApp(IndentWriter& script, IndentWriter& pageHead, IndentWriter& pageTail);
    // The page around the script, in two pieces.
    void WriteHtmlPage(IndentWriter& pageHead, IndentWriter& pageTail);

    // FIXED_ASPECT_RATIO.
    SymScalar FixedAspectRatioConstant() { return ProgramConstant(L"FIXED_ASPECT_RATIO", fixedAspectRatio); }

    // A style sheet's text or its address; empty when the user gave none.
    std::wstring styleSheet;
    // True: styleSheet is text to embed in the page; false: an address to link.
    bool embedStyleSheet = false;
    bool fixedAspectRatio;
    // The credit line in the page's footer.
    bool showCredit;
    // The engine points the drag handles move; filled at the start of writing.
    std::vector<const gobject*> draggedPoints;

private:
    void WriteDeclarationSection(IndentWriter& script);
    void WriteUpdateFunctions(IndentWriter& script);
    void WriteGeometryFunctions(IndentWriter& script);
    void WriteSimulationFunctions(IndentWriter& script);
    void WriteInit(IndentWriter& script);
};

class LuaAppletWriter : public AppletWriter
{
public:
    LuaAppletWriter(AppletModel* model, const std::wstring& name, bool fixedAspectRatio);

    bool WriteLuaApp(IndentWriter& w);

    // FIXED_ASPECT_RATIO.
    SymScalar FixedAspectRatioConstant() { return ProgramConstant(L"FIXED_ASPECT_RATIO", fixedAspectRatio); }

    bool fixedAspectRatio;

private:
    void WriteDeclarationSection(IndentWriter& w);
    // DELTA_MULTIPLIER, addControls and the globals of the controls' increments.
    void WriteControls(IndentWriter& w);
    // recalcGeometry, computeGeometry, setMinBounds and drawShapes.
    void WriteGeometryFunctions(IndentWriter& w);
};
