#pragma once

// The small widget set of the tool panels: push, toggle and radio buttons drawn from pictures
// (normal, hover, pressed and disabled; the layout calls them "bitmap", "focus", "selected"
// and "disabled"), with an optional bold label under the picture. A click sends a menu command
// with the button's id to the parent, so tool-panel buttons reach the same command tables as
// menu items.
//
// Each button paints through a face bitmap: the face is rendered when the state changes (once
// a first paint has happened) and copied on paint. On a gradient toolbar (awxToolbar) a button
// takes the toolbar's background under it instead of filling its face.
//
// States: 0 normal, 1 hover, 2 pressed, 3 disabled. A disabled button remembers the state to
// return to, and Press and Release while disabled change only that remembered state.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

#include <vector>

class wxDC;
class awxRadioButtonBox;

class awxButton : public wxWindow
{
public:
    enum State
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
        NoState = 4,
    };

    awxButton() = default;
    // An invalid bitmap stands for an absent picture.
    awxButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, const wxBitmap& normal,
              const wxBitmap& hover = wxNullBitmap, const wxBitmap& pressed = wxNullBitmap,
              const wxBitmap& disabled = wxNullBitmap);

    // The default size gives 32 x 32. Without a disabled picture the normal one serves.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, const wxBitmap& normal,
                const wxBitmap& hover = wxNullBitmap, const wxBitmap& pressed = wxNullBitmap,
                const wxBitmap& disabled = wxNullBitmap);

    // The button's own enabling, through the toolkit's Enable and Disable too; answers true.
    bool Enable(bool enable = true) override;
    bool Disable() { return Enable(false); }
    virtual bool IsPressed() const { return state_ == Pressed; }
    virtual bool Press();
    virtual bool Release();
    // A label wider than the button widens it to the text width + 8; the height grows by the
    // label font's point size + 2.
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return label_; }

    int GetState() const { return state_; }
    bool IsButtonEnabled() const { return enabled_; }
    bool IsTransparent() const { return transparent_; }
    // Whether the first paint has rendered the face.
    bool IsRendered() const { return rendered_; }
    wxPoint GetPictureOffset() const { return wxPoint(offsetX_, offsetY_); }
    // The face as last rendered.
    const wxBitmap& GetFace() const { return face_; }

protected:
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent& event);
    virtual void OnMouse(wxMouseEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    virtual void Render();

    void Redraw();
    void DrawBorder(wxDC& dc, int kind);
    void SetState(int state);
    // Sends the menu command with the button's id to the parent; checked travels with it.
    void SendCommand(int checked = -1);
    bool ReleasedInside(const wxMouseEvent& event) const;

    int width_ = 32;
    int height_ = 32;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool enabled_ = true;
    int state_ = Normal;
    int rememberedState_ = NoState;
    wxBitmap face_;
    wxString label_;
    wxFont labelFont_;
    wxBitmap normal_;
    wxBitmap hover_;
    wxBitmap pressed_;
    wxBitmap disabled_;
    bool rendered_ = false;
    bool transparent_ = false;

private:
    wxDECLARE_DYNAMIC_CLASS(awxButton);
    wxDECLARE_EVENT_TABLE();
};

// A toggle button: stays pressed while checked.
class awxCheckButton : public awxButton
{
public:
    awxCheckButton() = default;
    awxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                   const wxBitmap& normal, const wxBitmap& hover = wxNullBitmap,
                   const wxBitmap& pressed = wxNullBitmap, const wxBitmap& disabled = wxNullBitmap);

    bool Press() override;
    bool Release() override;
    // What the tool panels ask: the button shows its pressed face.
    bool IsChecked() const { return state_ == Pressed; }
    bool GetChecked() const { return checked_; }

protected:
    void OnMouse(wxMouseEvent& event) override;

    bool checked_ = false;

private:
    wxDECLARE_EVENT_TABLE();
};

// One of a group of mutually exclusive buttons. A checked radio button ignores clicks;
// clicking another of its group releases the whole group first.
class awxRadioButton : public awxCheckButton
{
public:
    awxRadioButton() = default;
    // Appends itself to the group when one is given.
    awxRadioButton(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                   const wxBitmap& normal, const wxBitmap& hover = wxNullBitmap,
                   const wxBitmap& pressed = wxNullBitmap, const wxBitmap& disabled = wxNullBitmap,
                   awxRadioButtonBox* group = nullptr);
    ~awxRadioButton() override;

    awxRadioButtonBox* GetGroup() const { return group_; }
    // Binds the button to a group (leaving any previous one); null leaves the group.
    void SetGroup(awxRadioButtonBox* group);

protected:
    void OnMouse(wxMouseEvent& event) override;

private:
    awxRadioButtonBox* group_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// A group of radio buttons, at most one of them pressed. It lists its buttons without owning
// them; a button leaves the list when it is destroyed.
class awxRadioButtonBox : public wxWindow
{
public:
    awxRadioButtonBox() = default;
    explicit awxRadioButtonBox(wxWindow* parent);
    ~awxRadioButtonBox() override;

    void Add(awxRadioButton* button);
    void Remove(awxRadioButton* button);
    const std::vector<awxRadioButton*>& GetButtons() const { return buttons_; }

    // Releases every button, then presses the one with that id; false when none has it.
    bool Press(wxWindowID id);
    // Releases every button in list order.
    void ReleaseAll();

private:
    std::vector<awxRadioButton*> buttons_;
};
