#pragma once

// A snapshot writer that is the document's for its lifetime: registered when made and taken
// back when it goes, so that no test leaves the next one a writer that is gone. The tests'
// writers derive from it and say only what a snapshot keeps.

#include "document/model/ktDocXmlCommand.h"

class RegisteredSnapshots : public ktDocSnapshotIO
{
public:
    RegisteredSnapshots(const RegisteredSnapshots&) = delete;
    RegisteredSnapshots& operator=(const RegisteredSnapshots&) = delete;

protected:
    RegisteredSnapshots() { RegisterSnapshotIO(this); }
    ~RegisteredSnapshots() override { RegisterSnapshotIO(nullptr); }
};

// Undo steps without the file writer: each snapshot is a counted stand-in text, and undoing
// one restores nothing.
class CountingSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override
    {
        ++written;
        return command.SetText("snapshot");
    }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return true; }

    int written = 0;
};
