// The members of ktDoc for construction and destruction, the document defaults, the
// toolkit's operations and the walks.

#include "document/model/ktDoc.h"

#include "document/evaluation/ktResult.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemRemover.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocSelectionList.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/model/ktItemManager.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "ui/toolkit/ConfigHelpers.h"

#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <limits>

wxIMPLEMENT_DYNAMIC_CLASS(ktDoc, wxDocument);

// The id is looked up by name when the table is built, so it equals the one the result
// events carry.
wxBEGIN_EVENT_TABLE(ktDoc, wxDocument)
    EVT_MENU(XRCID("DOC_RESULT_CHANGED"), ktDoc::OnResultChanged)
wxEND_EVENT_TABLE()

namespace
{
const wxString DefaultsGroup = "//DocDefaults";
const wxString MaxWeightKey = "MaxDiagramResultWeight";

// Process-wide: every document shares them.
bool defaultsLoaded = false;
int configuredLevel = ktDiagramWeight::DefaultLevel;
int currentLevel = ktDiagramWeight::InitialLevel;

int ClampLevel(long level)
{
    return static_cast<int>(std::clamp<long>(level, ktDiagramWeight::MinLevel, ktDiagramWeight::MaxLevel));
}

// Runs the body in the settings group of the document defaults and returns to the group the
// settings were in.
template <class Body>
void InDefaultsGroup(wxConfigBase& config, Body body)
{
    const wxString path = config.GetPath();
    config.SetPath(DefaultsGroup);
    body(config);
    config.SetPath(path);
}
} // namespace

std::int32_t ktDiagramWeight::WeightOfLevel(int level)
{
    static constexpr std::int32_t Weights[] = {0, 16, 32, 64, 128, 256, std::numeric_limits<std::int32_t>::max()};
    return Weights[ClampLevel(level)];
}

bool ktDoc::collectCreatedItems = false;
std::vector<std::shared_ptr<ktItem>> ktDoc::createdItems;

ktDoc::ktDoc()
    : wxDocument(nullptr),
      itemSet_(std::make_unique<ItemSet>()),
      resultTable_(std::make_unique<ktResultTable>()),
      backgroundHandler_(std::make_shared<BackgroundEvaluateHandler>(this))
{
    // The managers in the order every change is told to them.
    auto add = [this](auto manager, auto*& typed) {
        typed = manager.get();
        managers_.push_back(std::move(manager));
    };
    add(std::make_unique<ktCongruenceConstraintManager>(), congruenceManager);
    add(std::make_unique<ktParallelConstraintManager>(), parallelManager);
    add(std::make_unique<ktTransformConstraintManager>(), transformManager);
    add(std::make_unique<ktFunctionEquationConstraintManager>(), functionEquationManager);
    add(std::make_unique<ktPermanentItemManager>(), permanentItemManager);
    add(std::make_unique<ktAxesManager>(), axesManager);
    add(std::make_unique<ktVisualOutputManager>(), visualOutputManager);
    add(std::make_unique<ktResultantAccelerationManager>(), resultantAccelerationManager);

    resultManager_ = std::make_shared<ResultManager>(this);
    selectionList_ = std::make_shared<SelectionList>(this);

    if (!defaultsLoaded)
        LoadDefaults();
    currentLevel = configuredLevel;
}

ktDoc::~ktDoc()
{
    DiscardConstraintReports();
    // A worker abandoned by its job may still answer; from here on it posts nothing.
    backgroundHandler_->Detach();
    resultManager_->Detach();
    if (itemSet_)
        itemSet_->Clear();
    DeleteEngine();
    managers_.clear();
    pendingConstraintReport_.reset();
    conflictReport_.reset();
    resultManager_.reset();
    selectionList_.reset();
    backgroundHandler_.reset();
    itemRemover_.reset();
    resultTable_.reset();
    itemSet_.reset();
}

void ktDoc::LoadDefaults()
{
    configuredLevel = ktDiagramWeight::DefaultLevel;
    if (wxConfigBase* config = GetConfig(false))
    {
        InDefaultsGroup(*config, [](wxConfigBase& settings) {
            long stored = configuredLevel;
            // The settings are the user's file: any integer may stand there.
            if (settings.Read(MaxWeightKey, &stored))
                configuredLevel = ClampLevel(stored);
        });
    }
    defaultsLoaded = true;
}

void ktDoc::ForgetDefaults()
{
    defaultsLoaded = false;
    configuredLevel = ktDiagramWeight::DefaultLevel;
    currentLevel = ktDiagramWeight::InitialLevel;
}

void ktDoc::SetMaxDiagramResultWeight(int level)
{
    level = ClampLevel(level);
    if (level == currentLevel)
        return;
    configuredLevel = level;
    currentLevel = level;
    if (wxConfigBase* config = GetConfig(false))
        InDefaultsGroup(*config, [](wxConfigBase& settings) { settings.Write(MaxWeightKey, configuredLevel); });
    defaultsLoaded = true;
    // The single item's settings say whether its result is too big for the new level.
    MarkSelectionStale();
    UpdateAllViews();
}

int ktDoc::GetMaxDiagramResultWeightLevel()
{
    return currentLevel;
}

std::int32_t ktDoc::GetMaxDiagramResultWeight()
{
    return ktDiagramWeight::WeightOfLevel(currentLevel);
}

wxSTD istream& ktDoc::LoadObject(wxSTD istream& stream)
{
    wxDocument::LoadObject(stream);
    return stream;
}

wxCommandProcessor* ktDoc::OnCreateCommandProcessor()
{
    // No limit on the number of undo steps. The toolkit owns it from here.
    auto* processor = new ktDocXmlCommandProcessor;
    processor->SetEditMenu(nullptr);
    return processor;
}

void ktDoc::VisitItems(ktItemVisitor& visitor, VisitOrder order)
{
    if (itemSet_)
        itemSet_->Visit(visitor, order);
}

void ktDoc::VisitItems(ktItemVisitor& visitor, bool drawingOrder)
{
    VisitItems(visitor, drawingOrder ? VisitOrder::Drawing : VisitOrder::Storage);
}

void ktDoc::GetDrawOrderIndices(std::map<std::shared_ptr<ktItem>, int>& indices) const
{
    if (itemSet_)
        itemSet_->GetDrawOrder().GetIndices(indices);
}

void ktDoc::ItemsChanged()
{
    UpdateAllViews();
    MarkSelectionStale();
    commandAvailabilityStale_ = true;
}

void ktDoc::RemoveItem(const std::weak_ptr<ktItem>& item)
{
    GetItemRemover()->RemoveItem(item, true);
}
