#pragma once

// The base of every object of an exported app: one object per figure object the app computes
// or draws. Each object writes its own pieces of the generated program into an IndentWriter
// when the model's section operations ask for them (AppletModel.h): a declaration, the
// per-frame computation, the bounds (the world rectangle the app must show) and the drawing
// calls into the app runtime (res/common.js, res/common.lua, res/RealCanv.j, res/Utility.j),
// per target: JavaScript, Lua, the Java applet and Mathematica. The base writes nothing for a
// section; the two draws of JavaScript and Lua have no base and each class writes them.
//
// Symbolic objects do not write their recompute code: CollectDefinitions hands the writer named
// definitions (name + suffix as an intermediate value of its definition), and the writer's
// code generator assigns them in the recompute function every frame, before the compute,
// bounds and draw code reads them.
//
// Names: AppletGeometryObjectList::Add names an object "JGOB" + its position in the list; every
// identifier it writes is its name plus a suffix ("X", "Y", "Vis", ...), so identifiers are the
// program's own, never text from a document.
//
// Display fields come from documents and are untrusted: the colour getters clamp to 0..255 and
// every colour text is made through them.

#include "engine/core/KRReal.h"

#include <string>
#include <vector>

class AppletModel;
class CodeGenerator;
class IndentWriter;
class SymScalar;
class SymScalarList;
class gobject;

// The pen and brush codes of the display properties.
namespace AppletStyle {
enum : int { SolidFill = 100, TransparentFill = 106 };
enum : int { SolidLine = 100, DottedLine = 101, FirstDashedLine = 102, LastDashedLine = 105 };
}

class AppletGeometryObject
{
public:
    AppletGeometryObject() = default;
    virtual ~AppletGeometryObject() = default;
    AppletGeometryObject(const AppletGeometryObject&) = delete;
    AppletGeometryObject& operator=(const AppletGeometryObject&) = delete;

    // One line: prefix + ".setColor(new Color(r,g,b));" of the line colour.
    virtual void WriteJavaColour(const std::wstring& prefix, IndentWriter& w);
    // One line: "RGBColor[r/255,g/255,b/255]," of the line colour.
    virtual void WriteMathematicaColour(IndentWriter& w);

    virtual void WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w);
    virtual void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w);
    virtual void WriteJavaDeclaration(IndentWriter& w);
    virtual void WriteJavaCompute(IndentWriter& w);
    virtual void CollectDefinitions(SymScalarList& definitions);
    virtual void WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator);
    virtual void WriteJavaScriptCompute(IndentWriter& w);
    virtual void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) = 0;
    // A trace drawing its traced object into its own context; the base draws as the model does.
    virtual void WriteJavaScriptTraceDraw(IndentWriter& w, const std::wstring& context);
    virtual void WriteJavaScriptBounds(IndentWriter& w);
    virtual void WriteJavaScriptInfiniteLineBounds(IndentWriter& w);
    // Called with the app's input and internal variables before the sections are written.
    virtual void MarkStatic(const SymScalarList& variables);
    virtual void WriteLuaDeclaration(IndentWriter& w, CodeGenerator& generator);
    virtual void WriteLuaCompute(IndentWriter& w);
    virtual void WriteLuaDraw(IndentWriter& w, const std::wstring& context) = 0;
    virtual void WriteLuaTraceDraw(IndentWriter& w, const std::wstring& context);
    virtual void WriteLuaBounds(IndentWriter& w);
    virtual void WriteLuaInfiniteLineBounds(IndentWriter& w);
    virtual void WriteMathematicaGraphics(IndentWriter& w, bool last);
    virtual void WriteMathematicaExtra(IndentWriter& w);
    virtual void WriteMathematicaSetup(IndentWriter& w);
    virtual void WriteMathematicaDynamics(IndentWriter& w);

    // The colour components, clamped to 0..255.
    virtual int GetLineRed() const;
    virtual int GetLineGreen() const;
    virtual int GetLineBlue() const;
    virtual bool HasFill() const { return fillStyle != AppletStyle::TransparentFill; }
    virtual int GetFillRed() const;
    virtual int GetFillGreen() const;
    virtual int GetFillBlue() const;

    virtual bool HasVisibilityCondition() const { return false; }
    // "if (<name>Vis>0) " and "{", one level deeper; nothing without a condition.
    virtual void BeginJavaScriptCondition(IndentWriter& w);
    // One level back (never below 0), then "}".
    virtual void EndJavaScriptCondition(IndentWriter& w);
    virtual void BeginLuaCondition(IndentWriter& w);
    virtual void EndLuaCondition(IndentWriter& w);
    // Once, after every object of the app has been made.
    virtual void ResolveReferences(AppletModel& model);

    // name + "Vis": the generated variable holding the visibility condition's value.
    std::wstring GetVisibilityVariableName() const { return name + L"Vis"; }
    // The Lua stroke's style word in double quotes: "dotted", "dashed" or "smooth".
    std::wstring GetLineStyleText() const;

    const gobject* GetEngineObject() const { return engineObject_; }
    const std::wstring& GetName() const { return name; }

    // Given by AppletGeometryObjectList::Add.
    std::wstring name;
    int lineRed = 0, lineGreen = 0, lineBlue = 0;
    int fillRed = 0, fillGreen = 0, fillBlue = 0;
    // Percent, 0 to 100, of fills and pictures.
    int transparency = 0;
    int fillStyle = AppletStyle::TransparentFill;
    int lineWidth = 1;
    int lineStyle = AppletStyle::SolidLine;
    // Points only: the point size.
    KRReal size{0.0};
    // No compute and no bounds section.
    bool noRecompute = false;
    // The object must not widen the app's bounds (the path of a draggable point).
    bool boundsExclusion = false;

protected:
    // The Lua draw of an object the Lua apps do not draw: its condition's two lines, if any.
    void WriteLuaConditionAlone(IndentWriter& w);
    // Appends name + suffix as an intermediate value of the definition (the function-export
    // form when a parameter is given).
    void AppendDefinition(SymScalarList& definitions, const std::wstring& suffix, const SymScalar& definition,
                          const SymScalar* parameter = nullptr) const;

private:
    friend class AppletGeometryObjectList;
    // The engine object this app object stands for, not owned; the key of the list's index,
    // so it is set through the list (AppletGeometryObjectList::SetEngineObject).
    const gobject* engineObject_ = nullptr;
    // The position the list gave the object; -1 outside a list.
    int listIndex_ = -1;
};

// The builders' copy of a visibility condition: the condition of the source's controlled
// visibility, and the flag set, when the source (null for none) has one; else nothing changes.
void CopyVisibilityCondition(gobject* source, SymScalar& condition, bool& hasCondition);

// The base of the mechanics glyphs: the objects they are attached to, by name.
class AppletAttachedItem : public AppletGeometryObject
{
public:
    explicit AppletAttachedItem(int attachmentCount) : attachmentCount_(attachmentCount) {}

    void AddAttachedName(const std::wstring& name) { attachedNames_.push_back(name); }
    // Attached name i followed by the letter ("X", "Y" of a point; "A", "B", "C" of a line).
    // The name must exist.
    std::wstring AttachedName(int index, const std::wstring& letter) const;
    int AttachedNameCount() const { return static_cast<int>(attachedNames_.size()); }

private:
    int attachmentCount_;
    std::vector<std::wstring> attachedNames_;
};
