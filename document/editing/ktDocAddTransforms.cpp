// The members of ktDoc that make a transformation item and have the engine image a set of
// items under it: rotations and dilations about a point, translations along a vector,
// reflections in a line.
//
// The engine images the objects that carry its mark. The marks are set just before the
// transformation runs and cleared right after, new transformation or reused: a mark left
// behind would make the next transformation, or the next removal of marked objects, act on
// objects the user did not choose. A reused translation or reflection images the new items
// again and gives them copies under the transformation that is already there.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktLine.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphTypeCodes.h"

namespace file_ktDocAddTransforms
{
enum TransformKind : int
{
    Rotation = 0,
    Dilation = 1,
    Translation = 2,
    Reflection = 3,
};

// Marks the listed items' engine objects, alone, for the transformation the caller runs.
class TransformMarks
{
public:
    TransformMarks(Corvane& engine, const std::vector<std::weak_ptr<ktItem>>& items) : engine_(engine)
    {
        engine_.ClearMarks();
        ktTransform::MarkEngineObjects(items, true);
    }
    TransformMarks(const TransformMarks&) = delete;
    TransformMarks& operator=(const TransformMarks&) = delete;
    ~TransformMarks() { engine_.ClearMarks(); }

private:
    Corvane& engine_;
};

// Whether the mirror has a direction: a usable line, and for a segment two distinct ends.
bool HasDirection(const ktItem& mirror, const KRGObject& object)
{
    if (!ktEditInputIsUsableLine(object.GetLine()))
        return false;
    const auto* line = dynamic_cast<const ktLine*>(&mirror);
    s_point start, end;
    if (line && line->GetFirstPointLocation(start) && line->GetSecondPointLocation(end))
    {
        const s_vector d = end - start;
        return d.x * d.x + d.y * d.y > KRReal(1e-12);
    }
    return true;
}

// The finder of an existing translation along the vector or reflection in the line.
std::weak_ptr<ktItem> FindExistingTransform(ktDoc& document, const KRGObject& defining, int kind)
{
    if (kind == Translation)
    {
        ktDoc::FindEquivalentTranslationVisitor finder(&document, defining);
        document.VisitItems(finder, ktDoc::VisitOrder::Storage);
        return finder.GetResult();
    }
    ktDoc::FindEquivalentReflectionVisitor finder(&document, defining);
    document.VisitItems(finder, ktDoc::VisitOrder::Storage);
    return finder.GetResult();
}
} // namespace file_ktDocAddTransforms

using namespace file_ktDocAddTransforms;

std::weak_ptr<ktItem> ktDoc::AddRotation(const std::vector<std::weak_ptr<ktItem>>& items,
                                         const std::weak_ptr<ktItem>& centre, const ktValue& angle)
{
    // An angle of its own in angle mode: the caller's value, which others may share, is left
    // as it is.
    ktValue radians(angle.GetExpression(0), 0);
    radians.SetMode(true);
    return AddTransform(items, centre, radians, Rotation);
}

std::weak_ptr<ktItem> ktDoc::AddDilation(const std::vector<std::weak_ptr<ktItem>>& items,
                                         const std::weak_ptr<ktItem>& centre, const ktValue& factor)
{
    return AddTransform(items, centre, factor, Dilation);
}

std::weak_ptr<ktItem> ktDoc::AddTranslation(const std::vector<std::weak_ptr<ktItem>>& items,
                                            const std::weak_ptr<ktItem>& vector)
{
    return AddTransform(items, vector, ktValue(), Translation);
}

std::weak_ptr<ktItem> ktDoc::AddReflection(const std::vector<std::weak_ptr<ktItem>>& items,
                                           const std::weak_ptr<ktItem>& mirror)
{
    return AddTransform(items, mirror, ktValue(), Reflection);
}

std::weak_ptr<ktItem> ktDoc::AddTransform(const std::vector<std::weak_ptr<ktItem>>& items,
                                          const std::weak_ptr<ktItem>& definingItem, const ktValue& value, int kind)
{
    if (kind < Rotation || kind > Reflection)
        return {};
    const std::shared_ptr<ktItem> defining = definingItem.lock();
    const KRGObject object = ktEditInputObject(defining);
    if (!object || !itemSet_)
        return {};
    // A mirror without a direction (a segment whose ends coincide) would fold every image
    // onto one point.
    if (kind == Reflection && !file_ktDocAddTransforms::HasDirection(*defining, object))
        return {};
    Corvane* engine = GetEngine();
    if (!engine)
        return {};

    std::shared_ptr<ktTransform> transform;
    if (kind == Rotation || kind == Dilation)
    {
        const SymExpression expression = value.GetExpression(0);
        if (!expression.IsScalar())
            return {};
        const SymScalar scalar = expression.Object()->AsScalar();
        const KRGObject made = kind == Rotation ? engine->AddRotation(object, scalar)
                                                : engine->AddDilation(object, scalar);
        if (!made || engine->GetObjectIndex(made) < 0)
            return {};
        const ktValue copy(expression, 0);
        if (kind == Rotation)
            transform = std::make_shared<ktRotation>(made, defining, copy);
        else
            transform = std::make_shared<ktDilation>(made, defining, copy);
    }
    else
    {
        const std::weak_ptr<ktItem> found = FindExistingTransform(*this, object, kind);
        SetItemsHidden(found, false);
        if (!found.expired())
        {
            ApplyExistingTransform(items, found);
            return found;
        }
        const KRGObject made = kind == Translation ? engine->AddTranslation(object) : engine->AddReflection(object);
        if (!made || engine->GetObjectIndex(made) < 0)
            return {};
        if (kind == Translation)
            transform = std::make_shared<ktTranslation>(made, defining);
        else
            transform = std::make_shared<ktReflection>(made, defining);
    }
    if (!transform->GetEngineObject())
        return {};
    {
        TransformMarks marks(*engine, items);
        ApplyTransform(transform->GetEngineObject(), transform);
    }
    // Registered after its images, so that it is drawn in front of them.
    itemSet_->Add(transform);
    Modify(true);
    return transform;
}

void ktDoc::ApplyExistingTransform(const std::vector<std::weak_ptr<ktItem>>& items,
                                   const std::weak_ptr<ktItem>& transform)
{
    const auto existing = std::dynamic_pointer_cast<ktTransform>(transform.lock());
    Corvane* engine = existing ? GetEngine() : nullptr;
    if (!engine || !existing->GetEngineObject())
        return;
    TransformMarks marks(*engine, items);
    ApplyTransform(existing->GetEngineObject(), existing);
    Modify(true);
}
