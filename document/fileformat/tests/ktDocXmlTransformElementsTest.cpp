// The transformation elements in the document text: the round trip of dilations, rotations,
// reflections and translations made through the edits, with their centres, values, sources,
// images, explicit flags, label positions and attach modes, and their images defined by them
// again (a dragged source takes its image along); the factor of a real-mode dilation; the
// undo history; hand-made texts with too few children, flags that link nothing, defining items
// that are missing or of the wrong kind, lists of unequal length and children of another type,
// none of which may leave a transformation behind in the engine.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/items/ktFunction.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktDocXmlTransformElementsTest
{
using namespace reader_testing;
using algebra_building::Real;
using algebra_building::Var;

ktValue Scalar(double value) { return ktValue(SymExpression(Real(value)), 0); }

bool Near(const s_point& p, double x, double y) { return std::hypot(p.x.value - x, p.y.value - y) < 1e-9; }

// The engine's transformations that are not deleted.
int EngineTransformations(ktDoc& document)
{
    struct Counter : gobjectVisitor
    {
        void VisitOther(gobject& object) override
        {
            const int code = object.type_code();
            if (!object.is_deleted() && code >= graph_type::gtranslation && code <= graph_type::gdilatation)
                ++count;
        }
        int count = 0;
    } counter;
    if (Corvane* engine = document.GetEngine())
        engine->FindObjects(counter);
    return counter.count;
}

template <class T>
std::vector<std::shared_ptr<T>> AllOf(ktDoc& document)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& item : document.GetItemSet()->GetItems())
        if (auto typed = std::dynamic_pointer_cast<T>(item))
            found.push_back(typed);
    return found;
}

// --- the round trip ---

class TransformRoundTrip : public FigureRoundTrip
{
protected:
    RoundTrip Check()
    {
        return RunComparing([](ktDoc& first, ktDoc& second, bool) { ExpectSameTransforms(first, second); });
    }

    // The lists name the items at the same storage positions with the same flags; the value,
    // its mode and the label position are the same.
    static void ExpectSameTransforms(ktDoc& first, ktDoc& second)
    {
        const auto a = first.GetItemSet()->GetItems();
        const auto b = second.GetItemSet()->GetItems();
        ASSERT_EQ(a.size(), b.size());
        const auto positions = [](const std::vector<std::shared_ptr<ktItem>>& items) {
            std::map<const ktItem*, int> at;
            for (std::size_t i = 0; i < items.size(); ++i)
                at[items[i].get()] = static_cast<int>(i);
            return at;
        };
        const auto inA = positions(a);
        const auto inB = positions(b);
        const auto same = [&](const ktTransformEntries& x, const ktTransformEntries& y) {
            ASSERT_EQ(x.size(), y.size());
            for (std::size_t k = 0; k < x.size(); ++k)
            {
                SCOPED_TRACE(k);
                EXPECT_EQ(x[k].explicitTransform, y[k].explicitTransform);
                const auto p = x[k].item.lock();
                const auto q = y[k].item.lock();
                ASSERT_EQ(p == nullptr, q == nullptr);
                if (p)
                    EXPECT_EQ(inA.at(p.get()), inB.at(q.get()));
            }
        };
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(i);
            const auto* mine = dynamic_cast<ktTransform*>(a[i].get());
            if (!mine)
                continue;
            const auto* theirs = dynamic_cast<ktTransform*>(b[i].get());
            ASSERT_TRUE(theirs);
            same(mine->GetSources(), theirs->GetSources());
            same(mine->GetCopies(), theirs->GetCopies());
            EXPECT_EQ(inA.at(mine->GetParent(0).lock().get()), inB.at(theirs->GetParent(0).lock().get()));
            EXPECT_NEAR(mine->GetAttachmentPoint(1).x.value, theirs->GetAttachmentPoint(1).x.value, 1e-9);
            EXPECT_NEAR(mine->GetAttachmentPoint(1).y.value, theirs->GetAttachmentPoint(1).y.value, 1e-9);
            if (const auto* central = dynamic_cast<const ktCentralTransform*>(mine))
            {
                const auto* other = dynamic_cast<const ktCentralTransform*>(theirs);
                ASSERT_TRUE(other);
                EXPECT_EQ(central->GetValueMode(), other->GetValueMode());
                EXPECT_EQ(central->GetTransformText(), other->GetTransformText());
            }
        }
    }

    std::shared_ptr<ktItem> Shared(double x, double y) { return Point(x, y).lock(); }

    // The figure replaced by its reading into a fresh document.
    void ReadInTextOrder()
    {
        const std::string text = WriteDocumentBytes(*document);
        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        fresh->SetTitle(document->GetTitle());
        fresh->SetFilename(document->GetFilename(), false);
        ktDocXmlParser reader(fresh, 0);
        ASSERT_TRUE(ReadText(fresh, reader, text));
        document = fresh;
    }

    // Drags the item from one place to another through the document, as the mouse would.
    static void Drag(ktDoc& target, const std::shared_ptr<ktItem>& item, const s_point& from, const s_point& to)
    {
        target.ClearSelection();
        item->SetSelected(true);
        target.MarkSelectionStale();
        target.DragSelection(from, to, s_point(0, 0), s_point(0, 0));
        target.DragSelectedItems();
    }
};

