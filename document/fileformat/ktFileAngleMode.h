#pragma once

// Settling the angle mode of a file being opened with the program's. The file's default math
// settings (the "settings" element of index 16) may say degrees while the program works in
// radians, or the reverse: the user is asked once per such file whether to keep the program's
// mode (the file's expressions are then recomputed under it) or to adopt the file's (the
// program's default mode and the frame's control change). "Always do this" settles later
// files silently with the remembered choice. The two answers live in the configuration group
// "/Settings", read once per run.
//
// The question is put through an asker: the program's is the dialog of the layout
// "FILE_ANGLE_MODE_DIFFERS_DLG"; tests register one that answers from a script. Main thread
// only.

#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLParser.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxRadioButton;
class wxStaticText;

// What the user answered: confirmed is false for a cancelled question.
struct ktAngleModeAnswer
{
    bool confirmed = false;
    bool changeToFileMode = false;
    bool alwaysDoThis = false;
};

class ktAngleModeAsker
{
public:
    virtual ~ktAngleModeAsker() = default;
    // changeToFileChosen: the choice to offer first (the one remembered from the last time).
    virtual ktAngleModeAnswer Ask(int fileMode, int programMode, bool changeToFileChosen) = 0;
};

// Null brings back the dialog; the caller keeps the asker alive while it is registered.
void RegisterAngleModeAsker(ktAngleModeAsker* asker);

// Reads nothing but the angle mode of a file's default math settings.
class ktDocIO::AngleModeXmlParser : public ktXMLParser
{
public:
    AngleModeXmlParser();
    // Clears what an earlier parse found, then parses.
    bool ReadBuffer(const void* bytes, std::size_t count);

    bool found = false;
    int angleMode = 0;

    class Handler;
};

class ktDocIO::ResolveFileAngleModeDialog : public wxDialog
{
public:
    explicit ResolveFileAngleModeDialog(int fileMode);

    // Loads the layout under the parent and finds the four controls, fills the labels with the
    // mode names and preselects the remembered choice. False when the layout or one of its
    // controls is missing: the dialog is then never shown.
    bool LoadLayout(wxWindow* parent, bool changeToFileChosen);
    // Shows the dialog modally; an answer of OK is confirmed.
    ktAngleModeAnswer ShowAndAnswer();

    // True only when the user was asked and confirmed. changeToFileMode tells whether the
    // file's mode is to be taken; when it is, the program's default mode and the frame's
    // control change before Resolve returns.
    static bool Resolve(int fileMode, bool& changeToFileMode);
    // Makes the next Resolve read the two settings from the configuration again.
    static void ForgetSettings();

    wxStaticText* explanation = nullptr;
    wxRadioButton* keepRadio = nullptr;
    wxRadioButton* changeRadio = nullptr;
    wxCheckBox* alwaysCheck = nullptr;

private:
    int fileMode_;
};
