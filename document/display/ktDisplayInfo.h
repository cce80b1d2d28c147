#pragma once

// What the document asks of the display: its colour depth in bits per pixel, which chooses
// between the default colours for rich and for poor displays. The toolkit answers unless an
// implementation is registered (tests register one to reach depths a GTK display never has).

class ktDisplayInfo
{
public:
    virtual ~ktDisplayInfo() = default;
    virtual int Depth() const = 0;
};

// Null unregisters; the caller keeps the object alive while it is registered.
void RegisterDisplayInfo(ktDisplayInfo* info);
// The registered implementation's depth, else the toolkit's (wxDisplayDepth).
int GetDisplayDepth();