TEST_F(TransformRoundTrip, ADilationComesBackWithItsCentreFactorListsAndPlaceAndStillScales)
{
    const auto centre = Shared(1.0, 0.0);
    const auto a = Shared(2.0, 2.0);
    const auto b = Shared(0.0, -1.0);
    std::shared_ptr<ktItem> made;
    {
        ktDocEditGuard bracket(document, "Dilate");
        made = document->AddDilation({a, b}, centre, Scalar(3)).lock();
    }
    auto* dilation = dynamic_cast<ktDilation*>(made.get());
    ASSERT_TRUE(dilation);
    dilation->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
    dilation->DragAttachment(s_point(0.25, 1.5), 1);
    dilation->GetDisplayProperties().SetTextColour(wxColour(0x12, 0x34, 0x56));

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);
    const std::size_t start = t1.find("<dilation ");
    ASSERT_NE(start, std::string::npos) << t1;
    const std::string tag = t1.substr(start, t1.find('>', start) - start);
    // Every attribute once, in the start tag, in the written order.
    std::size_t last = 0;
    for (const char* attribute : {" id=", " index=", " point=", " attach_mode=\"constant_distance\"", " x=\"0.25",
                                  " y=\"1.5", " draw_index=", " type=\"0\"", " value_is_valid=\"1\"", " value_id="})
    {
        const std::size_t at = tag.find(attribute);
        ASSERT_NE(at, std::string::npos) << attribute << " in " << tag;
        EXPECT_GT(at, last) << attribute;
        EXPECT_EQ(tag.find(attribute, at + 1), std::string::npos) << attribute;
        last = at;
    }
    const std::size_t end = t1.find("</dilation>", start);
    const std::string element = t1.substr(start, end - start);
    // Sources first, then images, each with its flag; then the parent and the factor.
    const std::size_t firstSource = element.find("type=\"source\"");
    const std::size_t firstImage = element.find("type=\"transformed\"");
    ASSERT_NE(firstSource, std::string::npos) << element;
    ASSERT_NE(firstImage, std::string::npos) << element;
    EXPECT_LT(element.rfind("type=\"source\""), firstImage);
    EXPECT_NE(element.find("explicit_transform=\"1\""), std::string::npos);
    EXPECT_LT(firstImage, element.find("<parent "));
    EXPECT_LT(element.find("<parent "), element.find("<symscalar name=\"value\""));

    const auto read = AllOf<ktDilation>(*trip.d2);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetFactorText(), "3");
    EXPECT_EQ(read[0]->GetPlacementMode(), ktPlacementMode::ConstantDistance);
    EXPECT_TRUE(Near(read[0]->GetAttachmentPoint(1), 0.25, 1.5));
    EXPECT_EQ(read[0]->GetDisplayProperties().GetTextColour(read[0]->GetDisplayKind()), wxColour(0x12, 0x34, 0x56));
    ASSERT_EQ(read[0]->GetSources().size(), 2u);
    ASSERT_EQ(read[0]->GetCopies().size(), 2u);
    EXPECT_EQ(EngineTransformations(*trip.d2), 1);

    // The image is the source's image again: dragging A (2, 2) to (3, 2) takes its image,
    // 3 times as far from the centre (1, 0), from (4, 6) to (7, 6).
    const auto source = read[0]->GetSources()[0].item.lock();
    const auto image = read[0]->GetCopies()[0].item.lock();
    ASSERT_TRUE(source && image);
    trip.d2->ResolveConstraints();
    EXPECT_TRUE(Near(image->GetPosition(), 4.0, 6.0));
    Drag(*trip.d2, source, s_point(2.0, 2.0), s_point(3.0, 2.0));
    EXPECT_TRUE(Near(source->GetPosition(), 3.0, 2.0));
    EXPECT_TRUE(Near(image->GetPosition(), 7.0, 6.0));
}

