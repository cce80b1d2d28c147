// The class information of the recording view, shared by every test program that sets up the
// document framework.

#include "document/testing/DocumentFramework.h"

wxIMPLEMENT_DYNAMIC_CLASS(RecordingView, wxView);
