#pragma once

// The transformations: dilation, reflection, rotation and translation.
//
// A transformation keeps two lists in step: the items whose engine objects it transformed and
// the items made for their images, entry k of one belonging to entry k of the other. Each
// entry carries the flag the engine gave the pair: set for an image the engine ties to its
// source by a transform relation, clear for one it rebuilds from the images of the objects
// that define it. Entries of removed items stay, as expired handles; the transform manager
// lets a transformation go once no pair of two living, flagged items is left.

#include "document/evaluation/ktValue.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

#include <wx/string.h>

#include <vector>

class ktResult;
class SymExpression;

struct ktTransformEntry
{
    std::weak_ptr<ktItem> item;
    bool explicitTransform = false;
};

using ktTransformEntries = std::vector<ktTransformEntry>;

class ktTransform : public ktOnEngineObject<ktAttachedItem>
{
public:
    using ktOnEngineObject<ktAttachedItem>::ktOnEngineObject;
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    int GetConstraintKind() const override;

    // Takes the engine's transform object of the class's own kind; anything else, or
    // nothing, is refused and leaves the item as it was.
    bool SetEngineObject(const KRGObject& object) override;

    const ktTransformEntries& GetSources() const { return sources_; }
    const ktTransformEntries& GetCopies() const { return copies_; }
    void SetSources(const ktTransformEntries& entries);
    void SetCopies(const ktTransformEntries& entries);
    // One more pair at the end of both lists, the flag given to both entries.
    void AppendPair(const std::weak_ptr<ktItem>& source, const std::weak_ptr<ktItem>& copy, bool explicitTransform);

    // Marks (or unmarks) for the engine's next transformation the engine object of every
    // listed item that still exists and has one. The marks are the engine's own, which its
    // removal of marked objects reads too: whoever marks clears them once the transformation
    // ran (Corvane::ClearMarks).
    static void MarkEngineObjects(const std::vector<std::weak_ptr<ktItem>>& items, bool mark);

protected:
    // Parent 0 the defining item, placed as a label at the offset from it.
    void AttachTo(const std::weak_ptr<ktItem>& definingItem, const s_vector& offset);

private:
    // The engine type code of the transform object the class stands for.
    virtual int GetTransformTypeCode() const = 0;

    ktTransformEntries sources_;
    ktTransformEntries copies_;
};

// The rotation and the dilation: about a centre point item (parent 0), by a value the user
// typed (symbolic mode) or the engine's current number (real mode).
class ktCentralTransform : public ktTransform
{
public:
    using ktTransform::ktTransform;
    ktValueMode GetValueMode() const override { return valueMode; }

    // The angle or factor, complete: in real mode the engine transformation's number (an
    // empty result without one), else the value.
    void GetTransformValue(ktResult& result) const;
    // That expression written with 15 digits; empty without one.
    wxString GetTransformText() const;

    ktValue value;
    ktValueMode valueMode = ktValueMode::Symbolic;

protected:
    // The engine object when it is of the class's kind, its value then taken from the
    // engine's expression.
    bool TakeCentralTransform(const KRGObject& object);
    // The constructors' common part: the object taken, the centre and its label placement
    // set, and a given value that holds an expression kept instead of the engine's.
    void SetUpCentralTransform(const KRGObject& object, const std::weak_ptr<ktItem>& centre, const ktValue& given);
};

class ktDilation : public ktCentralTransform
{
public:
    ktDilation() = default;
    // The engine dilation's factor becomes the value.
    explicit ktDilation(const KRGObject& dilation);
    // About the centre item; a factor that holds an expression replaces the engine's.
    ktDilation(const KRGObject& dilation, const std::weak_ptr<ktItem>& centre, const ktValue& factor);
    KT_ITEM_ROW_MEMBERS

    // Takes a dilation only, its factor becoming the value; anything else is refused.
    bool SetEngineObject(const KRGObject& object) override;
    void GetFactorValue(ktResult& result) const { GetTransformValue(result); }
    wxString GetFactorText() const { return GetTransformText(); }

private:
    int GetTransformTypeCode() const override;
};

class ktReflection : public ktTransform
{
public:
    using ktTransform::ktTransform;
    // In the mirror line item.
    ktReflection(const KRGObject& reflection, const std::weak_ptr<ktItem>& mirror);
    KT_ITEM_ROW_MEMBERS

    // Whether the mirror (parent 0) is a line item on that very engine object.
    bool IsAbout(const KRGObject& line) const;

private:
    int GetTransformTypeCode() const override;
};

class ktRotation : public ktCentralTransform
{
public:
    ktRotation() = default;
    // The engine rotation's angle becomes the value, in angle mode.
    explicit ktRotation(const KRGObject& rotation);
    // About the centre item; an angle that holds an expression replaces the engine's.
    ktRotation(const KRGObject& rotation, const std::weak_ptr<ktItem>& centre, const ktValue& angle);
    KT_ITEM_ROW_MEMBERS

    // Takes a rotation only, its angle becoming the value in angle mode; anything else is
    // refused.
    bool SetEngineObject(const KRGObject& object) override;
    // As the dilation's factor, the result's value then in angle mode.
    void GetAngleValue(ktResult& result) const;
    wxString GetAngleText() const { return GetTransformText(); }

private:
    int GetTransformTypeCode() const override;
};

class ktTranslation : public ktTransform
{
public:
    using ktTransform::ktTransform;
    // Along the vector item.
    ktTranslation(const KRGObject& translation, const std::weak_ptr<ktItem>& vector);
    KT_ITEM_ROW_MEMBERS

    // Whether the vector (parent 0) is a vector item on that very engine object.
    bool IsAlong(const KRGObject& vector) const;

private:
    int GetTransformTypeCode() const override;
};
