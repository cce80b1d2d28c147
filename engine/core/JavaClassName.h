#pragma once

// The name of a Java class made from a name the user typed. javac takes a public class only
// from the file of its name, so the exported applet's class and its file name both come from
// here: each character other than an ASCII letter, digit or "_" becomes "_", "App" goes in front
// of a name that does not begin with a letter, and "_" after a word Java reserves ("my app"
// gives my_app, "2D" App2D, "class" class_). What comes out is always an identifier, so a
// crafted name cannot end the class early.

#include <string>

std::wstring JavaClassName(const std::wstring& name);
