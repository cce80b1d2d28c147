#pragma once

// What the expression layer needs of the engine facade's naming: fresh names for the
// variables that derivatives and substitutions introduce, and the facade's array of named
// variables. The facade implements both.

class KRName;
class KRReal;

// Gives out names not yet taken in the generator's name spaces.
class NameGenerator
{
public:
    NameGenerator() = default;
    NameGenerator(const NameGenerator&) = delete;
    NameGenerator& operator=(const NameGenerator&) = delete;
    // Uninstalls the generator when it is the calling thread's current one.
    virtual ~NameGenerator();

    virtual KRName Next() = 0;
};

// The current generator of the calling thread, null until one is installed. Per thread:
// a generator is not safe to share, and each thread that names variables (the main thread
// through the facade, an evaluation thread for its own copies) installs its own. Install,
// use and destroy a generator on one thread.
NameGenerator* CurrentNameGenerator();
// Installs a generator for the calling thread (null uninstalls).
void SetCurrentNameGenerator(NameGenerator* generator);

// The facade's named variables, indexed from 0.
class VariableArray
{
public:
    virtual ~VariableArray() = default;

    virtual int Count() const = 0;
    virtual KRName GetName(int index) const = 0;
    // The variable's current numeric value.
    virtual KRReal GetValue(int index) const = 0;
};
