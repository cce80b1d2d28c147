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

private:
    // The engine type code of the transform object the class stands for.
    virtual int GetTransformTypeCode() const = 0;

    ktTransformEntries sources_;
    ktTransformEntries copies_;
};

class ktDilation : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS
    ktValueMode GetValueMode() const override { return valueMode; }

    // The factor, complete: in real mode the engine dilation's number (an empty result
    // without one), else the value.
    void GetFactorValue(ktResult& result) const;
    // The factor's expression written with 15 digits; empty without one.
    wxString GetFactorText() const;

    // The dilation factor.
    ktValue value;
    ktValueMode valueMode = ktValueMode::Symbolic;

private:
    int GetTransformTypeCode() const override;
};

class ktReflection : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS

private:
    int GetTransformTypeCode() const override;
};

class ktRotation : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS

private:
    int GetTransformTypeCode() const override;
};

class ktTranslation : public ktTransform
{
public:
    using ktTransform::ktTransform;
    KT_ITEM_ROW_MEMBERS

private:
    int GetTransformTypeCode() const override;
};