TEST_F(TransformRoundTrip, EveryKindOfPointsLinesAndCirclesComesBackAndStillMaps)
{
    const auto centre = Shared(0.0, 0.0);
    const auto p = Shared(2.0, 0.0);
    const auto q = Shared(2.0, 1.0);
    const auto tail = Shared(-3.0, -3.0);
    const auto head = Shared(-1.0, -3.0);
    const auto m1 = Shared(5.0, -5.0);
    const auto m2 = Shared(5.0, 5.0);
    const auto pq = document->AddLineSegment(p, q).lock();
    const auto circle = document->AddCircle(q, p).lock();
    const auto vector = document->AddVector(tail, head).lock();
    const auto mirror = document->AddLineSegment(m1, m2).lock();
    ASSERT_TRUE(pq && circle && vector && mirror);
    std::shared_ptr<ktItem> rotation, translation, reflection;
    {
        ktDocEditGuard bracket(document, "Transform");
        rotation = document->AddRotation({pq}, centre, Scalar(std::numbers::pi / 2)).lock();
        translation = document->AddTranslation({circle}, vector).lock();
        reflection = document->AddReflection({p}, mirror).lock();
    }
    ASSERT_TRUE(rotation && translation && reflection);
    dynamic_cast<ktAttachedItem*>(reflection.get())->DragAttachment(s_point(4.5, 0.5), 1);
    dynamic_cast<ktAttachedItem*>(translation.get())->DragAttachment(s_point(-2.0, -2.5), 1);
    // The images of lines and circles are made after the items the text stores after them:
    // the figure is compared from its first reading on, in the order the text gives.
    ReadInTextOrder();

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    // A reflection and a translation keep their label place and draw order too.
    const std::string t1 = Narrowed(trip.t1);
    for (const char* element : {"<reflection ", "<translation "})
    {
        SCOPED_TRACE(element);
        const std::size_t start = t1.find(element);
        ASSERT_NE(start, std::string::npos) << t1;
        const std::string tag = t1.substr(start, t1.find('>', start) - start);
        for (const char* attribute : {" x=", " y=", " draw_index=", " attach_mode="})
            EXPECT_NE(tag.find(attribute), std::string::npos) << attribute << " in " << tag;
        EXPECT_EQ(tag.find(" type="), std::string::npos) << tag;
        EXPECT_EQ(tag.find(" value_id="), std::string::npos) << tag;
    }
    ASSERT_EQ(AllOf<ktRotation>(*trip.d2).size(), 1u);
    ASSERT_EQ(AllOf<ktTranslation>(*trip.d2).size(), 1u);
    ASSERT_EQ(AllOf<ktReflection>(*trip.d2).size(), 1u);
    EXPECT_EQ(EngineTransformations(*trip.d2), 3);
    const auto reflected = AllOf<ktReflection>(*trip.d2)[0];
    EXPECT_TRUE(Near(reflected->GetAttachmentPoint(1), 4.5, 0.5));

    // The reflection in x = 5 takes P (2, 0) to (8, 0); dragging P to (3, 0) takes it to (7, 0).
    const auto source = reflected->GetSources().front().item.lock();
    const auto image = reflected->GetCopies().front().item.lock();
    ASSERT_TRUE(source && image);
    trip.d2->ResolveConstraints();
    EXPECT_TRUE(Near(image->GetPosition(), 8.0, 0.0));
    Drag(*trip.d2, source, s_point(2.0, 0.0), s_point(3.0, 0.0));
    EXPECT_TRUE(Near(image->GetPosition(), 7.0, 0.0));
}

