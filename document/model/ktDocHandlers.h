#pragma once

// The callbacks through which the engine talks back to its document, and the lookup through
// which items and edits find the item of an engine object. The facade owns the installed
// handlers; each holds its document without owning it.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktResultGenerator.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "engine/facade/VariableChangeHandler.h"
#include "engine/solver/ConstraintEngine.h"

#include <mutex>

class ktDoc::VariableChangeHandler : public KRVariableChangeHandler
{
public:
    explicit VariableChangeHandler(ktDoc* document) : document_(document) {}
    void changed(int kind) override;

private:
    ktDoc* document_;
};

class ktDoc::TransformEventHandler : public transform_event_handler
{
public:
    explicit TransformEventHandler(ktDoc* document) : document_(document) {}
    void figure_transformed(const transform& t) override;

private:
    ktDoc* document_;
};

class ktDoc::ObjectCreationHandler : public KRObjectCreationHandler
{
public:
    explicit ObjectCreationHandler(ktDoc* document) : document_(document) {}
    void notify(const KRGObject& object) override;
    void created(const KRGObject& object, const KRGObject& source) override;

private:
    ktDoc* document_;
};

class ktDoc::ItemLookup : public ktItem::ItemLookup
{
public:
    explicit ItemLookup(ktDoc* document) : document_(document) {}
    std::weak_ptr<ktItem> FindItem(const gobject* object) const override;

private:
    ktDoc* document_;
};

// The only entry into the document from the evaluation threads: it queues each answer as an
// event. The jobs share it, and a worker abandoned by Stop may outlive the document, so the
// document detaches itself when it goes; the lock keeps a detach from overtaking a post.
class ktDoc::BackgroundEvaluateHandler : public ktBackgroundEvaluate::Handler
{
public:
    explicit BackgroundEvaluateHandler(ktDoc* document);
    void Notify(int index, int status, ktSerializedValue value) override;
    // Main thread; afterwards nothing is posted.
    void Detach();

private:
    const int eventId_;
    std::mutex lock_;
    ktDoc* document_;
};

// The names of the results of a document's items come from its facade's result-name
// generator; the generators of the items share it, so it may outlive the document, which
// detaches it when it goes. Main thread only.
class ktDoc::ResultManager : public ktResultGenerator::Manager
{
public:
    explicit ResultManager(ktDoc* document) : document_(document) {}
    // Without a facade the name is empty.
    void MakeName(KRName& name, const KRName& requested, bool keep) override;
    // False without a facade or for a name already held; a free name is reserved.
    bool IsNameFree(const KRName& name) override;
    void ReleaseName(const KRName& name) override;
    int MaxWeight() override;
    void Detach() { document_ = nullptr; }

private:
    Corvane* Facade() const;

    ktDoc* document_;
};
