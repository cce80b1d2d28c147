#pragma once

// The transformation tools: reflection in a line, rotation and dilation about a point,
// translation along a vector.
//
// A tool's mode is made over the document's selection, which it keeps as the items to
// transform (the command clears the selection afterwards, so they no longer show selected),
// and goes on top of the mode that was current. It opens one undo step for its whole life, so
// that a mirror line, centre or vector drawn on the spot and the transformation are undone
// together. It asks for exactly one defining item: a click on an item of the right kind takes
// it; a click on an existing transformation applies that transformation to the held items
// instead; anywhere else the tool's own drawing mode (infinite line, point, vector), which it
// drives without pushing, draws one on the spot. Every mouse event first highlights what the
// pointer would snap to. Reflection and translation pick on the press, rotation and dilation on
// the release, so that a press and drag over empty space reaches the point mode.
//
// The mode pops itself when it is done, and on Esc or undo; the mode below is current again.
// Undo rolls the document back to where it stood when the tool began. A tool that made nothing
// (Esc before any pick) leaves no step. Without a document or transform the mouse does nothing.
// Main thread only.

#include "engine/geometry/NumericVector.h"
#include "ui/view/ktDrawView.h"

#include <memory>
#include <vector>

class ktDoc;
class ktDocEditGuard;
class ktItem;
class ktItemTarget;
class ktModeRegistry;
class wxMouseEvent;

class ktDrawView::TransformMode : public ktDrawView::Mode
{
public:
    // The side of the square, in pixels, that the pointer snaps within.
    static constexpr int SnapSize = 10;
    // The half side of the square a defining item is picked in.
    static constexpr int PickTolerance = 2;

    explicit TransformMode(ktDrawView* view);
    ~TransformMode() override;

    // The item under the event's pixel when it defines the transformation (then used at once),
    // or an existing transformation (then applied to the held items and the mode popped);
    // empty for anything else or nothing.
    virtual std::weak_ptr<ktItem> PickDefiningItem(wxMouseEvent& event);
    // The event's position in world units, snapped by the flags (the view's placement mask)
    // onto what lies under it; the items snapped to are left selected, to show highlighted.
    virtual s_point SnapPosition(wxMouseEvent& event, int snapFlags);
    virtual bool IsDefiningItem(const std::shared_ptr<ktItemTarget>& target) = 0;
    virtual void UseDefiningItem(const std::weak_ptr<ktItem>& item) = 0;

    // Rolls back what the tool did and pops it; the document's undo does not run.
    void OnUndo(wxCommandEvent& event) override;
    void CancelConstruction() override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    const wxCursor* GetCursor() override;

    const std::vector<std::weak_ptr<ktItem>>& GetObjects() const { return objects_; }

protected:
    // Opens the tool's step; nothing without a document.
    void OpenBracket(const char* name);
    // Pops this mode when it is the current one.
    void Pop();
    // Closes the tool's step: recorded when the tool made something, else dropped.
    void CloseBracket();
    // The mode the tool drives, for the overlay.
    virtual ktDrawView::Mode* GetEmbeddedMode() = 0;
    // What the view needs before the mouse does anything.
    bool IsReady() const;

    ktDrawView* view_;
    std::vector<std::weak_ptr<ktItem>> objects_;
    std::shared_ptr<ktDocEditGuard> bracket_;

private:
    ktDoc* document_ = nullptr;
    std::size_t itemsAtStart_ = 0;
    bool applied_ = false;
};

class ktDrawView::ReflectionMode : public ktDrawView::TransformMode
{
public:
    static constexpr int Kind = ReflectionModeKind;
    // Lines, segments, vectors and reflections.
    static constexpr int SnapFlags = PlaceLines | PlaceSegments | PlaceVectors | PlaceReflections;

    explicit ReflectionMode(ktDrawView* view);

    bool IsDefiningItem(const std::shared_ptr<ktItemTarget>& target) override;
    void UseDefiningItem(const std::weak_ptr<ktItem>& item) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    bool HasPointerOverlay() override;
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override;

    bool IsDrawing() const { return drawing_; }

protected:
    ktDrawView::Mode* GetEmbeddedMode() override;

private:
    bool drawing_ = false;
    std::shared_ptr<DrawLineInfiniteMode> lineMode_;
};

class ktDrawView::RotationMode : public ktDrawView::TransformMode
{
public:
    static constexpr int Kind = RotationModeKind;
    // Points and rotations.
    static constexpr int SnapFlags = PlacePoints | PlaceRotations;

    explicit RotationMode(ktDrawView* view);

    virtual int GetSnapFlags() { return SnapFlags; }
    // Runs the tool's record with the centre over the held items.
    virtual void GenerateTransform(const std::weak_ptr<ktItem>& centre);

    bool IsDefiningItem(const std::shared_ptr<ktItemTarget>& target) override;
    void UseDefiningItem(const std::weak_ptr<ktItem>& item) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    bool HasPointerOverlay() override { return true; }
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override;

protected:
    RotationMode(ktDrawView* view, const char* bracketName);
    ktDrawView::Mode* GetEmbeddedMode() override;
    // Runs the record, closes the tool's step and then opens the new value's editor, so that
    // what the user types is a step of its own.
    void RunAndEdit(RotationGenerator& generator);

    std::shared_ptr<DrawPointMode> pointMode_;
};

class ktDrawView::DilationMode : public ktDrawView::RotationMode
{
public:
    static constexpr int Kind = DilationModeKind;
    // Points and dilations.
    static constexpr int SnapFlags = PlacePoints | PlaceDilatations;

    explicit DilationMode(ktDrawView* view);

    int GetSnapFlags() override { return SnapFlags; }
    void GenerateTransform(const std::weak_ptr<ktItem>& centre) override;
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
};

class ktDrawView::TranslationMode : public ktDrawView::TransformMode
{
public:
    static constexpr int Kind = TranslationModeKind;
    // Vectors and translations.
    static constexpr int SnapFlags = PlaceVectors | PlaceTranslations;

    explicit TranslationMode(ktDrawView* view);

    // While a vector is being drawn, the press and release go on to the vector mode.
    virtual void PlacePoint(wxMouseEvent& event);
    virtual void Finish(wxMouseEvent& event);

    bool IsDefiningItem(const std::shared_ptr<ktItemTarget>& target) override;
    void UseDefiningItem(const std::weak_ptr<ktItem>& item) override;
    void OnMouseEvent(wxMouseEvent& event) override;
    bool HasPointerOverlay() override;
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override;

    bool IsDrawing() const { return drawing_; }

protected:
    ktDrawView::Mode* GetEmbeddedMode() override;

private:
    bool drawing_ = false;
    std::shared_ptr<DrawVectorMode> vectorMode_;
    // What the vector mode had made when this drawing began: only a later item is this one's.
    ktItem* drawnBefore_ = nullptr;
};

// Fills the registry's rows of the four transformation tools.
void RegisterTransformModes(ktModeRegistry& registry);