TEST_F(TransformRoundTrip, ATranslatedFunctionComesBackAsTheTransformationsCopy)
{
    const auto tail = Shared(0.0, 0.0);
    const auto head = Shared(0.0, 1.0);
    const auto vector = document->AddVector(tail, head).lock();
    const SymScalar x = Var(L"x");
    const auto graph = document->AddFunction(x, x * x, SymScalar(), 0, KRReal(-1.0), KRReal(2.0)).lock();
    ASSERT_TRUE(vector && graph);
    std::shared_ptr<ktItem> made;
    {
        ktDocEditGuard bracket(document, "Translate");
        made = document->AddTranslation({std::weak_ptr<ktItem>(graph)}, vector).lock();
    }
    auto* translation = dynamic_cast<ktTranslation*>(made.get());
    ASSERT_TRUE(translation);
    ASSERT_EQ(translation->GetCopies().size(), 1u);
    ASSERT_TRUE(translation->GetCopies()[0].item.lock());
    ReadInTextOrder();

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const auto read = AllOf<ktTranslation>(*trip.d2);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0]->GetSources().size(), 1u);
    ASSERT_EQ(read[0]->GetCopies().size(), 1u);
    const auto source = std::dynamic_pointer_cast<ktFunction>(read[0]->GetSources()[0].item.lock());
    const auto image = std::dynamic_pointer_cast<ktFunction>(read[0]->GetCopies()[0].item.lock());
    ASSERT_TRUE(source && image);
    EXPECT_FALSE(source->transformedCopy);
    EXPECT_TRUE(image->transformedCopy);
    EXPECT_EQ(EngineTransformations(*trip.d2), 1);
}

TEST_F(TransformRoundTrip, ARealModeDilationKeepsItsFactorWithoutAResultState)
{
    const auto centre = Shared(0.0, 0.0);
    const auto a = Shared(1.0, 1.0);
    std::shared_ptr<ktItem> made;
    {
        ktDocEditGuard bracket(document, "Dilate");
        made = document->AddDilation({a}, centre, Scalar(2.5)).lock();
    }
    auto* dilation = dynamic_cast<ktDilation*>(made.get());
    ASSERT_TRUE(dilation);
    dilation->valueMode = ktValueMode::Real;
    const wxString factor = dilation->GetFactorText();
    ASSERT_EQ(factor, "2.5");

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);
    const std::size_t start = t1.find("<dilation ");
    ASSERT_NE(start, std::string::npos);
    const std::string element = t1.substr(start, t1.find("</dilation>", start) - start);
    const std::string tag = element.substr(0, element.find('>'));
    EXPECT_NE(tag.find(" type=\"1\""), std::string::npos) << tag;
    EXPECT_EQ(tag.find("value_is_valid"), std::string::npos) << tag;
    EXPECT_EQ(tag.find("value_id"), std::string::npos) << tag;
    EXPECT_NE(element.find("<symscalar name=\"value\""), std::string::npos) << element;

    const auto read = AllOf<ktDilation>(*trip.d2);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(read[0]->GetFactorText(), factor);
    trip.d2->ResolveConstraints();
    const auto image = read[0]->GetCopies().front().item.lock();
    ASSERT_TRUE(image);
    EXPECT_TRUE(Near(image->GetPosition(), 2.5, 2.5));
}

// --- the undo history ---

class TransformUndo : public ReaderFramework
{
protected:
    // The real snapshots in place of the framework's that keep nothing.
    void SetUp() override { RegisterSnapshotIO(&io); }
    void TearDown() override { RegisterSnapshotIO(&snapshots); }

    ktDocIO io;
};

