#pragma once

// The mechanics items in the document text. Six inputs the user places on the figure:
// "applied_force", "applied_torque", "mass", "moment", "velocity_acceleration" and
// "spring_damper_actuator"; four outputs the mechanics system computes:
// "reaction_force_measure", "pin_reaction_measure", "resultant_acceleration" and
// "velocity_acceleration_measure".
//
// Each is an attached item on one or two parents named in "parent" children. An input carries
// its defining values as stored expressions and is rebuilt at its element's end through the
// document's adding edit, which builds and registers the engine's mechanics object; an input
// without its value builds nothing. A spring-damper-actuator carries only its enabled parts,
// each with its own label place; the edit makes it linear between two points and rotational
// otherwise. An output carries its result's name, value mode, state and value id and, when
// complete, its value, which the new output starts from so that a complete result is not
// computed again; without one it is computed afresh.
//
// Untrusted input: a wrong number of parents drops the element (its id then names no item);
// a position that is not a finite number leaves the place the edit gave; a value of the wrong
// shape is refused by the edits.

class ktDocXmlParser;

// Registers the ten handlers with the reader.
void RegisterMechanicsElements(ktDocXmlParser& reader);
