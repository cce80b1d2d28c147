#pragma once

// The document framework with a snapshot writer that keeps nothing but counts, so that the
// edits' undo steps can be counted and named.

#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/testing/DocumentFramework.h"
#include "document/testing/RegisteredSnapshots.h"

#include <wx/cmdproc.h>

#include <cstddef>

class EditingFramework : public DocumentFramework
{
protected:
    ~EditingFramework() override { CloseAll(); }

    static std::size_t StepCount(ktDoc* document)
    {
        return document->GetCommandProcessor()->GetCommands().GetCount();
    }
    static wxString LastStepName(ktDoc* document)
    {
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }
    // A document whose history already holds its first state, so that the next recorded
    // edit adds exactly one command.
    ktDoc* FreshDocument()
    {
        ktDoc* document = NewDocument();
        if (document)
        {
            ktDocEditGuard bracket(document, "Start");
            (void)bracket;
        }
        return document;
    }

    CountingSnapshots snapshots;
};