TEST_F(TransformUndo, UndoAndRedoKeepAReflectionsLabelPlaceAndItsImageTied)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto p = document->AddPoint(s_point(2.0, 0.0), KRReal(0.0)).lock();
    const auto m1 = document->AddPoint(s_point(5.0, -5.0), KRReal(0.0));
    const auto m2 = document->AddPoint(s_point(5.0, 5.0), KRReal(0.0));
    const auto mirror = document->AddLineSegment(m1, m2);
    std::shared_ptr<ktItem> reflection;
    {
        ktDocEditGuard bracket(document, "Reflect");
        reflection = document->AddReflection({p}, mirror).lock();
        ASSERT_TRUE(reflection);
        dynamic_cast<ktAttachedItem*>(reflection.get())->DragAttachment(s_point(4.5, 0.5), 1);
        bracket.unchanged = 0;
    }
    ASSERT_FALSE(document->AddPoint(s_point(9.0, 9.0), KRReal(0.0)).expired());
    wxCommandProcessor* processor = document->GetCommandProcessor();
    const auto check = [&] {
        const auto reflections = AllOf<ktReflection>(*document);
        ASSERT_EQ(reflections.size(), 1u);
        EXPECT_TRUE(Near(reflections[0]->GetAttachmentPoint(1), 4.5, 0.5));
        ASSERT_EQ(reflections[0]->GetCopies().size(), 1u);
        const auto image = reflections[0]->GetCopies()[0].item.lock();
        ASSERT_TRUE(image);
        document->ResolveConstraints();
        EXPECT_TRUE(Near(image->GetPosition(), 8.0, 0.0));
        EXPECT_EQ(EngineTransformations(*document), 1);
    };
    ASSERT_TRUE(processor->CanUndo());
    ASSERT_TRUE(processor->Undo());
    check();
    ASSERT_TRUE(processor->Redo());
    check();
}

// --- hand-made texts ---

class TransformText : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    bool Read(const std::string& items)
    {
        reader = std::make_unique<ktDocXmlParser>(document, 0);
        return ReadText(document, *reader, DocumentText(items));
    }

    ktDoc* document = nullptr;
    std::unique_ptr<ktDocXmlParser> reader;
};

// The centre O (1), A (2), B (3), C (4) and their images A' (5), B' (6), C' (7) under the
// dilation by 2 about O; the segment OA (8) and the vector from O to A (9).
const std::string kFigure = "<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"1\" y=\"0\"/>\n"
                            "<point id=\"3\" x=\"0\" y=\"1\"/>\n<point id=\"4\" x=\"1\" y=\"1\"/>\n"
                            "<point id=\"5\" x=\"2\" y=\"0\"/>\n<point id=\"6\" x=\"0\" y=\"2\"/>\n"
                            "<point id=\"7\" x=\"2\" y=\"2\"/>\n<line_segment id=\"8\" pt1=\"1\" pt2=\"2\"/>\n"
                            "<vector id=\"9\" pt1=\"1\" pt2=\"2\"/>\n";

const std::string kTwo = "<symscalar name=\"value\"><![CDATA[<math><cn>2</cn></math>]]></symscalar>";

std::string Child(const std::string& id, const std::string& type, const std::string& flag)
{
    return "<transformed_child id=\"" + id + "\" type=\"" + type + "\" explicit_transform=\"" + flag + "\"/>";
}

std::string Dilation(const std::string& attributes, const std::string& children)
{
    return "<dilation id=\"20\" " + attributes + ">" + children + kTwo + "</dilation>\n";
}

