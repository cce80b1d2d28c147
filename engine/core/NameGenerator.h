#pragma once

// Name generators: each produces an endless sequence of candidate names from a small pattern
// and hands out the first candidate that its name space does not report as taken, then
// reserves it there. The expression layer sees only the root, AbstractNameGenerator: fresh
// names for the intermediate variables that derivatives and substitutions introduce, from
// the calling thread's current generator. The pattern generators (SimpleNameGenerator.h,
// NameGenerators.h) derive from NameGenerator, which adds the name space and the counter.
//
// Names from documents and users reach the generators through Release and MakeUnique; they
// are compared as text (KRName equality), never parsed.

#include "engine/core/KRName.h"

class NameSpace;

class AbstractNameGenerator
{
public:
    AbstractNameGenerator() = default;
    AbstractNameGenerator(const AbstractNameGenerator&) = delete;
    AbstractNameGenerator& operator=(const AbstractNameGenerator&) = delete;
    // Uninstalls the generator when it is the calling thread's current one.
    virtual ~AbstractNameGenerator();

    // A new name, not yet taken.
    virtual KRName Next() = 0;
};

// The current generator of the calling thread, null until one is installed. Per thread:
// a generator is not safe to share, and each thread that names variables (the main thread
// through the facade, an evaluation thread for its own copies) installs its own. Install,
// use and destroy a generator on one thread.
AbstractNameGenerator* CurrentNameGenerator();
// Installs a generator for the calling thread (null uninstalls).
void SetCurrentNameGenerator(AbstractNameGenerator* generator);

// A generator whose candidates are numbered from 0 and checked against one name space
// (normally a NameSpaceArray; not owned; null means every candidate is free).
class NameGenerator : public AbstractNameGenerator
{
public:
    explicit NameGenerator(NameSpace* space) : space_(space) {}

    // UniqueName.
    KRName Next() override { return UniqueName(); }
    // The next candidate that the name space does not use, reserved there for this generator.
    virtual KRName UniqueName();
    // The candidate at the counter; the counter advances.
    virtual KRName NextCandidate() { return CandidateAt(counter_++); }
    KRName Candidate() { return NextCandidate(); }
    virtual void Reserve(const KRName& name);
    // True when the name space took the reference.
    virtual bool AddReference(const KRName& name);
    // Frees the name in the name space; the pattern generators may also step their counter
    // back so that the name is offered again.
    virtual void Release(const KRName& name);
    // Back to the first candidate.
    virtual void Reset() { counter_ = 0; }
    // Only the generators of a base text act on it.
    virtual void SetBaseText(const std::wstring& baseText) { (void)baseText; }

    // The requested name when the name space does not use it, else the first of the next
    // candidates that it does not use; reserved. Without a name space the requested name.
    KRName MakeUnique(const KRName& requested);

    // Candidate k of the sequence (k from 0).
    virtual KRName CandidateAt(long long k) const = 0;
    // The number of the next candidate.
    long long Counter() const { return counter_; }
    NameSpace* Space() const { return space_; }

protected:
    bool IsUsed(const KRName& name) const;

    long long counter_ = 0;

private:
    NameSpace* space_;
};
