#include "document/model/ktDocGuards.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"

#include <wx/log.h>

#include <exception>
#include <new>

namespace
{
// What closing a bracket or a suspension threw, reported. The close runs in a destructor,
// often while another exception unwinds, so nothing may leave it: the document stays as it
// is, only the step or the refresh is lost.
void ReportFailedClose(const char* what) noexcept
{
    try
    {
        try
        {
            throw;
        }
        catch (const std::bad_alloc&)
        {
            wxLogError("%s: there was not enough memory.", what);
        }
        catch (...)
        {
            wxLogError("%s: an internal error occurred.", what);
        }
    }
    catch (...)
    {
        // Even the report failed (out of memory): there is nothing more to be done here.
    }
}
} // namespace

ktDocEditGuard::ktDocEditGuard(ktDoc* document, const wxString& name)
    : document_(document), exceptionsAtOpen_(std::uncaught_exceptions())
{
    if (document_)
        document_->BeginEdit(name);
}

ktDocEditGuard::~ktDocEditGuard()
{
    if (!document_)
        return;
    try
    {
        document_->EndEdit(unchanged, std::uncaught_exceptions() > exceptionsAtOpen_);
    }
    catch (...)
    {
        ReportFailedClose("The last step could not be closed for undo");
    }
}

void ktDocEditGuard::MarkRollback()
{
    if (document_)
        document_->MarkRollback();
}

ktDocResolveConstraints::ktDocResolveConstraints(ktDoc* document) : document_(document)
{
    if (document_)
        document_->BeginUpdate();
}

ktDocResolveConstraints::~ktDocResolveConstraints()
{
    if (!document_)
        return;
    try
    {
        document_->EndUpdate();
    }
    catch (...)
    {
        ReportFailedClose("The figure could not be brought up to date after the last change");
    }
}

ktDocReadGuard::ktDocReadGuard(ktDoc* document) : document_(document)
{
    if (!document_)
        return;
    // The item set's index of distances by their ends lives for one read: outside a read the
    // parents of a distance may change under it.
    if (!document_->IsReading() && document_->GetItemSet())
        document_->GetItemSet()->DropDistanceIndex();
    document_->BeginRead();
}

ktDocReadGuard::~ktDocReadGuard()
{
    if (!document_)
        return;
    document_->EndRead();
    if (!document_->IsReading() && document_->GetItemSet())
        document_->GetItemSet()->DropDistanceIndex();
}

ktDocConstraintEditGuard::ktDocConstraintEditGuard(ktDoc* document, const wxString& name) : document_(document)
{
    if (!document_)
        return;
    suspension_ = std::make_unique<ktDocResolveConstraints>(document_);
    document_->BeginConstraintEdit();
    bracket_ = std::make_shared<ktDocEditGuard>(document_, name);
}

ktDocConstraintEditGuard::~ktDocConstraintEditGuard()
{
    if (document_)
    {
        try
        {
            if (document_->EndConstraintEdit() == 0)
                document_->SetPendingConstraintReport(
                    std::make_shared<ktDocConstraintAddedReport>(addedItem_, bracket_));
        }
        catch (...)
        {
            ReportFailedClose("The constraint could not be checked against the figure");
        }
    }
    // The suspension ends first: its resolution decides whether the report stays.
    suspension_.reset();
    bracket_.reset();
    addedItem_.reset();
}

void ktDocConstraintEditGuard::SetAddedItem(const std::weak_ptr<ktItem>& item)
{
    addedItem_ = item;
    if (!document_)
        return;
    if (bracket_)
        bracket_->unchanged = 0;
    document_->InvalidateSymbolicResults();
}