TEST_F(TransformText, ADilationOfTwoPointsIsRebuiltWithItsListsAndFlags)
{
    ASSERT_TRUE(Read(kFigure + Dilation("point=\"1\" attach_mode=\"constant_distance\" x=\"0.5\" y=\"-0.5\" "
                                        "draw_index=\"30\"",
                                        Child("2", "source", "1") + Child("3", "source", "0") +
                                            Child("5", "transformed", "1") + Child("6", "transformed", "0"))));
    const auto dilations = AllOf<ktDilation>(*document);
    ASSERT_EQ(dilations.size(), 1u);
    const auto& dilation = dilations[0];
    EXPECT_EQ(reader->FindItem("20").lock(), dilation);
    EXPECT_EQ(dilation->GetParent(0).lock(), reader->FindItem("1").lock());
    EXPECT_EQ(dilation->GetFactorText(), "2");
    ASSERT_EQ(dilation->GetSources().size(), 2u);
    ASSERT_EQ(dilation->GetCopies().size(), 2u);
    EXPECT_EQ(dilation->GetSources()[0].item.lock(), reader->FindItem("2").lock());
    EXPECT_EQ(dilation->GetSources()[1].item.lock(), reader->FindItem("3").lock());
    EXPECT_EQ(dilation->GetCopies()[0].item.lock(), reader->FindItem("5").lock());
    EXPECT_EQ(dilation->GetCopies()[1].item.lock(), reader->FindItem("6").lock());
    EXPECT_TRUE(dilation->GetSources()[0].explicitTransform);
    EXPECT_FALSE(dilation->GetSources()[1].explicitTransform);
    EXPECT_TRUE(dilation->GetCopies()[0].explicitTransform);
    EXPECT_FALSE(dilation->GetCopies()[1].explicitTransform);
    EXPECT_EQ(dilation->GetPlacementMode(), ktPlacementMode::ConstantDistance);
    EXPECT_TRUE(Near(dilation->GetAttachmentPoint(1), 0.5, -0.5));
    EXPECT_EQ(reader->GetDrawIndex(dilation), 30);
    EXPECT_EQ(EngineTransformations(*document), 1);
}

TEST_F(TransformText, ElementsThatLinkNothingAreDroppedAndLeaveNothingInTheEngine)
{
    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"every flag 0", Dilation("point=\"1\"", Child("2", "source", "0") + Child("5", "transformed", "0"))},
        {"no image", Dilation("point=\"1\"", Child("2", "source", "1"))},
        {"no source", Dilation("point=\"1\"", Child("5", "transformed", "1"))},
        {"an image of another type only",
         Dilation("point=\"1\"", Child("2", "source", "1") + Child("5", "image", "1"))},
        {"a source that names nothing", Dilation("point=\"1\"", Child("99", "source", "1") + Child("5", "transformed", "1"))},
        {"an image listed as its own source",
         Dilation("point=\"1\"", Child("2", "source", "1") + Child("2", "transformed", "1"))},
        {"a centre that names nothing", Dilation("point=\"99\"", Child("2", "source", "1") + Child("5", "transformed", "1"))},
        {"no centre", Dilation("", Child("2", "source", "1") + Child("5", "transformed", "1"))},
        {"a centre that is a segment",
         Dilation("point=\"8\"", Child("2", "source", "1") + Child("5", "transformed", "1"))},
        {"a rotation about a vector", "<rotation id=\"20\" point=\"9\">" + Child("2", "source", "1") +
                                          Child("5", "transformed", "1") + "</rotation>\n"},
        {"a translation along a point", "<translation id=\"20\" vector=\"2\">" + Child("2", "source", "1") +
                                            Child("5", "transformed", "1") + "</translation>\n"},
        {"a reflection in a point", "<reflection id=\"20\" line=\"1\">" + Child("2", "source", "1") +
                                        Child("5", "transformed", "1") + "</reflection>\n"},
        {"a reflection without a line",
         "<reflection id=\"20\">" + Child("2", "source", "1") + Child("5", "transformed", "1") + "</reflection>\n"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + test.text + "<point id=\"40\" x=\"7\" y=\"7\"/>\n"));
        EXPECT_TRUE(AllOf<ktTransform>(*document).empty());
        EXPECT_TRUE(reader->FindItem("20").expired());
        EXPECT_EQ(EngineTransformations(*document), 0);
        // Reading goes on after the element.
        EXPECT_FALSE(reader->FindItem("40").expired());
    }
}

TEST_F(TransformText, OnlyTheExactTextOneIsExplicit)
{
    struct Case
    {
        const char* flag;
        bool linked;
    };
    const Case cases[] = {{"1", true}, {"01", false}, {"true", false}, {"t", false}, {"", false}, {" 1", false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.flag);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + Dilation("point=\"1\"", Child("2", "source", "1") + Child("5", "transformed", "1") +
                                                               Child("3", "source", test.flag) +
                                                               Child("6", "transformed", "1"))));
        const auto dilations = AllOf<ktDilation>(*document);
        ASSERT_EQ(dilations.size(), 1u);
        ASSERT_EQ(dilations[0]->GetSources().size(), 2u);
        EXPECT_EQ(dilations[0]->GetSources()[1].explicitTransform, test.linked);
    }
}

