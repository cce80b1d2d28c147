#pragma once

// The base of every item of a document: points, lines, curves, constraints, measurements,
// annotations, mechanics inputs and outputs, expressions, texts, pictures, plot and table
// boxes.
//
// The document owns its items through shared handles; items refer to one another through
// weak handles, so a removed item leaves references that report themselves expired and count
// as missing. The base holds only what every item has: its place in the selection, its
// display-property record, the position where the user put its label and the emphasis flag
// of a highlighted conflict. Engine objects, parents and results live in the subclasses.
//
// Every class answers four codes (ktItemCodes.h): the display kind that indexes its default
// styles, its category, its constraint kind and its value mode. The constant answers of each
// class stand as one row of the class table (ktItemClassTable.cpp).
//
// No operation throws or reports an error: queries without data answer false, 0, an empty
// handle or an empty result. Main thread only.

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItemCodes.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/GraphObject.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class ktItemVisitor;
class ktResult;
class ktResultSettings;
class SymExpression;

class ktItem
{
public:
    // How an item finds the item that owns an engine object; the document provides it.
    class ItemLookup
    {
    public:
        virtual ~ItemLookup() = default;
        // The owning item, or an empty handle when no item owns the object.
        virtual std::weak_ptr<ktItem> FindItem(const gobject* object) const = 0;
    };

    ktItem() = default;
    ktItem(const ktItem& other) = default;
    ktItem& operator=(const ktItem&) = delete;
    virtual ~ktItem() = default;

    // Calls the visitor's one operation for this class with the handle.
    virtual void Accept(ktItemVisitor& visitor, const std::weak_ptr<ktItem>& handle) = 0;

    virtual void SetDisplayProperties(const ktDisplayProperties& properties);
    virtual void OnDisplayPropertiesChanged(const ktDisplayProperties& properties);
    virtual ktDisplayProperties& GetDisplayProperties();
    virtual ktDisplayKind GetDisplayKind() const = 0;
    virtual int GetMenuFlags() const;
    // The properties a dialog offers beyond the display kind's group, and those it may offer.
    virtual void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const;

    virtual void MoveBy(const s_vector& displacement, int flags);
    // Items that turn or slide under the mouse instead of moving override it.
    virtual void Drag(const s_point& from, const s_point& to, int flags);
    // mask: 1 left, 2 right, 4 top, 8 bottom edge.
    virtual void ResizeBy(const s_vector& displacement, int handleMask);
    void DragResize(const s_point& from, const s_point& to, int handleMask);
    virtual void Notify(int code);

    virtual int GetCategory() const;
    virtual int GetSecondCategory() const;
    virtual bool IsSelected() const;
    virtual void GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items, const ItemLookup& lookup) const;
    virtual bool IsShownOnlyWhenSelected() const;
    virtual bool IsVisible(const ItemLookup& lookup, bool ignoreHidden) const;
    virtual bool IsGroupConstraint() const;
    virtual bool IgnoresReferencedVisibility() const;
    virtual bool HasMissingParent() const;
    virtual void SetSelected(bool selected);
    virtual bool SetEngineObject(const KRGObject& object);
    virtual KRGObject GetEngineObject() const;

    virtual bool GetLocation(s_point& location) const;
    // The origin unless GetLocation writes a position.
    s_point GetPosition() const;
    virtual bool GetEllipseFrame(s_point& centre, s_vector& firstAxis, s_vector& secondAxis) const;
    virtual bool GetLabelAnchor(s_point& anchor) const;

    virtual bool GetResultSettings(ktResultSettings& settings, int index) const;
    virtual bool GetResultSettings(ktResultSettings& settings) const;
    virtual bool SetResultSettings(const ktResultSettings& settings, int index);
    virtual bool SetResultSettings(const ktResultSettings& settings);
    virtual int GetResultCount() const;
    virtual void GetResult(ktResult& result, int index) const;
    virtual void GetDisplayResult(ktResult& result, int index) const;
    virtual bool HasSymbolicResult() const;
    virtual ktValueMode GetValueMode() const;

    virtual wxString GetTypeName() const = 0;
    virtual int GetConstraintKind() const;
    virtual bool GetConstraintFlag() const;
    virtual void SetConstraintFlag(bool unlocked);
    virtual bool IsAnnotation() const;
    virtual bool IsMeasurement() const;
    virtual bool IsValuedConstraint() const;
    virtual bool CanConvertToReal() const;
    virtual bool HasRealResult() const;
    virtual void CopyDisplayPropertiesFrom(const std::shared_ptr<ktItem>& other);
    virtual int GetSymbolicResultCount() const;
    virtual SymExpression GetSymbolicResult(int index) const;
    virtual bool IsEquivalentTo(const std::shared_ptr<ktItem>& other) const;

    // The picture the panels show for the item; empty for items that are neither
    // annotations, constraints nor measurements.
    wxString GetIconName() const;

    std::int32_t selectionIndex = -1;
    ktDisplayProperties displayProperties;
    // Where the user placed the label; used only while hasStoredPosition is set.
    s_point storedPosition;
    bool hasStoredPosition = false;
    // Set while the item takes part in a highlighted conflict.
    bool emphasised = false;
    // Where, in world units, a rubber band that selected the item was centred; used only while
    // hasPickPosition is set.
    void SetPickPosition(const s_point& position)
    {
        pickPosition = position;
        hasPickPosition = true;
    }
    s_point pickPosition;
    bool hasPickPosition = false;
};

// Whether an engine object may be drawn: a mechanics object always (it has no place of its
// own); any other when it is known, a segment's or vector's two ends are known too, a
// circle's centre and rim point exist and are known.
bool IsDeterminedEngineObject(const gobject* object);
