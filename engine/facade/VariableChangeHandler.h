#pragma once

// The document's callback for changes of its variables; the document implements it and the
// facade owns the one installed.

// The codes changed is called with.
namespace variable_change {
// Variable values changed.
constexpr int Values = 1;
// The set of variables was registered again.
constexpr int Registered = 2;
} // namespace variable_change

class KRVariableChangeHandler
{
public:
    virtual ~KRVariableChangeHandler() = default;
    virtual void changed(int code) = 0;
};