TEST_F(TransformText, UnequalListsLinkTheFirstPairsAndKeepEverySource)
{
    ASSERT_TRUE(Read(kFigure + Dilation("point=\"1\"", Child("2", "source", "1") + Child("3", "source", "1") +
                                                           Child("4", "source", "1") + Child("5", "transformed", "1") +
                                                           Child("6", "transformed", "1") +
                                                           Child("7", "other", "1"))));
    const auto dilations = AllOf<ktDilation>(*document);
    ASSERT_EQ(dilations.size(), 1u);
    ASSERT_EQ(dilations[0]->GetSources().size(), 3u);
    // The child of another type is in neither list.
    ASSERT_EQ(dilations[0]->GetCopies().size(), 2u);
    EXPECT_EQ(dilations[0]->GetSources()[2].item.lock(), reader->FindItem("4").lock());
    // The two linked images follow their sources; C' (7) is tied to nothing.
    document->ClearSelection();
    const auto a = reader->FindItem("2").lock();
    a->SetSelected(true);
    document->MarkSelectionStale();
    document->DragSelection(s_point(1, 0), s_point(1, 1), s_point(0, 0), s_point(0, 0));
    document->DragSelectedItems();
    EXPECT_TRUE(Near(reader->FindItem("5").lock()->GetPosition(), 2.0, 2.0));
    EXPECT_TRUE(Near(reader->FindItem("7").lock()->GetPosition(), 2.0, 2.0));
}

TEST_F(TransformText, AReflectionOrTranslationWithoutPlaceOrDrawIndexTakesTheReadersOwn)
{
    ASSERT_TRUE(Read(kFigure + "<reflection id=\"20\" line=\"8\">" + Child("3", "source", "1") +
                     Child("6", "transformed", "1") + "</reflection>\n<translation id=\"21\" vector=\"9\">" +
                     Child("4", "source", "1") + Child("7", "transformed", "1") + "</translation>\n"));
    const auto reflection = reader->FindItem("20").lock();
    const auto translation = reader->FindItem("21").lock();
    ASSERT_TRUE(reflection && translation);
    EXPECT_TRUE(dynamic_cast<ktReflection*>(reflection.get()));
    EXPECT_TRUE(dynamic_cast<ktTranslation*>(translation.get()));
    EXPECT_FALSE(reader->GetDrawIndex(reflection).has_value());
    EXPECT_FALSE(reader->GetDrawIndex(translation).has_value());
    EXPECT_EQ(EngineTransformations(*document), 2);
}

TEST_F(TransformText, ADilationWithoutAStoredFactorTakesTheEnginesOwn)
{
    // The engine starts such a factor at 2, where A (1, 0) goes to A' (2, 0).
    ASSERT_TRUE(Read(kFigure + "<dilation id=\"20\" point=\"1\">" + Child("2", "source", "1") +
                     Child("5", "transformed", "1") + "</dilation>\n"));
    const auto dilations = AllOf<ktDilation>(*document);
    ASSERT_EQ(dilations.size(), 1u);
    EXPECT_EQ(reader->FindItem("20").lock(), dilations[0]);
    EXPECT_EQ(EngineTransformations(*document), 1);
    document->ResolveConstraints();
    EXPECT_TRUE(Near(reader->FindItem("5").lock()->GetPosition(), 2.0, 0.0));
}

TEST_F(TransformText, ManyChildrenAreReadInOnePass)
{
    std::string children;
    for (int i = 0; i < 10000; ++i)
        children += Child(i % 2 == 0 ? "2" : "5", i % 2 == 0 ? "source" : "transformed", i < 2 ? "1" : "0");
    ASSERT_TRUE(Read(kFigure + Dilation("point=\"1\"", children)));
    const auto dilations = AllOf<ktDilation>(*document);
    ASSERT_EQ(dilations.size(), 1u);
    EXPECT_EQ(dilations[0]->GetSources().size(), 5000u);
    EXPECT_EQ(dilations[0]->GetCopies().size(), 5000u);
}
} // namespace file_ktDocXmlTransformElementsTest
