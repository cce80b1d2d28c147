#pragma once

// The type codes of the mechanics classes (gobject::type_code), within the range the graph
// reserves for them (graph_type::MechanicsFirst to MechanicsLast). The system finds its
// drivers by these numbers and documents store them: never renumber. Codes 107, 115, 116,
// 117, 119, 120 and 121 belong to no class.

namespace mechanics_type {

constexpr int MechanicsObject = 100;
constexpr int Motor = 101;
constexpr int Spring = 102;
constexpr int Damper = 103;
constexpr int Actuator = 104;
constexpr int SpringDamperActuator = 105;
constexpr int FrictionForce = 106;
constexpr int PointForce = 108;
constexpr int LineTorque = 109;
constexpr int AppliedForce = 110;
constexpr int AppliedForceAlongVector = 111;
constexpr int AppliedTorque = 112;
constexpr int TwoPointForce = 113;
constexpr int TwoLineTorque = 114;
constexpr int SpringDamperActuatorForceObject = 118;
constexpr int RotationalSpringDamperActuatorForceObject = 122;
constexpr int MassObject = 123;
constexpr int MomentObject = 124;
constexpr int AppliedVelocity = 125;
constexpr int FreeConstraint = 126;

} // namespace mechanics_type
